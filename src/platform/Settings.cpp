#include "platform/Settings.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/AtomicFile.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/TerminalText.h"
#include "platform/SettingsFile.h"
#include "platform/ShellFolders.h"

namespace {

constexpr size_t kMaxPathLength = 1000;

std::mutex g_Mutex;
std::string g_FilePath;  // empty: the default file
std::atomic<std::uint64_t> g_WriteCount{0};
// What was said in the log about the current file, so that each thing is
// said once and not at every read.
std::set<std::string> g_Told;
std::atomic<std::uint64_t> g_FileWriteCount{0};

// The lock taken for a write (see LockFile): the descriptor that holds it,
// or -1 and the reason there is none.
struct SettingsLock {
  int fd = -1;
  std::string name;  // the lock file's
  std::string why;   // why there is no lock
};

// The settings of an open batch: read once at its first use, written once
// when the last batch ends.
struct SettingsBatch {
  int depth = 0;
  bool loaded = false;
  bool changed = false;
  int readError = 0;  // the file could not be read: it is not written
  bool tooLarge = false;
  CSettingsFile settings;
  SettingsLock lock;  // the lock between processes (see LockFile), from its first read to its write
};
SettingsBatch g_Batch;

struct RootName {
  const char* name;
  RegistryRoot root;
};

const RootName kRoots[] = {
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {"HKEY_USERS", RegistryRoot::Users},
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
};

const char* NameOf(RegistryRoot root) {
  for (const auto& r : kRoots)
    if (r.root == root) return r.name;
  return "";
}

// Whether this is the first time the text is to be said about the current
// file. Called with g_Mutex held.
bool FirstTimeLocked(const std::string& text) { return g_Told.insert(text).second; }

std::string FilePathLocked() {
  if (!g_FilePath.empty()) return g_FilePath;
  return ConfigFolder() + "/Halvek Software/Zembrax9.ini";
}

std::atomic<bool> g_ToldTooLarge{false};

enum class FileRead { Read, Missing, TooLarge, Unreadable };

// Reads the settings file into `text`, never more than the limit and one
// byte. A settings file holds a few kilobytes. One past the limit (damaged,
// or not ours) is neither read, which would cost seconds and hundreds of
// megabytes on every call, nor written over: its settings give their
// defaults, and the user is told once. Called with g_Mutex held.
FileRead ReadFileLocked(const std::string& file, std::string& text) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return FileRead::Unreadable;
  }
  // Opened without waiting: a named pipe put under the name meanwhile is
  // refused rather than waited on.
  const CFileToRead opened(file);
  std::FILE* f = opened.OpenStream();
  if (f == nullptr) {
    if (!opened.IsOpen()) errno = opened.Error();
    return FileRead::Unreadable;
  }
  // Read in chunks until the end, or until one byte past the limit: the
  // size stat reported may have changed since.
  const size_t limit = static_cast<size_t>(kMaxSettingsFileBytes) + 1;
  text.clear();
  char chunk[16 * 1024];
  size_t got = 0;
  while (text.size() < limit && (got = std::fread(chunk, 1, std::min(sizeof chunk, limit - text.size()), f)) > 0)
    text.append(chunk, got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    errno = EIO;
    return FileRead::Unreadable;
  }
  if (text.size() <= static_cast<size_t>(kMaxSettingsFileBytes)) return FileRead::Read;
  if (!g_ToldTooLarge.exchange(true)) {
    WalertBox(MB_ICONEXCLAMATION,
              "The settings file\n%s\nis %lld bytes long, more than the %lld bytes a settings file may have.\nIt is "
              "not read, and settings are not saved, until it is removed.",
              file.c_str(), static_cast<long long>(st.st_size), static_cast<long long>(kMaxSettingsFileBytes));
  }
  return FileRead::TooLarge;
}

// Reads and parses the settings file: Read or Missing (nothing held), or
// what kept the file from being taken as a whole. Lines too long to hold a
// setting are said once in the log (texts added to toLog, to be logged once
// g_Mutex is released). Called with g_Mutex held.
FileRead LoadLocked(const std::string& file, CSettingsFile& settings, std::vector<std::string>& toLog) {
  std::string text;
  const FileRead read = ReadFileLocked(file, text);
  if (read == FileRead::TooLarge || read == FileRead::Unreadable) return read;
  settings.Parse(text);
  if (settings.LongLines() > 0 && FirstTimeLocked("long lines")) {
    const int lines = settings.LongLines();
    toLog.push_back(StrPrintf("The settings file %s has %s longer than %d bytes: %s skipped.", file.c_str(),
                              CountText(static_cast<unsigned>(lines), "line", "lines").c_str(),
                              static_cast<int>(kMaxSettingsLineBytes), lines == 1 ? "it is" : "they are"));
  }
  return read;
}

// Takes the lock that keeps programs from writing the settings file at once:
// an exclusive flock on "<file>.lock" beside it, taken before the file is read
// for a write and held until it is written, so that what another program
// wrote in between is never written over by settings read before it. The
// lock file is a regular file of its own or nothing: a link there is not
// followed (nothing is made or locked where it points), and the file is
// opened without waiting, so that a FIFO there never keeps the program from
// writing its settings and ending. Where no lock is to be had (a link, a
// FIFO or a folder under the lock's name, a folder that cannot be written, a
// file system without locks) the file is read and written unlocked, as a
// program alone would, and a write says so (SayWrittenWithoutLock). Called
// with g_Mutex held.
SettingsLock LockFile(const std::string& file) {
  SettingsLock lock;
  lock.name = file + ".lock";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const int fd =
      ::open(lock.name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    const bool link = error == ELOOP && ::lstat(lock.name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    lock.why = link ? "it is a symbolic link" : std::strerror(error);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    lock.why = "it is not a regular file";
    ::close(fd);
    return lock;
  }
  // The lock file is never read: waiting on it is flock's alone.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    lock.why = std::strerror(errno);
    ::close(fd);
    return lock;
  }
  lock.fd = fd;
  return lock;
}

// The line said when the settings were written without their lock (see
// LockFile): another program writing them at the same moment may have lost
// its changes.
void SayWrittenWithoutLock(const SettingsLock& lock) {
  PrintTerminalLine(g_ProgramName, OneLine("the settings were written without the lock '" + lock.name +
                                               "': " + lock.why,
                                           {lock.name}));
}

// Lets the lock go.
class CFileLock {
 public:
  explicit CFileLock(int fd) : m_Fd(fd) {}
  ~CFileLock() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;

 private:
  int m_Fd;
};

// Reads the open batch's settings at its first use, its lock taken for the
// rest of the batch. Called with g_Mutex held.
void LoadBatchLocked(std::vector<std::string>& toLog) {
  if (g_Batch.loaded) return;
  g_Batch.loaded = true;
  g_Batch.lock = LockFile(FilePathLocked());
  const FileRead read = LoadLocked(FilePathLocked(), g_Batch.settings, toLog);
  g_Batch.tooLarge = read == FileRead::TooLarge;
  if (read == FileRead::Unreadable) g_Batch.readError = errno != 0 ? errno : EIO;
}

// The settings to read: those of the open batch, or the file's parsed into
// `scratch`. Null when the file cannot be taken as a whole. Called with
// g_Mutex held.
const CSettingsFile* SettingsLocked(CSettingsFile& scratch, std::vector<std::string>& toLog) {
  if (g_Batch.depth > 0) {
    LoadBatchLocked(toLog);
    return g_Batch.tooLarge || g_Batch.readError != 0 ? nullptr : &g_Batch.settings;
  }
  const FileRead read = LoadLocked(FilePathLocked(), scratch, toLog);
  return read == FileRead::TooLarge || read == FileRead::Unreadable ? nullptr : &scratch;
}

// Replaces the file with the settings, as CAtomicFileWriter::Commit says.
// Called with g_Mutex held.
CWriteOutcome WriteLocked(const std::string& file, const CSettingsFile& settings) {
  const std::string written = settings.Text();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  ++g_FileWriteCount;
  // The settings file is the program's own, never one a picture reads.
  return WriteFileAtomically(file, written.data(), written.size(),
                             CWriteGuard::None("the settings file: never a file a picture reads"));
}

// The box of a write of the settings file that failed (WriteLocked's): a
// file in place whose folder could not be synced is said as written.
void SayWriteFailed(const std::string& file, const CWriteOutcome& outcome) {
  if (outcome.NotSynced()) {
    NamingBox(MB_ICONSTOP, WrittenNotSyncedText(file, outcome.SyncError()), {file});
    return;
  }
  // The settings file named, as what it is, with the system's reason.
  std::string reason = WriteFailureReason(file, outcome.Error());
  if (reason.empty()) reason = std::strerror(outcome.Error());
  MessageRequest box;
  box.caption = "SetRegistryStringValue";
  box.text = "RegSetValueEx failed:\nCannot write the settings file " + file + ":\n" + reason;
  box.icon = MB_ICONSTOP;
  box.names = {file};
  ShowMessage(box);
}

// A path component becomes one level of the settings key. '/' separates the
// levels there, so it is escaped together with the escape character itself.
std::string EscapeComponent(const std::string& component) {
  std::string out;
  for (char c : component) {
    if (c == '%')
      out += "%25";
    else if (c == '/')
      out += "%2F";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> SplitOnBackslash(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bs = text.find('\\', start);
    parts.push_back(text.substr(start, bs == std::string::npos ? std::string::npos : bs - start));
    if (bs == std::string::npos) break;
    start = bs + 1;
  }
  return parts;
}

// The settings key of a registry key: the root's name, then its components.
// Empty components (doubled backslashes) name no level.
std::string KeyOf(RegistryRoot root, const std::vector<std::string>& components) {
  std::string key = NameOf(root);
  for (const auto& c : components)
    if (!c.empty()) key += '/' + EscapeComponent(c);
  return key;
}

// The text after the root and its backslash.
std::string AfterRoot(const std::string& path, int rootLength) {
  size_t from = static_cast<size_t>(rootLength) + 1;
  return from < path.size() ? path.substr(from) : std::string();
}

bool EndsWithBackslash(const char* text) {
  std::string_view v(text);
  return !v.empty() && v.back() == '\\';
}

// A setting that holds something other than a usable text is damaged: its
// default is used and the log says so, once per setting, so that a damaged
// file never stops the program from starting. True the first time.
bool FirstReportOfDamage(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  return FirstTimeLocked(path);
}

}  // namespace

RegistryRoot GetInitialKeyFromString(int& rootLength, const std::string& path) {
  size_t bs = path.find('\\');
  size_t length = bs == std::string::npos ? path.size() : bs;
  rootLength = static_cast<int>(length);
  std::string_view head(path.data(), length);
  for (const auto& r : kRoots) {
    if (head == r.name) {
      if (bs == std::string::npos) WalertBox(MB_ICONEXCLAMATION, "GIKS:Bad initial key value:\n%s", path.c_str());
      return r.root;
    }
  }
  WalertBox(MB_ICONEXCLAMATION, "GIKS:Bad initial key value:\n%s", path.c_str());
  return RegistryRoot::None;
}

bool GetRegistryStringValue(std::string& out, const std::string& path) {
  if (path.size() >= kMaxPathLength) {
    g_Logger.Log(0, "GRSV: String too long (%d chars)", static_cast<int>(path.size()));
    return false;
  }
  int rootLength = 0;
  RegistryRoot root = GetInitialKeyFromString(rootLength, path);
  if (root == RegistryRoot::None) {
    g_Logger.Log(0, "GRSV: Bad initial key:\n<%s>", path.c_str());
    return false;
  }
  std::vector<std::string> parts = SplitOnBackslash(AfterRoot(path, rootLength));
  std::string valueName = parts.back();
  parts.pop_back();

  SettingsLookup result = SettingsLookup::NoKey;
  std::string text;
  std::vector<std::string> toLog;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    CSettingsFile read;
    const CSettingsFile* held = SettingsLocked(read, toLog);
    if (held == nullptr) return false;
    const CSettingsFile& settings = *held;
    const std::string key = KeyOf(root, parts);
    const std::string valueKey = valueName.empty() ? key : key + "/@" + EscapeComponent(valueName);
    bool hasComponents = false;
    for (const auto& p : parts) hasComponents = hasComponents || !p.empty();
    if (!hasComponents || settings.Get(key, text) != SettingsLookup::NoKey) {
      result = settings.Get(valueKey, text);
      if (result == SettingsLookup::NoKey) result = SettingsLookup::NoValue;
    }
  }
  for (const auto& line : toLog) g_Logger.LogText(2, line);
  switch (result) {
    case SettingsLookup::Found:
      out = text;
      return true;
    case SettingsLookup::NoKey:
      return false;  // a setting never stored is not an error
    case SettingsLookup::NoValue:
      if (FirstReportOfDamage(path)) {
        errno = ENOENT;
        g_Logger.LogLastError(2, "RegQueryValueEx", "GRSV2:Error reading key:\n<%s>\nInKey:\n<%s>", valueName.c_str(),
                              path.c_str());
      }
      return false;
    case SettingsLookup::Damaged:
      out = "Error, pBuffer not a string";
      if (FirstReportOfDamage(path)) g_Logger.Log(2, "GRSV:Error pBuffer not a string:\n<%s>", path.c_str());
      return false;
  }
  return false;
}

void SetRegistryStringValue(const std::string& value, const std::string& path) {
  std::string current;
  if (GetRegistryStringValue(current, path) && current == value) return;
  int rootLength = 0;
  RegistryRoot root = GetInitialKeyFromString(rootLength, path);
  if (root == RegistryRoot::None) {
    g_Logger.Log(0, "SRSV: Bad initial key:\n<%s>", path.c_str());
    return;
  }
  // The key is named by everything after the root; its default value takes the text.
  const std::string key = KeyOf(root, SplitOnBackslash(AfterRoot(path, rootLength)));
  CWriteOutcome outcome;
  std::string file;  // the file written, when it was
  std::vector<std::string> toLog;
  std::optional<SettingsLock> unlocked;  // written without the lock
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Batch.depth > 0) {
      LoadBatchLocked(toLog);
      g_Batch.settings.Set(key, value);
      g_Batch.changed = true;
      ++g_WriteCount;
    } else {
      file = FilePathLocked();
      const SettingsLock fileLock = LockFile(file);
      const CFileLock held(fileLock.fd);
      CSettingsFile settings;
      const FileRead read = LoadLocked(file, settings, toLog);
      if (read == FileRead::TooLarge) return;
      if (read == FileRead::Unreadable) {
        // Writing now would lose every other setting the file holds.
        outcome = CWriteOutcome::Failed(errno != 0 ? errno : EIO);
      } else {
        settings.Set(key, value);
        outcome = WriteLocked(file, settings);
        ++g_WriteCount;
        if (outcome.Written() && fileLock.fd < 0) unlocked = fileLock;
      }
    }
  }
  for (const auto& line : toLog) g_Logger.LogText(2, line);
  if (unlocked) SayWrittenWithoutLock(*unlocked);
  if (!outcome.Written()) SayWriteFailed(file, outcome);
}

bool GetRegistryBaseAndSubStringValue(std::string* out, const char* base, const char* name, const char* defaultText) {
  if (out == nullptr || base == nullptr || name == nullptr) {
    g_Logger.Log(0, "GRBASSV: Bad input params");
    return false;
  }
  if (!EndsWithBackslash(base)) {
    g_Logger.Log(0, "GRBASSV: Base does not end correctly");
    return false;
  }
  if (name[0] == '\\') {
    g_Logger.Log(0, "GRBASSV: Sub does not start correctly");
    return false;
  }
  if (EndsWithBackslash(name)) {
    g_Logger.Log(0, "GRBASSV: Sub does not end correctly\nPut the backslash on");
    return false;
  }
  std::string path = std::string(base) + name + "\\";
  std::string text;
  if (GetRegistryStringValue(text, path))
    *out = text;
  else
    *out = defaultText != nullptr ? defaultText : "";
  return true;
}

bool GetRegistryBaseAndSubCStringValue(std::string& out, const char* base, const char* name, const char* defaultText) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, defaultText)) return false;
  out = text;
  return true;
}

namespace {

// A number setting whose text is no number of its kind is damaged: it gives
// its default, and the log says so once.
template <class T>
T DamagedNumberSetting(const char* base, const char* name, const std::string& text, T defaultValue) {
  if (FirstReportOfDamage(std::string(base) + name + "\\")) {
    g_Logger.Log(2, "The setting %s holds \"%s\", which is no %s: its default is used.", name, text.c_str(),
                 std::is_integral_v<T> ? "whole number" : "number");
  }
  return defaultValue;
}

}  // namespace

int GetRegistryBaseAndSubIntValue(const char* base, const char* name, int defaultValue) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, StrPrintf("%d", defaultValue).c_str())) return defaultValue;
  int value = defaultValue;
  if (!WholeNumberTextToInt(text, value)) return DamagedNumberSetting(base, name, text, defaultValue);
  return value;
}

double GetRegistryBaseAndSubDoubleValue(const char* base, const char* name, double defaultValue) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, StrPrintf("%.40f", defaultValue).c_str()))
    return defaultValue;
  double value = defaultValue;
  if (!ParseDouble(text, value) || !std::isfinite(value)) return DamagedNumberSetting(base, name, text, defaultValue);
  return value;
}

bool GetRegistryBaseAndSubBoolValue(const char* base, const char* name, bool defaultValue) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, defaultValue ? "1" : "0")) return defaultValue;
  if (text == "1") return true;
  if (text == "0") return false;
  if (FirstReportOfDamage(std::string(base) + name + "\\"))
    g_Logger.Log(2, "GRBASBV, expected 1 or 0, got:\n%s", text.c_str());
  return defaultValue;
}

void SetRegistryBaseAndSubValue(const char* value, const char* base, const char* name) {
  if (value == nullptr || base == nullptr || name == nullptr) {
    g_Logger.Log(0, "SRBASV: Bad input params");
    return;
  }
  if (!EndsWithBackslash(base)) {
    g_Logger.Log(0, "SRBASV: Base does not end correctly:\n%s", base);
    return;
  }
  if (name[0] == '\\') {
    g_Logger.Log(0, "SRBASV: Sub does not start correctly:\n%s", name);
    return;
  }
  if (EndsWithBackslash(name)) {
    g_Logger.Log(0, "SRBASV: Sub does not end correctly:\n%s", name);
    return;
  }
  SetRegistryStringValue(value, std::string(base) + name + "\\");
}

void SetRegistryBaseAndSubIntValue(int value, const char* base, const char* name) {
  SetRegistryBaseAndSubValue(StrPrintf("%d", value).c_str(), base, name);
}

void SetRegistryBaseAndSubDoubleValue(double value, const char* base, const char* name) {
  SetRegistryBaseAndSubValue(StrPrintf("%.40f", value).c_str(), base, name);
}

void SetRegistryBaseAndSubBoolValue(bool value, const char* base, const char* name) {
  SetRegistryBaseAndSubValue(value ? "1" : "0", base, name);
}

void SetSettingsFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  g_FilePath = path;
  g_Told.clear();
}

std::string GetSettingsFilePath() {
  std::lock_guard<std::mutex> lock(g_Mutex);
  return FilePathLocked();
}

CSettingsBatch::CSettingsBatch() {
  std::lock_guard<std::mutex> lock(g_Mutex);
  ++g_Batch.depth;
}

CSettingsBatch::~CSettingsBatch() {
  CWriteOutcome outcome;
  std::string file;
  std::optional<SettingsLock> unlocked;  // written without the lock
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (--g_Batch.depth > 0) return;
    if (g_Batch.changed && !g_Batch.tooLarge) {
      file = FilePathLocked();
      outcome = g_Batch.readError != 0 ? CWriteOutcome::Failed(g_Batch.readError) : WriteLocked(file, g_Batch.settings);
      if (outcome.Written() && g_Batch.lock.fd < 0) unlocked = g_Batch.lock;
    }
    if (g_Batch.lock.fd >= 0) ::close(g_Batch.lock.fd);
    g_Batch = SettingsBatch{};
  }
  if (unlocked) SayWrittenWithoutLock(*unlocked);
  if (!outcome.Written()) SayWriteFailed(file, outcome);
}

namespace SettingsTestHooks {
std::uint64_t WriteCount() { return g_WriteCount.load(); }
std::uint64_t FileWriteCount() { return g_FileWriteCount.load(); }
}  // namespace SettingsTestHooks
