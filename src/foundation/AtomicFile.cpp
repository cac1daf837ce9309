#include "foundation/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/Files.h"

namespace {

std::atomic<int> g_FailNextCommit{0};
// Tests only: the commits from the first whose file's name contains this
// text on fail as on a full disk; empty while no disk fills.
std::mutex g_FullMutex;
std::string g_FullAt;
bool g_Full = false;
// Tests only: files other than folders are known by another device.
std::atomic<bool> g_FilesOnAnotherDevice{false};
// Tests only: files other than folders all known by one inode, and files
// known without their birth time.
std::atomic<bool> g_ReuseInodes{false};
std::atomic<bool> g_HideBirthTimes{false};
std::atomic<unsigned long long> g_NamesResolved{0};

// A temporary file is ".STEM.zembrax-XXXXXXXXXXXXXXXX.part", X a random
// hexadecimal digit: the mark ".zembrax-" with its sixteen digits is what
// tells the writer's temporary files from a person's. While it is written,
// and until it is renamed, its writer holds an exclusive flock on it, which
// the system drops when the writer ends, however it ends.
constexpr char kTempMark[] = ".zembrax-";
constexpr std::size_t kTempMarkSize = sizeof kTempMark - 1;
constexpr std::size_t kTempDigits = 16;
constexpr char kTempEnd[] = ".part";
constexpr std::size_t kTempEndSize = sizeof kTempEnd - 1;
// The name a temporary file takes just before it is exchanged with the
// target: whatever comes out of the target's name then lies under this
// name, which no clean-up takes.
constexpr char kSwapEnd[] = ".swap";

// The part of a temporary name that stands for the target NAME: the name
// itself, or, when the temporary name could pass the system's limit of a
// name, its first bytes (never cut inside a UTF-8 character) and a hash of
// the whole name, so that every name the system allows can be written.
std::string TempStem(const std::string& name) {
  // The leading dot, the mark, its digits and ".part" (".swap" is as long).
  constexpr std::size_t kLongestRest = 1 + kTempMarkSize + kTempDigits + kTempEndSize;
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

// Sixteen hexadecimal digits from the system's random source, which no
// drawing uses; a process's own counter and id where it gives none (the
// name is made with O_EXCL, and another one tried when it is taken).
std::string TempDigits() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    value = (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter.fetch_add(0x9E3779B97F4A7C15ull);
  }
  char hex[kTempDigits + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
  return hex;
}

// Whether the name is one the writer gives its temporary files.
bool IsTempName(const std::string& name) {
  constexpr std::size_t kRest = kTempMarkSize + kTempDigits + kTempEndSize;
  if (name.size() < 2 + kRest || name[0] != '.') return false;
  const std::size_t mark = name.size() - kRest;
  if (name.compare(mark, kTempMarkSize, kTempMark) != 0) return false;
  if (name.compare(name.size() - kTempEndSize, kTempEndSize, kTempEnd) != 0) return false;
  for (std::size_t i = mark + kTempMarkSize; i < name.size() - kTempEndSize; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The folders looked through for leftovers in this run, each known by its
// device, inode and the name it was reached by: each is looked through once.
std::mutex g_LookedMutex;
std::set<std::tuple<unsigned long long, unsigned long long, std::string>> g_Looked;

// Removes the temporary files earlier saves into this folder left behind
// when their process ended before they did (killed, or stopped by a second
// Ctrl+C), the first time this run writes into the folder: only regular
// files of this user whose name has the writer's mark, and only when their
// lock can be taken, so never a file of a writer still running, in whatever
// process namespace or, over a network file system, on whatever host.
void RemoveLeftTemporaries(int folder, const std::string& reachedBy) {
  struct stat folderStat {};
  if (::fstat(folder, &folderStat) != 0) return;
  {
    std::lock_guard<std::mutex> lock(g_LookedMutex);
    if (!g_Looked.emplace(folderStat.st_dev, folderStat.st_ino, reachedBy).second) return;
  }
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTempName(name)) continue;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = ::openat(::dirfd(dir), name.c_str(), O_WRONLY | flags);
    if (fd < 0) continue;
    struct stat st {};
    struct stat now {};
    // Its writer's lock taken, the name still holds the file locked.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(::dirfd(dir), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// renameat2 with its flags: 0 or the system's error number (EINVAL or
// ENOSYS where the file system or the system has no such flags).
int RenameWith(int folder, const std::string& from, const std::string& to, unsigned flags) {
  return ::renameat2(folder, from.c_str(), folder, to.c_str(), flags) == 0 ? 0 : errno;
}

bool FlagsRefused(int err) { return err == EINVAL || err == ENOSYS; }

// Tests only: called at each step of a write (see AtomicFileTestHooks).
std::mutex g_StepHookMutex;
std::function<void(const char*)> g_StepHook;

// Tests only: the next sync of one kind that is to fail (see
// AtomicFileTestHooks::FailNextSync).
struct FailingSync {
  std::string which;
  std::string text;
  int error = 0;
};
std::mutex g_FailingSyncMutex;
FailingSync g_FailingSync;

// Syncs the file or folder (`which`, "file" or "folder") of the target named
// `leaf`: 0 or the system's error number.
int Sync(int fd, const char* which, const std::string& leaf) {
  {
    std::lock_guard<std::mutex> lock(g_FailingSyncMutex);
    if (g_FailingSync.error != 0 && g_FailingSync.which == which && leaf.find(g_FailingSync.text) != std::string::npos) {
      return std::exchange(g_FailingSync.error, 0);
    }
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The error a test makes the commit of this file fail with; 0 for none.
int FailingCommit(const std::string& leaf) {
  if (const int err = g_FailNextCommit.exchange(0); err != 0) return err;
  std::lock_guard<std::mutex> lock(g_FullMutex);
  if (!g_FullAt.empty() && leaf.find(g_FullAt) != std::string::npos) g_Full = true;
  return g_Full ? ENOSPC : 0;
}

void Step(const char* step) {
  std::function<void(const char*)> hook;
  {
    std::lock_guard<std::mutex> lock(g_StepHookMutex);
    hook = g_StepHook;
  }
  if (hook) hook(step);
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
CWriteGuard::Check g_DefaultGuard;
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

// The folders held (see CHeldFolder): each by its name as given, made
// plain (no "." steps, no doubled or trailing slashes), and its descriptor.
struct HeldFolder {
  std::string name;
  int fd = -1;
  bool syncable = false;  // opened to be read (not only as a place), so that it can be synced
  const CHeldFolder* holder = nullptr;
};
std::mutex g_HeldFoldersMutex;
std::vector<HeldFolder> g_HeldFolders;

std::string PlainFolderName(const std::filesystem::path& folder) {
  std::string name = (folder.empty() ? std::filesystem::path(".") : folder).lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// A descriptor of the held folder a name lies in, as the name is written
// (its folder part made plain), and whether it can be synced; -1 when it
// lies in none.
int DuplicateHeldFolder(const std::filesystem::path& path, bool& syncable) {
  std::lock_guard<std::mutex> lock(g_HeldFoldersMutex);
  if (g_HeldFolders.empty()) return -1;
  const std::string folder = PlainFolderName(path.parent_path());
  for (const HeldFolder& held : g_HeldFolders) {
    if (held.name != folder) continue;
    syncable = held.syncable;
    return ::fcntl(held.fd, F_DUPFD_CLOEXEC, 0);
  }
  return -1;
}

// A folder opened to be read, so that it can be synced once a file is
// renamed in it, or, where the user may write and search it but not list it,
// only as a place (then it cannot be synced): the descriptor, or -1 with
// errno.
int OpenFolder(const char* name, int flags, bool& syncable) {
  int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
  syncable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
  return fd;
}

}  // namespace

CAtomicFileWriter::~CAtomicFileWriter() { Discard(); }

void CAtomicFileWriter::CloseFolder() {
  if (m_Lock >= 0) ::close(m_Lock);
  m_Lock = -1;
  if (m_Folder >= 0) ::close(m_Folder);
  m_Folder = -1;
}

void CAtomicFileWriter::Discard() {
  if (m_File != nullptr) {
    std::fclose(m_File);
    m_File = nullptr;
    // Removed while its lock is still held (by m_Lock).
    if (!m_TempLeaf.empty()) ::unlinkat(m_Folder, m_TempLeaf.c_str(), 0);
  }
  m_TempLeaf.clear();
  CloseFolder();
}

namespace {

// The file a name reaches through its links, as the system follows them: 0,
// or ELOOP for a loop of links (or a chain longer than the system follows).
int ResolveTarget(const std::filesystem::path& path, std::filesystem::path& target) {
  target = FollowLinks(path);
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) return ELOOP;
  return 0;
}

// The file a name in the folder holds, as the guards are asked about it
// (`st` its own status, the link itself for a link): the file a link
// reaches; unknown when the name holds nothing.
CFileKey KeyInFolder(int folder, const std::string& leaf, struct stat& st, bool& exists) {
  const CFileKey own = CFileKey::InFolder(folder, leaf.c_str(), AT_SYMLINK_NOFOLLOW, st);
  exists = own.IsKnown();
  if (!exists || !S_ISLNK(st.st_mode)) return own;
  struct stat reached {};
  return CFileKey::InFolder(folder, leaf.c_str(), 0, reached);
}

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

int CAtomicFileWriter::Open(const std::filesystem::path& path) { return Open(path, true); }

int CAtomicFileWriter::Open(const std::filesystem::path& path, CWriteGuardNone) { return Open(path, false); }

int CAtomicFileWriter::Open(const std::filesystem::path& path, bool askDefault) {
  if (m_File != nullptr) return EBUSY;
  if (path.empty() || !path.has_filename()) return EINVAL;
  m_AskDefault = askDefault;
  m_Name = path;
  // A name in a folder held for a run is made in the folder held, whatever
  // its name has become (see CHeldFolder).
  m_Folder = DuplicateHeldFolder(path, m_FolderSyncable);
  struct stat leaf {};
  if (m_Folder >= 0 && ::fstatat(m_Folder, path.filename().c_str(), &leaf, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(leaf.st_mode)) {
    // A link there is followed as the name reaches it, as everywhere.
    CloseFolder();
  }
  if (m_Folder >= 0) {
    m_Target = path;
  } else if (const int loop = ResolveTarget(path, m_Target); loop != 0) {
    return loop;
  }
  m_Leaf = m_Target.filename().string();
  if (m_Leaf.empty() || m_Leaf == "." || m_Leaf == "..") {
    CloseFolder();
    return EISDIR;
  }

  // The folder is opened once, its links followed as the name given has
  // them, the last step not a link: every later step works within it, so no
  // change of a name meanwhile can move the write to another folder. It is
  // opened to be read, so that it can be synced once the file is renamed in
  // it; a folder that may be written but not read is opened only as a place
  // (and then not synced). A held folder was opened so by its holder.
  Step("resolved");
  std::string folderName;
  if (m_Folder >= 0) {
    folderName = PlainFolderName(path.parent_path());
  } else {
    std::filesystem::path folder = m_Target.parent_path();
    if (folder.empty()) folder = ".";
    char real[PATH_MAX];
    if (::realpath(folder.c_str(), real) == nullptr) return errno;
    m_Folder = OpenFolder(real, O_NOFOLLOW, m_FolderSyncable);
    if (m_Folder < 0) return errno;
    folderName = real;
  }
  const int err = OpenInFolder(folderName);
  if (err != 0) CloseFolder();
  return err;
}

int CAtomicFileWriter::OpenInFolder(const std::string& folderName) {
  Step("folder opened");
  struct stat st {};
  const CFileKey own = CFileKey::InFolder(m_Folder, m_Leaf.c_str(), AT_SYMLINK_NOFOLLOW, st);
  const bool exists = own.IsKnown();
  // The name was made a link since its links were followed.
  if (exists && S_ISLNK(st.st_mode)) return ELOOP;
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  if (exists && !S_ISREG(st.st_mode)) return EINVAL;
  const CFileKey key = exists ? own : CFileKey(m_Target);
  // A held target's bytes are read back by its holder, whose own writer puts
  // them in place through the default guard: that guard is asked then.
  const bool held = IsHeld(m_Name, m_Target);
  if (!CWriteGuard::Refuses(m_Name, m_Target, key, m_AskDefault && !held).empty()) return kWriteRefused;
  // A file the user may not write is not replaced behind their back.
  if (exists && ::faccessat(m_Folder, m_Leaf.c_str(), W_OK, 0) != 0) return errno;

  RemoveLeftTemporaries(m_Folder, folderName);
  int fd = -1;
  int err = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    m_TempLeaf = '.' + TempStem(m_Leaf) + kTempMark + TempDigits() + kTempEnd;
    // 0666 under the umask: the permissions a new file gets.
    fd = ::openat(m_Folder, m_TempLeaf.c_str(), (held ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = fd < 0 ? errno : 0;
    if (fd < 0 && err != EEXIST) break;
    if (fd < 0 || held) continue;
    // Locked for as long as it has this name, so that no clean-up takes it
    // (where the file system has no locks, no clean-up can take it either).
    // A clean-up may have taken it between its making and its locking: then
    // another is made.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat made {};
    struct stat named {};
    if (::fstat(fd, &made) == 0 && ::fstatat(m_Folder, m_TempLeaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameInode(made, named)) {
      break;
    }
    ::close(fd);
    fd = -1;
    err = EEXIST;
  }
  if (fd < 0) {
    m_TempLeaf.clear();
    return err;
  }
  if (held) {
    ::unlinkat(m_Folder, m_TempLeaf.c_str(), 0);
    m_TempLeaf.clear();
  } else {
    // The lock lives as long as one descriptor of the file does: this one
    // outlives the stream, which is closed before the rename.
    m_Lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_Lock < 0) {
      err = errno;
      ::unlinkat(m_Folder, m_TempLeaf.c_str(), 0);
      ::close(fd);
      m_TempLeaf.clear();
      return err;
    }
  }
  // A replaced file keeps its permissions.
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  m_File = ::fdopen(fd, "wb");
  if (m_File == nullptr) {
    err = errno;
    ::close(fd);
    if (!m_TempLeaf.empty()) ::unlinkat(m_Folder, m_TempLeaf.c_str(), 0);
    m_TempLeaf.clear();
    return err;
  }
  Step("temporary file made");
  return 0;
}

CWriteOutcome CAtomicFileWriter::Commit() {
  if (m_File == nullptr) return CWriteOutcome::Failed(EBADF);
  std::FILE* file = m_File;
  m_File = nullptr;
  int err = 0;
  errno = 0;
  if (std::fflush(file) != 0 || std::ferror(file) != 0) err = errno != 0 ? errno : EIO;
  if (m_TempLeaf.empty()) {
    // Held without a name: its holder writes it in place.
    const int kept = err == 0 ? ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0) : -1;
    if (err == 0 && kept < 0) err = errno;
    std::fclose(file);
    CloseFolder();
    if (kept >= 0 && !KeepHeld(m_Name, m_Target, kept)) {
      ::close(kept);
      err = ENOENT;
    }
    return CWriteOutcome::Failed(err);
  }
  if (err == 0) err = Sync(::fileno(file), "file", m_Leaf);
  if (std::fclose(file) != 0 && err == 0) err = errno;
  if (err == 0) err = FailingCommit(m_Leaf);
  if (err == 0) Step("written");
  if (err == 0) err = PutInPlace();
  if (err != 0 && !m_TempLeaf.empty()) ::unlinkat(m_Folder, m_TempLeaf.c_str(), 0);
  m_TempLeaf.clear();
  // The rename is on the disk only once its folder is: a save said to be
  // written is not undone by a power loss. A folder whose sync fails holds
  // the file all the same, which is said (a file system that syncs no
  // folder at all says EINVAL or ENOTSUP: there the rename is as sure as
  // the file system makes it).
  CWriteOutcome outcome = CWriteOutcome::Failed(err);
  if (err == 0 && m_FolderSyncable) {
    const int synced = Sync(m_Folder, "folder", m_Leaf);
    if (synced == 0) {
      Step("folder synced");
    } else if (synced != EINVAL && synced != ENOTSUP) {
      outcome = CWriteOutcome::InPlaceNotSynced(synced);
    }
  }
  CloseFolder();
  return outcome;
}

int CAtomicFileWriter::PutInPlace() {
  // A file named meanwhile is found at the next try; a name that keeps
  // changing under the writer is given up.
  constexpr int kTries = 8;
  for (int attempt = 1;; ++attempt) {
    // The name may have been made a link to a file kept from writing, or such
    // a file renamed onto it, since the file was opened: what the name holds
    // now in the folder is asked about.
    struct stat checked {};
    bool exists = false;
    CFileKey key = KeyInFolder(m_Folder, m_Leaf, checked, exists);
    if (!exists) key = CFileKey(m_Target);
    if (!CWriteGuard::Refuses(m_Name, m_Target, key, m_AskDefault).empty()) return kWriteRefused;
    // A folder made under the name meanwhile is not replaced, as no rename
    // replaces one.
    if (exists && S_ISDIR(checked.st_mode)) return EISDIR;
    Step("checked");
    if (!exists) {
      // Nothing can be replaced: a file that comes meanwhile stays.
      const int err = RenameWith(m_Folder, m_TempLeaf, m_Leaf, RENAME_NOREPLACE);
      if (err == 0) m_TempLeaf.clear();
      if (err == EEXIST && attempt < kTries) continue;
      return FlagsRefused(err) ? PlainRename() : err;
    }
    // Exchanged with what the name holds, which then comes out under a name
    // no clean-up takes, and is looked at before it is let go.
    if (m_TempLeaf.compare(m_TempLeaf.size() - kTempEndSize, kTempEndSize, kSwapEnd) != 0) {
      const std::string swap = m_TempLeaf.substr(0, m_TempLeaf.size() - kTempEndSize) + kSwapEnd;
      const int err = RenameWith(m_Folder, m_TempLeaf, swap, RENAME_NOREPLACE);
      if (err != 0) return FlagsRefused(err) ? PlainRename() : err;
      m_TempLeaf = swap;
    }
    const int err = RenameWith(m_Folder, m_TempLeaf, m_Leaf, RENAME_EXCHANGE);
    if (err == ENOENT && attempt < kTries) continue;
    if (err != 0) return FlagsRefused(err) ? PlainRename() : err;
    return TakeOutReplaced(checked.st_dev, checked.st_ino);
  }
}

int CAtomicFileWriter::TakeOutReplaced(unsigned long long device, unsigned long long inode) {
  struct stat out {};
  bool exists = false;
  int err = 0;
  const CFileKey key = KeyInFolder(m_Folder, m_TempLeaf, out, exists);
  if (exists && S_ISDIR(out.st_mode)) {
    err = EISDIR;
  } else if (exists && (out.st_dev != device || out.st_ino != inode) &&
             !CWriteGuard::Refuses(m_Name, m_Target, key, m_AskDefault).empty()) {
    // Another file than the one checked came onto the name at the last
    // moment, and it is one that must not be written.
    err = kWriteRefused;
  }
  if (err == 0) {
    ::unlinkat(m_Folder, m_TempLeaf.c_str(), 0);
    m_TempLeaf.clear();
    return 0;
  }
  // Put back: the file written comes out again and is dropped by the caller.
  // Should the name have gone meanwhile, the file is put back under it;
  // should that fail too, it stays where it is, never removed.
  if (RenameWith(m_Folder, m_TempLeaf, m_Leaf, RENAME_EXCHANGE) != 0) {
    RenameWith(m_Folder, m_TempLeaf, m_Leaf, RENAME_NOREPLACE);
    m_TempLeaf.clear();
  }
  return err;
}

int CAtomicFileWriter::PlainRename() {
  if (::renameat(m_Folder, m_TempLeaf.c_str(), m_Folder, m_Leaf.c_str()) != 0) return errno;
  m_TempLeaf.clear();
  return 0;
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

CFileKey CFileKey::OfFile(unsigned long long device, unsigned long long inode, long long birth) {
  CFileKey key;
  key.m_Kind = Kind::Inode;
  key.m_Device = device;
  key.m_Inode = inode;
  key.m_Birth = birth;
  return key;
}

CFileKey CFileKey::OfStatx(const struct statx& st) {
  unsigned long long device = makedev(st.stx_dev_major, st.stx_dev_minor);
  unsigned long long inode = st.stx_ino;
  const bool folder = S_ISDIR(st.stx_mode);
  if (!folder && g_FilesOnAnotherDevice.load(std::memory_order_relaxed)) device ^= 1ULL << 62;
  if (!folder && g_ReuseInodes.load(std::memory_order_relaxed)) inode = 1;
  long long birth = 0;
  if ((st.stx_mask & STATX_BTIME) != 0 && !g_HideBirthTimes.load(std::memory_order_relaxed)) {
    birth = static_cast<long long>(st.stx_btime.tv_sec) * 1000000000LL + st.stx_btime.tv_nsec;
  }
  return OfFile(device, inode, birth);
}

namespace {

constexpr unsigned kKeyFields = STATX_TYPE | STATX_MODE | STATX_INO | STATX_BTIME;

// The status statx gives, and the struct stat of the same call for callers
// that read a file's type, size or permissions: false with errno.
bool StatxAt(int folder, const char* name, int flags, struct statx& sx, struct stat* st) {
  if (::statx(folder, name, flags | AT_NO_AUTOMOUNT, st != nullptr ? STATX_BASIC_STATS | STATX_BTIME : kKeyFields,
              &sx) != 0) {
    return false;
  }
  if (st != nullptr) {
    *st = {};
    st->st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    st->st_ino = sx.stx_ino;
    st->st_mode = sx.stx_mode;
    st->st_nlink = sx.stx_nlink;
    st->st_uid = sx.stx_uid;
    st->st_gid = sx.stx_gid;
    st->st_rdev = makedev(sx.stx_rdev_major, sx.stx_rdev_minor);
    st->st_size = static_cast<off_t>(sx.stx_size);
    st->st_blksize = static_cast<blksize_t>(sx.stx_blksize);
    st->st_blocks = static_cast<blkcnt_t>(sx.stx_blocks);
    st->st_atim = {sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec};
    st->st_mtim = {sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec};
    st->st_ctim = {sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec};
  }
  return true;
}

}  // namespace

CFileKey CFileKey::OfDescriptor(int fd) {
  struct statx sx {};
  return fd >= 0 && StatxAt(fd, "", AT_EMPTY_PATH, sx, nullptr) ? OfStatx(sx) : CFileKey();
}

CFileKey CFileKey::InFolder(int folder, const char* leaf, int flags, struct stat& st) {
  struct statx sx {};
  return StatxAt(folder, leaf, flags, sx, &st) ? OfStatx(sx) : CFileKey();
}

CFileKey::CFileKey(const std::filesystem::path& name) : CFileKey(OfName(name.c_str())) {}

CFileKey CFileKey::OfName(const char* name) {
  g_NamesResolved.fetch_add(1, std::memory_order_relaxed);
  CFileKey key;
  if (name[0] == '\0') return key;
  struct statx st {};
  if (!StatxAt(AT_FDCWD, name, 0, st, nullptr)) {
    const std::filesystem::path reached = ReachedFile(name);
    if (reached.empty()) return key;
    if (!StatxAt(AT_FDCWD, reached.c_str(), 0, st, nullptr)) {
      key.m_Kind = Kind::Path;
      key.m_Path = reached.string();
      return key;
    }
  }
  return OfStatx(st);
}

bool CFileKey::operator==(const CFileKey& other) const {
  if (m_Kind != other.m_Kind || m_Device != other.m_Device || m_Inode != other.m_Inode || m_Path != other.m_Path) {
    return false;
  }
  // A file system that keeps no birth time gives none for either.
  return m_Birth == 0 || other.m_Birth == 0 || m_Birth == other.m_Birth;
}

std::size_t CFileKey::Hash::operator()(const CFileKey& key) const {
  if (key.m_Kind == Kind::Path) return std::hash<std::string>()(key.m_Path);
  return std::hash<unsigned long long>()(key.m_Inode * 1000003ULL ^ key.m_Device);
}

void CFileKeySet::Add(const std::string& name) {
  if (m_Added.count(name) != 0) return;
  // Keyed from the text: a set may hold a Shapes folder of thousands.
  Add(name, CFileKey::OfName(name.c_str()));
}

void CFileKeySet::Add(const std::string& name, const CFileKey& key) {
  if (!m_Added.insert(name).second) return;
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

namespace {

CWriteOutcome WriteWhole(CAtomicFileWriter& writer, const void* data, std::size_t size) {
  errno = 0;
  if (size > 0 && std::fwrite(data, 1, size, writer.File()) != size) {
    const int err = errno != 0 ? errno : EIO;
    writer.Discard();
    return CWriteOutcome::Failed(err);
  }
  return writer.Commit();
}

}  // namespace

CWriteOutcome WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
  CAtomicFileWriter writer;
  const int opened = writer.Open(path);
  return opened != 0 ? CWriteOutcome::Failed(opened) : WriteWhole(writer, data, size);
}

CWriteOutcome WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                                  CWriteGuardNone unchecked) {
  CAtomicFileWriter writer;
  const int opened = writer.Open(path, unchecked);
  return opened != 0 ? CWriteOutcome::Failed(opened) : WriteWhole(writer, data, size);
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

void CWriteGuard::SetDefault(Check check) {
  std::lock_guard<std::mutex> lock(g_GuardsMutex);
  g_DefaultGuard = std::move(check);
}

std::string CWriteGuard::Refuses(const std::filesystem::path& name, const std::filesystem::path& target,
                                 bool askDefault) {
  {
    // Without a guard no name is resolved.
    std::lock_guard<std::mutex> lock(g_GuardsMutex);
    if (g_Guards.empty() && !(askDefault && g_DefaultGuard)) return std::string();
  }
  return Refuses(name, target, CFileKey(target), askDefault);
}

std::string CWriteGuard::Refuses(const std::filesystem::path& name, const std::filesystem::path&, const CFileKey& file,
                                 bool askDefault) {
  std::lock_guard<std::mutex> lock(g_GuardsMutex);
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
  if (!askDefault || !g_DefaultGuard) return std::string();
  std::string reason = g_DefaultGuard(name, file);
  if (!reason.empty()) t_LastRefusal = reason;
  return reason;
}

namespace {

// The state of the target and its folder, as the reason of a failure whose
// error number alone does not tell it (none known, a permission refused, a
// name not found, a target not a regular file); empty when it tells nothing.
std::string ReasonOfTargetState(const std::filesystem::path& path, int systemError) {
  const bool unknown = systemError == 0;
  if (unknown || systemError == EISDIR || systemError == EINVAL) {
    const std::string notAFile = NotARegularFileReason(path);
    if (!notAFile.empty()) return notAFile;
  }
  const bool refused = systemError == EACCES || systemError == EPERM;
  struct stat st {};
  if ((unknown || refused) && !path.empty() && ::stat(path.c_str(), &st) == 0) {
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) return "the file is read-only";
  }
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  struct stat folderStat {};
  const bool notFound = unknown || systemError == ENOENT;
  if (notFound && (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))) {
    return "the folder " + folder.string() + " does not exist";
  }
  if ((unknown || refused) && ::access(folder.c_str(), W_OK) != 0) {
    return errno == EROFS ? "the disk is write-protected" : "the folder " + folder.string() + " is not writable";
  }
  return std::string();
}

}  // namespace

const char kWrittenNotSynced[] = " is written, but its folder could not be synced (it may not outlast a power loss)";

std::string WrittenNotSyncedText(const std::string& name, int syncError, const char* beforeReason) {
  return name + kWrittenNotSynced + beforeReason + std::strerror(syncError);
}

std::string WriteFailureReason(const std::filesystem::path& path, int systemError) {
  if (systemError == kWriteRefused) {
    return t_LastRefusal.empty() ? std::string("it is a file that must not be written") : t_LastRefusal;
  }
  // The system's error number is the reason; the file and its folder are
  // looked at only where that number leaves open which of them it was about.
  const std::string state = ReasonOfTargetState(path, systemError);
  if (!state.empty()) return state;
  switch (systemError) {
    case 0: return std::string();
    case ENOSPC: return "the disk is full";
    case EROFS: return "the disk is write-protected";
    case EACCES:
    case EPERM: return "permission denied";
    default: return SystemReasonFor(path, systemError);
  }
}

std::string CannotWriteText(const std::filesystem::path& path, int systemError) {
  if (path.empty()) return "Cannot write the file:\nit has no name";
  std::string reason = WriteFailureReason(path, systemError);
  if (reason.empty()) reason = "it could not be written";
  return "Cannot write " + path.string() + ":\n" + reason;
}

std::string CannotWriteText(const std::filesystem::path& path, const CWriteOutcome& outcome) {
  if (outcome.Written()) return std::string();
  if (outcome.NotSynced()) return WrittenNotSyncedText(path.string(), outcome.SyncError());
  return CannotWriteText(path, outcome.Error());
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

CWriteOutcome CHeldCommit::Commit() {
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
  if (fd < 0) return CWriteOutcome::Failed(ENOENT);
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
  if (err != 0) return CWriteOutcome::Failed(err);
  return writer.Commit();
}

CHeldFolder::CHeldFolder(const std::filesystem::path& folder) : m_Name(folder) {
  bool syncable = false;
  m_Fd = OpenFolder((folder.empty() ? std::filesystem::path(".") : folder).c_str(), 0, syncable);
  if (m_Fd < 0) {
    m_Error = errno;
    return;
  }
  std::lock_guard<std::mutex> lock(g_HeldFoldersMutex);
  g_HeldFolders.push_back({PlainFolderName(folder), m_Fd, syncable, this});
}

CHeldFolder::~CHeldFolder() {
  if (m_Fd < 0) return;
  {
    std::lock_guard<std::mutex> lock(g_HeldFoldersMutex);
    g_HeldFolders.erase(std::find_if(g_HeldFolders.begin(), g_HeldFolders.end(),
                                     [this](const HeldFolder& held) { return held.holder == this; }));
  }
  ::close(m_Fd);
}

bool CHeldFolder::StillNamed() const {
  struct stat held {};
  struct stat named {};
  return m_Fd >= 0 && ::fstat(m_Fd, &held) == 0 && ::stat(m_Name.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string CHeldFolder::WhereNow() const {
  if (m_Fd < 0) return std::string();
  const std::string link = "/proc/self/fd/" + std::to_string(m_Fd);
  char where[PATH_MAX];
  const ssize_t size = ::readlink(link.c_str(), where, sizeof where);
  if (size <= 0 || static_cast<std::size_t>(size) >= sizeof where || where[0] != '/') return std::string();
  const std::string found(where, static_cast<std::size_t>(size));
  // A folder removed meanwhile is " (deleted)" there: it is nowhere.
  struct stat held {};
  struct stat there {};
  if (::fstat(m_Fd, &held) != 0 || ::stat(found.c_str(), &there) != 0 || held.st_dev != there.st_dev ||
      held.st_ino != there.st_ino) {
    return std::string();
  }
  return found;
}

namespace AtomicFileTestHooks {
void FailNextCommit(int systemError) { g_FailNextCommit.store(systemError); }
unsigned long long NamesResolved() { return g_NamesResolved.load(); }
void FillDiskAt(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_FullMutex);
  g_FullAt = text;
  g_Full = false;
}
void FailNextSync(const std::string& which, const std::string& text, int systemError) {
  std::lock_guard<std::mutex> lock(g_FailingSyncMutex);
  g_FailingSync = {which, text, systemError};
}
void SetStepHook(std::function<void(const char* step)> hook) {
  std::lock_guard<std::mutex> lock(g_StepHookMutex);
  g_StepHook = std::move(hook);
}
void PutFilesOnAnotherDevice(bool other) { g_FilesOnAnotherDevice.store(other); }
void ReuseInodes(bool reuse) { g_ReuseInodes.store(reuse); }
void HideBirthTimes(bool hide) { g_HideBirthTimes.store(hide); }
}  // namespace AtomicFileTestHooks
