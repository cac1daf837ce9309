#include "foundation/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Files.h"

namespace {

std::atomic<int> g_FailNextCommit{0};
std::atomic<unsigned> g_Counter{0};
std::atomic<unsigned long long> g_NamesResolved{0};

// The part of a name between a prefix and a suffix, when it has both.
bool Between(const std::string& name, const std::string& prefix, const std::string& suffix, std::string& middle) {
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return true;
}

// The part of a temporary name ".STEM.PID-N.part" that stands for the
// target NAME: the name itself, or, when the temporary name could pass the
// system's limit of a name, its first bytes (never cut inside a UTF-8
// character) and a hash of the whole name, so that every name the system
// allows can be written.
std::string TempStem(const std::string& name) {
  // The dots, the longest process id and counter, the dash and ".part".
  constexpr std::size_t kLongestRest = 1 + 1 + 10 + 1 + 10 + 5;
  constexpr std::size_t kLongestStem = NAME_MAX - kLongestRest;
  if (name.size() <= kLongestStem) return name;
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  std::size_t keep = kLongestStem - 1 - 16;
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + "~" + hex;
}

// Removes the temporary files an earlier save to this target left behind
// when its process was killed: only names this writer makes (".STEM.PID-N.part"),
// only regular files of this user, and only when that process is gone.
void RemoveStaleParts(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = "." + TempStem(name) + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    std::string middle;
    if (!Between(entry, prefix, ".part", middle)) continue;
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size()) continue;
    if (middle.find_first_not_of("0123456789-") != std::string::npos || middle.find('-', dash + 1) != std::string::npos) {
      continue;
    }
    const std::string pidText = middle.substr(0, dash);
    if (pidText.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    ::unlink(it->path().c_str());
  }
}

// The targets held (see CHeldCommit), each with the descriptor of its
// committed file without a name, or -1 while none was committed.
struct HeldTarget {
  std::filesystem::path name;  // as the holder was given it
  std::filesystem::path target;
  int fd = -1;
};
std::mutex g_HeldMutex;
std::vector<HeldTarget> g_Held;

HeldTarget* FindHeld(const std::filesystem::path& target) {
  for (HeldTarget& held : g_Held) {
    if (held.target == target) return &held;
  }
  return nullptr;
}

// A writer given `name`, which reaches `target`, is held when either is the
// holder's: a name made a link elsewhere after the hold began is still held.
bool IsHeld(const std::filesystem::path& name, const std::filesystem::path& target) {
  std::lock_guard<std::mutex> lock(g_HeldMutex);
  for (const HeldTarget& held : g_Held) {
    if (held.target == target || held.name == name) return true;
  }
  return false;
}

// The guards of the process (see CWriteGuard), and the reason of the last
// write refused on each thread.
std::mutex g_GuardsMutex;
std::vector<CWriteGuard*> g_Guards;
thread_local std::string t_LastRefusal;

// Keeps a committed file's descriptor for the holder of its target; false
// when the target is no longer held.
bool KeepHeld(const std::filesystem::path& name, const std::filesystem::path& target, int fd) {
  std::lock_guard<std::mutex> lock(g_HeldMutex);
  HeldTarget* held = FindHeld(target);
  for (std::size_t i = 0; held == nullptr && i < g_Held.size(); ++i) {
    if (g_Held[i].name == name) held = &g_Held[i];
  }
  if (held == nullptr) return false;
  if (held->fd >= 0) ::close(held->fd);
  held->fd = fd;
  return true;
}

}  // namespace

CAtomicFileWriter::~CAtomicFileWriter() { Discard(); }

void CAtomicFileWriter::Discard() {
  if (m_File == nullptr) return;
  std::fclose(m_File);
  m_File = nullptr;
  if (!m_Temp.empty()) ::unlink(m_Temp.c_str());
}

int CAtomicFileWriter::Open(const std::filesystem::path& path) {
  if (m_File != nullptr) return EBUSY;
  if (path.empty() || !path.has_filename()) return EINVAL;
  m_Name = path;
  m_Target = FollowLinks(path);
  struct stat st {};
  const bool exists = ::stat(m_Target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  if (exists && !S_ISREG(st.st_mode)) return EINVAL;
  if (!CWriteGuard::Refuses(m_Name, m_Target).empty()) return kWriteRefused;
  // A file the user may not write is not replaced behind their back.
  if (exists && ::access(m_Target.c_str(), W_OK) != 0) return errno;

  std::filesystem::path folder = m_Target.parent_path();
  if (folder.empty()) folder = ".";
  RemoveStaleParts(folder, m_Target.filename().string());
  // A held target's bytes are read back by its holder.
  const bool held = IsHeld(m_Name, m_Target);
  int fd = -1;
  int err = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    m_Temp = folder / ("." + TempStem(m_Target.filename().string()) + "." + std::to_string(::getpid()) + "-" +
                       std::to_string(g_Counter.fetch_add(1)) + ".part");
    // 0666 under the umask: the permissions a new file gets.
    fd = ::open(m_Temp.c_str(), (held ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = fd < 0 ? errno : 0;
    if (fd < 0 && err != EEXIST) break;
  }
  if (fd < 0) return err;
  if (held) {
    ::unlink(m_Temp.c_str());
    m_Temp.clear();
  }
  // A replaced file keeps its permissions.
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  m_File = ::fdopen(fd, "wb");
  if (m_File == nullptr) {
    err = errno;
    ::close(fd);
    if (!m_Temp.empty()) ::unlink(m_Temp.c_str());
    return err;
  }
  return 0;
}

int CAtomicFileWriter::Commit() {
  if (m_File == nullptr) return EBADF;
  std::FILE* file = m_File;
  m_File = nullptr;
  int err = 0;
  errno = 0;
  if (std::fflush(file) != 0 || std::ferror(file) != 0) err = errno != 0 ? errno : EIO;
  if (m_Temp.empty()) {
    // Held without a name: its holder writes it in place.
    const int kept = err == 0 ? ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0) : -1;
    if (err == 0 && kept < 0) err = errno;
    std::fclose(file);
    if (kept >= 0 && !KeepHeld(m_Name, m_Target, kept)) {
      ::close(kept);
      err = ENOENT;
    }
    return err;
  }
  if (err == 0 && ::fsync(::fileno(file)) != 0) err = errno;
  if (std::fclose(file) != 0 && err == 0) err = errno;
  if (err == 0) err = g_FailNextCommit.exchange(0);
  // The name may have been made a link to a file kept from writing since the
  // file was opened.
  if (err == 0 && !CWriteGuard::Refuses(m_Name, m_Target).empty()) err = kWriteRefused;
  if (err == 0 && ::rename(m_Temp.c_str(), m_Target.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(m_Temp.c_str());
  return err;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path target = path;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)); ++hops) {
    const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

namespace {

// The file a name reaches: its symbolic links followed, also one that names a
// file yet to be made, and its folders resolved; empty when that cannot be
// told.
std::filesystem::path ReachedFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return {};
  const std::filesystem::path reached = std::filesystem::weakly_canonical(FollowLinks(absolute), ec);
  return ec ? std::filesystem::path() : reached;
}

}  // namespace

CFileKey::CFileKey(const std::filesystem::path& name) {
  g_NamesResolved.fetch_add(1, std::memory_order_relaxed);
  if (name.empty()) return;
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    const std::filesystem::path reached = ReachedFile(name);
    if (reached.empty()) return;
    if (::stat(reached.c_str(), &st) != 0) {
      m_Kind = Kind::Path;
      m_Path = reached.string();
      return;
    }
  }
  m_Kind = Kind::Inode;
  m_Device = st.st_dev;
  m_Inode = st.st_ino;
}

std::size_t CFileKey::Hash::operator()(const CFileKey& key) const {
  if (key.m_Kind == Kind::Path) return std::hash<std::string>()(key.m_Path);
  return std::hash<unsigned long long>()(key.m_Inode * 1000003ULL ^ key.m_Device);
}

void CFileKeySet::Add(const std::string& name) {
  if (!m_Added.insert(name).second) return;
  const CFileKey key(name);
  if (key.IsKnown()) m_First.emplace(key, m_Names.size());
  m_Names.push_back(name);
}

const std::string* CFileKeySet::Find(const CFileKey& key) const {
  if (!key.IsKnown()) return nullptr;
  const auto found = m_First.find(key);
  return found == m_First.end() ? nullptr : &m_Names[found->second];
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  return CFileKey(a).SameAs(CFileKey(b));
}

int WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
  CAtomicFileWriter writer;
  const int opened = writer.Open(path);
  if (opened != 0) return opened;
  errno = 0;
  if (size > 0 && std::fwrite(data, 1, size, writer.File()) != size) {
    const int err = errno != 0 ? errno : EIO;
    writer.Discard();
    return err;
  }
  return writer.Commit();
}

CWriteGuard::CWriteGuard(Check check) : m_Check(std::move(check)) {
  std::lock_guard<std::mutex> lock(g_GuardsMutex);
  g_Guards.push_back(this);
}

CWriteGuard::~CWriteGuard() {
  std::lock_guard<std::mutex> lock(g_GuardsMutex);
  g_Guards.erase(std::find(g_Guards.begin(), g_Guards.end(), this));
}

std::string CWriteGuard::Refusal() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Refusal;
}

std::string CWriteGuard::Refuses(const std::filesystem::path& name, const std::filesystem::path& target) {
  std::lock_guard<std::mutex> lock(g_GuardsMutex);
  // Without a guard no name is resolved.
  if (g_Guards.empty()) return std::string();
  const CFileKey file(target);
  for (CWriteGuard* guard : g_Guards) {
    std::string reason = guard->m_Check(name, file);
    if (reason.empty()) continue;
    {
      std::lock_guard<std::mutex> own(guard->m_Mutex);
      if (guard->m_Refusal.empty()) guard->m_Refusal = reason;
    }
    t_LastRefusal = reason;
    return reason;
  }
  return std::string();
}

std::string WriteFailureReason(const std::filesystem::path& path, int systemError) {
  if (systemError == kWriteRefused) {
    return t_LastRefusal.empty() ? std::string("it is a file that must not be written") : t_LastRefusal;
  }
  const std::string notAFile = NotARegularFileReason(path);
  if (!notAFile.empty()) return notAFile;
  struct stat st {};
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) return "the file is read-only";
  }
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  struct stat folderStat {};
  if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
    return "the folder " + folder.string() + " does not exist";
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    return errno == EROFS ? "the disk is write-protected" : "the folder " + folder.string() + " is not writable";
  }
  switch (systemError) {
    case 0: return std::string();
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EROFS: return "the disk is write-protected";
    case EACCES:
    case EPERM: return "permission denied";
    default: return std::strerror(systemError);
  }
}

std::string CannotWriteText(const std::filesystem::path& path, int systemError) {
  if (path.empty()) return "Cannot write the file:\nit has no name";
  std::string reason = WriteFailureReason(path, systemError);
  if (reason.empty()) reason = "it could not be written";
  return "Cannot write " + path.string() + ":\n" + reason;
}

CHeldCommit::CHeldCommit(const std::filesystem::path& target) : m_Name(target), m_Target(FollowLinks(target)) {
  std::lock_guard<std::mutex> lock(g_HeldMutex);
  g_Held.push_back({m_Name, m_Target, -1});
}

CHeldCommit::~CHeldCommit() {
  std::lock_guard<std::mutex> lock(g_HeldMutex);
  for (auto it = g_Held.begin(); it != g_Held.end(); ++it) {
    if (it->target != m_Target || it->name != m_Name) continue;
    if (it->fd >= 0) ::close(it->fd);
    g_Held.erase(it);
    return;
  }
}

bool CHeldCommit::Ready() const {
  std::lock_guard<std::mutex> lock(g_HeldMutex);
  for (const HeldTarget& held : g_Held) {
    if (held.target == m_Target && held.name == m_Name) return held.fd >= 0;
  }
  return false;
}

int CHeldCommit::Commit() {
  int fd = -1;
  {
    // Let go first: the writer below writes the target itself.
    std::lock_guard<std::mutex> lock(g_HeldMutex);
    for (auto it = g_Held.begin(); it != g_Held.end(); ++it) {
      if (it->target != m_Target || it->name != m_Name) continue;
      fd = it->fd;
      g_Held.erase(it);
      break;
    }
  }
  if (fd < 0) return ENOENT;
  CAtomicFileWriter writer;
  int err = writer.Open(m_Target);
  char buffer[65536];
  for (off_t at = 0; err == 0;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    if (std::fwrite(buffer, 1, static_cast<std::size_t>(n), writer.File()) != static_cast<std::size_t>(n)) {
      err = errno != 0 ? errno : EIO;
    }
    at += n;
  }
  ::close(fd);
  if (err != 0) return err;
  return writer.Commit();
}

namespace AtomicFileTestHooks {
void FailNextCommit(int systemError) { g_FailNextCommit.store(systemError); }
unsigned long long NamesResolved() { return g_NamesResolved.load(); }
}  // namespace AtomicFileTestHooks
