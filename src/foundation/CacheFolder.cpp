#include "foundation/CacheFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "foundation/Format.h"
#include "foundation/Logger.h"

namespace fs = std::filesystem;

namespace {

const char kStaging[] = ".new-";
constexpr std::size_t kStagingLength = sizeof kStaging - 1;
// The letters mkdtemp puts in place of "XXXXXX".
constexpr std::size_t kUniqueLength = 6;
// Tries at making a folder.
constexpr int kMakeTries = 8;

int SystemLock(int fd, int operation) { return ::flock(fd, operation); }

std::atomic<CacheLockCall> g_LockCall{&SystemLock};

int LockFile(int fd) { return g_LockCall.load()(fd, LOCK_EX | LOCK_NB); }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A name "<letters><digits>-<rest>": the process id and the position of the
// '-'; false for any other name. `pid` is 0 when there are no digits.
bool ParseRunName(const std::string& name, long& pid, std::size_t& dash) {
  std::size_t i = 0;
  while (i < name.size() && IsLetter(name[i])) ++i;
  if (i == 0) return false;
  const std::size_t digits = i;
  while (i < name.size() && IsDigit(name[i])) ++i;
  if (i - digits > 9 || i >= name.size() || name[i] != '-') return false;
  pid = i == digits ? 0 : std::stol(name.substr(digits, i - digits));
  dash = i;
  return true;
}

// A run of an older version named after its process is over: no process of
// that id runs here, or the id is this process's own.
bool RunOfIdIsOver(long pid) {
  if (pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool OwnedByThisUser(const fs::path& path, bool folder) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return false;
  return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

bool SameFile(int fd, const fs::path& path) {
  struct stat byFd {};
  struct stat byPath {};
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byPath) == 0 && byFd.st_dev == byPath.st_dev &&
         byFd.st_ino == byPath.st_ino;
}

void RemoveAll(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// The lock file of the folder, opened to be locked: -1 with errno when it
// cannot be opened (ENOENT: the folder has none).
int OpenLockFile(const fs::path& folder) {
  return ::open((folder / kCacheFolderLockName).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
}

enum class LockTry { Taken, Held, NoLockFile, Unreadable };

LockTry TakeLock(const fs::path& folder, int& fd) {
  fd = OpenLockFile(folder);
  if (fd < 0) return errno == ENOENT ? LockTry::NoLockFile : LockTry::Unreadable;
  if (LockFile(fd) == 0) return LockTry::Taken;
  const int error = errno;
  ::close(fd);
  fd = -1;
  return error == EWOULDBLOCK ? LockTry::Held : LockTry::Unreadable;
}

// A staging folder older than any making of a folder takes: a leftover.
bool IsOldStagingFolder(const fs::path& folder) {
  std::error_code ec;
  const fs::file_time_type changed = fs::last_write_time(folder, ec);
  return !ec && fs::file_time_type::clock::now() - changed > kStagingFolderBound;
}

// Renames without replacing what has the new name; where the file system
// cannot say so, a plain rename (which still never replaces a folder that has
// files, and every cache folder has its lock file).
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

CCacheFolder::~CCacheFolder() { Remove(); }

CCacheFolder::Attempt CCacheFolder::MakeOnce(const fs::path& parent, const std::string& name, bool exactName,
                                             int& systemError) {
  std::string staging = (parent / (kStaging + name)).string();
  const bool made = exactName ? ::mkdir(staging.c_str(), 0700) == 0 : ::mkdtemp(staging.data()) != nullptr;
  if (!made) {
    systemError = errno;
    return Attempt::Failed;
  }
  const fs::path folder = staging;
  const fs::path lockFile = folder / kCacheFolderLockName;
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    systemError = errno;
    RemoveAll(folder);
    return Attempt::Failed;
  }
  int lockError = 0;
  if (LockFile(fd) != 0) {
    // Refused as held: a sweep took the lock first and removes the folder,
    // and so does this try while the folder is still its own; another try
    // follows. Refused for any other reason: the file system has no locks to
    // give, and the folder is used unlocked.
    lockError = errno;
    if (lockError == EWOULDBLOCK) {
      if (SameFile(fd, lockFile)) RemoveAll(folder);
      ::close(fd);
      systemError = lockError;
      return Attempt::Again;
    }
  }
  if (!SameFile(fd, lockFile)) {
    // Taken from under this try: the folder there is not its own.
    ::close(fd);
    systemError = EEXIST;
    return Attempt::Again;
  }
  const fs::path final = parent / folder.filename().string().substr(kStagingLength);
  if (!RenameNoReplace(folder, final)) {
    const int error = errno;
    RemoveAll(folder);
    ::close(fd);
    systemError = error;
    return error == EEXIST || error == ENOTEMPTY ? Attempt::Again : Attempt::Failed;
  }
  if (lockError != 0) {
    g_Logger.Log(2, "The cache folder <%s> is used without a lock: the file system gives none (%s)\n", final.c_str(),
                 std::strerror(lockError));
  }
  m_Path = final;
  m_LockFd = fd;
  m_LockError = lockError;
  return Attempt::Made;
}

bool CCacheFolder::MakeNew(const fs::path& parent, int& systemError) {
  const std::string name = StrPrintf("%s%ld-XXXXXX", m_Prefix.c_str(), static_cast<long>(::getpid()));
  // Another try follows only when a sweep or another program took the name
  // or the lock in the meantime; after the last, the reason of that one.
  for (int attempt = 0; attempt < kMakeTries; ++attempt) {
    switch (MakeOnce(parent, name, false, systemError)) {
      case Attempt::Made:
        return true;
      case Attempt::Failed:
        return false;
      case Attempt::Again:
        break;
    }
  }
  return false;
}

bool CCacheFolder::Make(const fs::path& parent, const std::string& prefix, int& systemError) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  RemoveHeld();
  if (parent.empty()) {
    systemError = ENOENT;
    return false;
  }
  m_Prefix = prefix;
  return MakeNew(parent, systemError);
}

fs::path CCacheFolder::Path() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Path;
}

bool CCacheFolder::IsMade() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_LockFd >= 0;
}

bool CCacheFolder::IsLocked(int& systemError) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  systemError = m_LockError;
  return m_LockFd >= 0 && m_LockError == 0;
}

bool CCacheFolder::Keep(bool& remade, int& systemError) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  remade = false;
  if (m_LockFd < 0) {
    systemError = ENOENT;
    return false;
  }
  if (SameFile(m_LockFd, m_Path / kCacheFolderLockName)) return true;
  const fs::path gone = m_Path;
  const fs::path parent = gone.parent_path();
  ::close(m_LockFd);
  m_LockFd = -1;
  m_LockError = 0;
  m_Path.clear();
  // Temp itself may have gone with it (a cleaner empties the data folder's
  // Temp): it is made again, one level only.
  ::mkdir(parent.c_str(), 0777);
  if (MakeOnce(parent, gone.filename().string(), true, systemError) == Attempt::Made ||
      MakeNew(parent, systemError)) {
    remade = true;
    return true;
  }
  return false;
}

void CCacheFolder::Remove() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  RemoveHeld();
}

void CCacheFolder::RemoveHeld() {
  if (m_LockFd < 0) return;
  // Removed while the lock is held: no sweep removes it meanwhile, and no
  // program takes it for a leftover before it has gone.
  RemoveAll(m_Path);
  ::close(m_LockFd);
  m_LockFd = -1;
  m_LockError = 0;
  m_Path.clear();
}

void SweepCacheFolders(const fs::path& temp, const CacheSweepOptions& options) {
  std::error_code ec;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    const std::string name = path.filename().string();
    const bool staging = name.compare(0, kStagingLength, kStaging) == 0;
    const std::string runName = staging ? name.substr(kStagingLength) : name;
    long pid = 0;
    std::size_t dash = 0;
    if (!ParseRunName(runName, pid, dash)) continue;
    std::error_code statusError;
    const fs::file_status status = it->symlink_status(statusError);
    if (statusError) continue;

    if (fs::is_directory(status)) {
      if (runName.size() != dash + 1 + kUniqueLength || !OwnedByThisUser(path, true)) continue;
      int fd = -1;
      switch (TakeLock(path, fd)) {
        case LockTry::Taken:
          RemoveAll(path);
          ::close(fd);
          break;
        case LockTry::NoLockFile:
          // A staging folder before its lock file: being made, or left by a
          // kill once older than any making takes. Under its final name: an
          // older version's folder.
          if (staging ? IsOldStagingFolder(path) : RunOfIdIsOver(pid)) RemoveAll(path);
          break;
        case LockTry::Unreadable:
          // Whether its program runs cannot be told: left alone, but for a
          // staging folder past the age of any making.
          if (staging && IsOldStagingFolder(path)) RemoveAll(path);
          break;
        case LockTry::Held:
          break;
      }
      continue;
    }

    // A loose cache file of an older version.
    const std::string& fileEnd = options.userFileEnd;
    if (staging || fileEnd.empty() || !fs::is_regular_file(status) || name.size() <= dash + fileEnd.size() ||
        name.compare(name.size() - fileEnd.size(), fileEnd.size(), fileEnd) != 0 || !OwnedByThisUser(path, false)) {
      continue;
    }
    const bool desktopFile = pid == 0 && name.compare(0, 3, "TT-") == 0;
    if ((desktopFile && options.desktopFiles) || RunOfIdIsOver(pid)) {
      std::error_code removeError;
      fs::remove(path, removeError);
    }
  }
}

bool IsCacheFolderHeld(const fs::path& folder) {
  int fd = -1;
  const LockTry result = TakeLock(folder, fd);
  if (result == LockTry::Taken) ::close(fd);
  return result == LockTry::Held;
}

CacheLockCall SetCacheLockCall(CacheLockCall call) {
  return g_LockCall.exchange(call != nullptr ? call : &SystemLock);
}
