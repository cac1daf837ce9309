/*
 * Edits and matches path text, asks the system about files and folders, and looks up the user's
 * special folders and name. Stripping, replacing and splitting share two helpers that find where
 * the file name and its extension dot start, so they agree on what an extension is. Listing and
 * emptying a folder both go through one sorted, pattern-filtered read of the directory. File
 * queries use error codes or errno, so a failure shows in the return value. The special folders
 * hang on one shared function pointer, which has to be installed before any of them can be found.
 */
#include "foundation/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Where the file name starts: after the last separator.
size_t FileNameStart(std::string_view path) {
  size_t sep = path.find_last_of("/\\");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

// The position of the dot that starts the extension of the path's file name,
// or npos. A dot that starts the name (".hidden") is not an extension.
size_t ExtensionDot(std::string_view path) {
  size_t start = FileNameStart(path);
  size_t dot = path.find_last_of('.');
  // A dot before the start lies in a folder name: in "a.b/c" the dot is at 1 and the name starts
  // at 4, so there is no extension. A dot exactly at the start is a hidden name.
  if (dot == std::string_view::npos || dot <= start) return std::string_view::npos;
  return dot;
}

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters outside ASCII pass
// through unchanged and compare exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One name of a listing. The flag also stays false when the entry's type cannot be read, so such
// an entry is treated as a file.
struct Entry {
  std::string name;
  bool isFolder = false;
};

// Ignoring case first, then byte by byte, so that the order is total and the
// same whatever order the system lists the folder in.
bool NameBefore(const std::string& a, const std::string& b) {
  int c = CompareNoCase(a, b);
  if (c != 0) return c < 0;
  // Reached only by names that tie without case: "A.dxf" goes before "a.dxf", since 'A' is the
  // smaller byte.
  return a < b;
}

// A plain stable merge sort: the listing order feeds random picks, so it is
// fixed here rather than left to a library's algorithm.
void SortEntries(std::vector<Entry>& entries) {
  std::vector<Entry> buffer(entries.size());
  // Each pass merges neighbouring sorted runs of `width` entries into runs twice as long; five
  // entries take passes of width 1, 2 and 4.
  for (size_t width = 1; width < entries.size(); width *= 2) {
    for (size_t lo = 0; lo < entries.size(); lo += 2 * width) {
      // Both ends are clamped to the list, so a last run that is short or has no partner is still
      // copied to the buffer.
      size_t mid = std::min(lo + width, entries.size());
      size_t hi = std::min(lo + 2 * width, entries.size());
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        // The right run wins only when strictly before the left one; on a tie the left goes first,
        // which keeps the sort stable.
        if (NameBefore(entries[j].name, entries[i].name))
          buffer[k++] = std::move(entries[j++]);
        else
          buffer[k++] = std::move(entries[i++]);
      }
      while (i < mid) buffer[k++] = std::move(entries[i++]);
      while (j < hi) buffer[k++] = std::move(entries[j++]);
    }
    // Puts the merged pass back into `entries`, so the result is there whatever the number of
    // passes; the buffer's moved-from strings are overwritten by the next pass.
    entries.swap(buffer);
  }
}

std::vector<Entry> ListEntries(const fs::path& folder, std::string_view pattern) {
  std::vector<Entry> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be opened looks the same to callers as one in which nothing matches.
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (!MatchesFilePattern(name, pattern)) continue;
    std::error_code typeError;
    // Follows links, so a link to a folder counts as a folder.
    bool isFolder = it->is_directory(typeError);
    out.push_back(Entry{std::move(name), isFolder && !typeError});
  }
  SortEntries(out);
  return out;
}

// Atomic, so the lookup can be replaced in one thread while another reads it; null means that no
// special folder is known.
std::atomic<ShellFolderLookup> g_ShellFolderLookup{nullptr};

}  // namespace

bool HasExtension(std::string_view path, std::string_view extension) {
  size_t n = extension.size();
  // The extension is given without its dot: "dxf" can match, while ".dxf" and "jpeg" have four
  // characters and are refused for every path.
  if (n < 1 || n > 3) return false;
  // Demands at least one character before the dot, so ".dxf" alone does not match, and keeps the
  // index below from wrapping under zero.
  if (path.size() <= n + 1) return false;
  if (path[path.size() - n - 1] != '.') return false;
  std::string_view tail = path.substr(path.size() - n);
  for (size_t i = 0; i < n; ++i)
    if (LowerAscii(tail[i]) != LowerAscii(extension[i])) return false;
  return true;
}

bool GenHasExtension(std::string_view path, std::string_view extension) { return HasExtension(path, extension); }

int StripExtension(std::string& path) {
  size_t dot = ExtensionDot(path);
  if (dot != std::string::npos) path.resize(dot);
  return static_cast<int>(path.size());
}

int GenStripExtension(std::string& path) { return StripExtension(path); }

// `extension` must not be a view into `path`, which is cut and may be reallocated before the
// extension is appended. An empty extension leaves a trailing dot: "a.dxf" becomes "a.".
void ReplaceExtension(std::string& path, std::string_view extension) {
  StripExtension(path);
  if (extension.empty() || extension.front() != '.') path += '.';
  path += extension;
}

int StripBlanks(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsBlankChar(c)) out.push_back(c);
  text.swap(out);
  return static_cast<int>(text.size());
}

char LastChar(std::string_view text) { return text.empty() ? '\0' : text.back(); }

void DropLastChar(std::string& text) {
  if (!text.empty()) text.pop_back();
}

std::string StrDateDMY() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) return std::string();
  // tm_mon counts from 0 and tm_year from 1900, so the year 2024 is held as 124 and prints as 24.
  return StrPrintf("%02d/%02d/%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
}

double CmToInch(double x) { return x / 2.54; }
double InchToCm(double x) { return x * 2.54; }

bool FileExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error is dropped: a path that cannot be examined, for example for lack of permission,
  // counts as not existing.
  return fs::exists(path, ec);
}

bool DoesFileExist(const fs::path& path) { return FileExists(path); }

std::string FindMovedDataFile(const std::string& path, const fs::path& folder) {
  // Only a name that leads nowhere is looked for in the folder: a name the
  // system cannot look up (no permission, a link loop) stays, to be said
  // with the system's reason, never swapped for another file.
  struct stat st {};
  // errno is read straight after the failed stat, before another call can change it; the empty
  // tests come first, so stat is skipped for them.
  if (path.empty() || folder.empty() || ::stat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  // Splits at '\' as well, so "C:\Art\star.dxf" written on another system is looked up as
  // "star.dxf".
  const std::string name = path.substr(FileNameStart(path));
  std::error_code ec;
  // These names would stand for the folder itself or its parent, or for no file at all.
  if (name.empty() || name == "." || name == "..") return path;
  const fs::path here = folder / name;
  return fs::is_regular_file(here, ec) ? here.string() : path;
}

std::uintmax_t GetFileLength(const fs::path& path) { return GetFileLength(path.c_str()); }

std::uintmax_t GetFileLength(const char* path) {
  // One look at the file, a link followed: the shape catalogue asks this of
  // every file in the Shapes folder.
  struct stat st {};
  // stat is used rather than opening the file, so a named pipe cannot block here. A result of 0
  // may also mean a regular file that is empty.
  if (path == nullptr || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::string NotARegularFileReason(mode_t mode) {
  if (S_ISREG(mode)) return std::string();
  if (S_ISDIR(mode)) return "it is a folder, not a regular file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

std::string NotARegularFileReason(const fs::path& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::string();
  return NotARegularFileReason(st.st_mode);
}

std::string SystemReasonFor(const fs::path& path, int systemError) {
  if (systemError != ENAMETOOLONG) return std::strerror(systemError);
  // The system says the same of a name in the path that is too long and of
  // a path that is: which one it was tells the person what to shorten.
  std::size_t longest = 0;
  for (const fs::path& part : path) longest = std::max(longest, part.native().size());
  // Looks at the longest single part first: a part of 300 bytes is reported as a name too long
  // even if the whole path is over its limit too.
  if (longest > NAME_MAX) {
    return StrPrintf("a name in its path is %zu bytes, longer than the system allows (%d)", longest, NAME_MAX);
  }
  // PATH_MAX counts the terminating zero byte, so the longest usable path is one byte shorter.
  return StrPrintf("its path is %zu bytes, longer than the system allows (%d)", path.native().size(), PATH_MAX - 1);
}

std::string ReadFailureReason(const fs::path& path) {
  struct stat st {};
  if (path.empty()) return "there is no such file";
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) return "there is no such file";
    return err == EACCES ? "permission denied" : SystemReasonFor(path, err);
  }
  if (!S_ISREG(st.st_mode)) return NotARegularFileReason(path);
  // Asked only once the name is known to be a regular file, so a folder or device is named as such
  // rather than reported as a permission problem.
  if (::access(path.c_str(), R_OK) != 0) return "permission denied";
  return std::string();
}

bool DirectoryExists(const std::string& path) {
  std::string p = path;
  // The size test keeps "/" whole; stripping it would leave an empty path and deny that the root
  // exists.
  if (p.size() > 1 && IsSeparator(p.back())) p.pop_back();
  if (p.empty()) return false;
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool DelDirContents(const std::string& folder, const std::string& pattern) {
  // Refuses roots such as "/" and "C:\" before anything is listed, so a wrong folder text cannot
  // empty a whole drive.
  if (folder.size() <= 3) {
    WalertBox(MB_ICONSTOP, "DelDirContents cannot be run this directory:\n%s", folder.c_str());
    return false;
  }
  std::vector<Entry> entries = ListEntries(folder, pattern);
  // False here means nothing matched; matches that are all folders or dot names still end in true,
  // with nothing deleted.
  if (entries.empty()) return false;
  const std::string prefix = IsSeparator(folder.back()) ? folder : folder + "/";
  for (const Entry& e : entries) {
    if (e.name.front() == '.' || e.isFolder) continue;
    std::string full = prefix + e.name;
    std::error_code ec;
    // remove returns false without an error when the file is already gone, so a file that vanishes
    // after the listing also stops the run.
    if (!fs::remove(full, ec) || ec) {
      WalertBox(MB_ICONEXCLAMATION, "ERROR: DelDirContents could not remove(%s)", full.c_str());
      return false;
    }
  }
  return true;
}

// `path` must not point into one of the output strings: the parts are views of it and are still
// read while the outputs are assigned one after another.
void MySplitPath(std::string* drive, std::string* folder, std::string* name, std::string* extension, const char* path) {
  if (path == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "BadStringPointer in MySplitPath");
    for (std::string* out : {drive, folder, name, extension})
      if (out != nullptr) out->clear();
    return;
  }
  std::string_view rest(path);
  std::string_view driveText;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    driveText = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  // From here the drive is gone: "C:\Art\star.dxf" gives "C:", "\Art\", "star" and ".dxf", which
  // joined again give the original text.
  size_t start = FileNameStart(rest);
  std::string_view folderText = rest.substr(0, start);
  std::string_view file = rest.substr(start);
  size_t dot = ExtensionDot(file);
  std::string_view nameText = dot == std::string_view::npos ? file : file.substr(0, dot);
  std::string_view extText = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  if (drive != nullptr) drive->assign(driveText);
  if (folder != nullptr) folder->assign(folderText);
  if (name != nullptr) name->assign(nameText);
  if (extension != nullptr) extension->assign(extText);
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") pattern = "*";
  // Greedy matching with one backtrack point for the last '*': linear in
  // practice and never recursive.
  size_t n = 0, p = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes after it. With
      // "*.dxf" and "a.b.dxf", the first dot fails at 'b', and the star grows until it covers
      // "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up; what remains of the pattern must have been only stars, so "a?" does not
  // match "a".
  return p == pattern.size();
}

std::vector<std::string> ListFolder(const fs::path& folder, std::string_view pattern, bool filesOnly) {
  std::vector<std::string> out;
  for (Entry& e : ListEntries(folder, pattern))
    if (!filesOnly || !e.isFolder) out.push_back(std::move(e.name));
  return out;
}

// Returns the lookup that was replaced, so a caller can put it back later.
ShellFolderLookup SetShellFolderLookup(ShellFolderLookup lookup) { return g_ShellFolderLookup.exchange(lookup); }

std::string* MyGetFolderPath(std::string* out, int csidl) {
  if (out == nullptr) return nullptr;
  // Loaded once, so the null test and the call use the same function even if it is replaced in
  // between. `out` keeps its old text on each failure.
  ShellFolderLookup lookup = g_ShellFolderLookup.load();
  std::string path;
  if (lookup == nullptr || !lookup(csidl, path)) {
    g_Logger.Log(0, "SHGetSpecialFolderLocation failed in MyGetFolderPath\nikCSIDL=%d", csidl);
    return nullptr;
  }
  if (path.empty()) {
    if (csidl == CSIDL_PERSONAL)
      g_Logger.Log(0, "SHGetPathFromIDList failed in MyGetFolderPath:\nCould not find the user's documents folder");
    else
      g_Logger.Log(0, "SHGetPathFromIDList failed in MyGetFolderPath:\nikCSIDL=%d", csidl);
    return nullptr;
  }
  *out = path;
  return out;
}

bool GetMyDocumentsFolder(std::string& out) {
  ShellFolderLookup lookup = g_ShellFolderLookup.load();
  std::string path;
  if (lookup == nullptr || !lookup(CSIDL_PERSONAL, path)) {
    g_Logger.Log(0, "SHGetSpecialFolderLocation failed");
    return false;
  }
  if (path.empty()) {
    g_Logger.Log(0, "SHGetPathFromIDList failed");
    return false;
  }
  out = path;
  return true;
}

std::string GetCurrentUserName() {
  // The account of the effective user; without a password entry, the
  // session's login name or the environment's.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fixed size. The strings of `pw`
  // point into this buffer, so it has to live until the name is copied into the result.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return found->pw_name;
  g_Logger.Log(2, "Could not get environment variable version\n");
  std::string login(256, '\0');
  // Going through c_str() ends the result at the first zero byte instead of returning all 256
  // characters.
  if (getlogin_r(login.data(), login.size()) == 0 && login[0] != '\0') return login.c_str();
  for (const char* var : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return std::string();
}
