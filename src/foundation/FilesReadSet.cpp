/*
 * Opens files for reading and remembers, for the whole process, which files were read, by identity
 * instead of by name. CFileToRead opens a name, turns away what is not a regular file and hands
 * out streams. Opening alone records nothing: Note passes the name, key and descriptor to
 * NoteFileRead, which adds a record to one global map, and the lookups search that map by key. A
 * key that is not known is neither recorded nor found.
 */
#include "foundation/FilesReadSet.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "foundation/Files.h"

namespace {

// Guards g_Read and g_Kept together, so a file's notes and its kept descriptor change as one step.
std::mutex g_Mutex;
// Every file read, by its identity: the notes of it in the order made.
std::unordered_map<CFileKey, std::vector<FileReadRecord>, CFileKey::Hash> g_Read;
// The descriptors of the files read that have no birth time, kept open so
// that no new file takes their inodes.
std::vector<int> g_Kept;

std::mutex g_HookMutex;
std::function<void(const std::string&)> g_BeforeOpen;

// The hook is copied under its lock and called without it, so a hook may itself set another hook
// or use the read set without a deadlock.
void BeforeOpen(const std::string& name) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard<std::mutex> lock(g_HookMutex);
    hook = g_BeforeOpen;
  }
  if (hook) hook(name);
}

}  // namespace

// Each failure leaves m_Fd at -1 and m_Error other than 0. m_Fd is set last, so the destructor
// never closes a descriptor that was already closed here.
CFileToRead::CFileToRead(const std::string& name) : m_Name(name) {
  if (name.empty()) {
    m_Error = ENOENT;
    return;
  }
  BeforeOpen(name);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    m_Error = errno;
    return;
  }
  // One look at the descriptor gives both its kind and its identity.
  const CFileKey key = CFileKey::InFolder(fd, "", AT_EMPTY_PATH, m_Status);
  if (!key.IsKnown()) {
    // EIO stands in when errno is 0, because an m_Error of 0 would pass the test below as success.
    m_Error = errno != 0 ? errno : EIO;
  } else if (!S_ISREG(m_Status.st_mode)) {
    // m_Status keeps the type found, from which FailureReason words its answer.
    m_Error = EINVAL;
  } else {
    m_Key = key;
    // A regular file's reads wait as any file's do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) != 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  if (m_Error != 0) {
    ::close(fd);
    return;
  }
  m_Fd = fd;
}

CFileToRead::~CFileToRead() {
  if (m_Fd >= 0) ::close(m_Fd);
}

std::string CFileToRead::FailureReason() const {
  if (m_Fd >= 0) return std::string();
  if (m_Error == EINVAL) return NotARegularFileReason(m_Status.st_mode);
  if (m_Error == ENOENT) return "there is no such file";
  if (m_Error == EACCES) return "permission denied";
  return SystemReasonFor(m_Name, m_Error);
}

// The caller closes the stream, which closes only the duplicate. The duplicate shares its file
// position with m_Fd, so reading one stream also moves where the next one starts.
std::FILE* CFileToRead::OpenStream() const {
  if (m_Fd < 0) {
    errno = EBADF;
    return nullptr;
  }
  const int fd = ::fcntl(m_Fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  // fdopen takes over the descriptor only when it succeeds.
  if (stream == nullptr) ::close(fd);
  return stream;
}

void CFileToRead::Note(FileReadKind kind) const {
  if (m_Fd >= 0) NoteFileRead(kind, m_Name, m_Key, m_Fd);
}

std::size_t KeptDescriptorLimit() {
  constexpr std::size_t kMost = 256;
  struct rlimit limit {};
  // The soft limit counts, read anew at each call: 1024 gives 256, 400 gives 100. With no limit,
  // or none that can be read, 256 holds.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  return std::min<std::size_t>(kMost, static_cast<std::size_t>(limit.rlim_cur / 4));
}

void NoteFileRead(FileReadKind kind, const std::string& name, const CFileKey& file, int fd) {
  if (!file.IsKnown()) return;
  std::lock_guard<std::mutex> lock(g_Mutex);
  // Must be asked before the next line, which creates the entry and would make every file look
  // known.
  const bool known = g_Read.count(file) != 0;
  std::vector<FileReadRecord>& notes = g_Read[file];
  for (const FileReadRecord& note : notes) {
    // Name and kind must both match: one name noted under two kinds gives two notes.
    if (note.name == name && note.kind == kind) return;
  }
  notes.push_back(FileReadRecord{kind, name});
  // Without a birth time only the file held open keeps its inode its own.
  if (!known && fd >= 0 && !file.HasBirthTime() && g_Kept.size() < KeptDescriptorLimit()) {
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // A failed duplication is no error: the note stays, only without a descriptor.
    if (kept >= 0) g_Kept.push_back(kept);
  }
}

std::optional<FileReadRecord> FindFileRead(const CFileKey& key) {
  if (!key.IsKnown()) return std::nullopt;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end() || found->second.empty()) return std::nullopt;
  // A copy, so it stays valid once the lock is released and more notes are added.
  return found->second.front();
}

bool WasFileReadAs(const CFileKey& key, const std::string& name) {
  if (!key.IsKnown()) return false;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end()) return false;
  for (const FileReadRecord& note : found->second) {
    if (note.name == name) return true;
  }
  return false;
}

std::vector<std::string> NamesFileWasReadAs(const CFileKey& key) {
  std::vector<std::string> names;
  if (!key.IsKnown()) return names;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end()) return names;
  // A name noted under two kinds appears twice here.
  for (const FileReadRecord& note : found->second) names.push_back(note.name);
  return names;
}

std::vector<std::string> NamesFileWasReadAs(const CFileKey& key, FileReadKind kind) {
  std::vector<std::string> names;
  if (!key.IsKnown()) return names;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end()) return names;
  for (const FileReadRecord& note : found->second) {
    if (note.kind == kind) names.push_back(note.name);
  }
  return names;
}

namespace FilesReadTestHooks {
void SetBeforeOpen(std::function<void(const std::string& name)> hook) {
  std::lock_guard<std::mutex> lock(g_HookMutex);
  g_BeforeOpen = std::move(hook);
}
std::size_t KeptDescriptors() {
  std::lock_guard<std::mutex> lock(g_Mutex);
  return g_Kept.size();
}
}  // namespace FilesReadTestHooks
