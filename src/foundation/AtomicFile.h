// The one way every file the user keeps is written (pictures, presets,
// PostScript): into a temporary file beside the target, renamed onto it only
// once everything is written and flushed to the disk. A failure leaves the
// target as it was and nothing beside it.
//
// A replaced file keeps its permission bits (a new one gets the usual ones
// under the umask), and a target that is a symbolic link is followed: the file
// it points to is replaced and the link stays a link. A target that exists but
// is not a regular file (a folder, a device, a FIFO) is refused, and so is a
// file a CWriteGuard keeps (see below), both as the file is opened and again
// just before it is put in place.
//
// The target's folder is opened once, as the name given reaches it (its
// links followed, the last step not a link), and the target is checked, its
// temporary file made and renamed onto it within that folder: a name changed
// meanwhile (a folder swapped for a link) never moves the write elsewhere.
// A loop of links is refused with ELOOP, the links left as they were.
//
// The rename itself never takes a file the guards keep: where the last check
// found no file under the name, the rename replaces nothing (a file that
// came meanwhile stays, and is checked at the next try); where it found one,
// the new file is exchanged with it, and a file other than the one checked
// that came out is put back, the write refused, when a guard keeps it (and a
// folder, with EISDIR, as no plain rename replaces one). On a
// file system whose rename takes no such flags, the plain rename. Once the
// file is in place its folder is synced, as the file was before the rename,
// so that a power loss does not undo a save said to be written. A folder the
// user may write and search but not list cannot be opened to be synced: the
// file is written there all the same, its folder not synced. Should the
// folder's sync fail, the file stays in place and Commit says so (see
// CWriteOutcome).
//
// The temporary file is ".NAME.zembrax-XXXXXXXXXXXXXXXX.part" (X a random
// hexadecimal digit), with NAME cut and hashed when the whole would pass the
// system's limit of a name; before it is exchanged with a file it replaces
// it is renamed to the same name ending in ".swap", under which that file
// comes out and is looked at. Its writer
// holds an exclusive flock on it while it is written, which the system
// drops when the writer ends, however it ends. A failed or refused write
// removes its own; a save killed half-way leaves it, and the first save of a
// later run into the same folder (each folder is looked through once a run)
// removes every regular file of this user named so, with ".part", whose lock
// it can take: never a file of a writer still running, in whatever process
// namespace or, over a network file system, on whatever host, and never a
// name without the mark. ".swap" files, left only by a run killed between
// the two renames of its last step, are never removed: one holds either the
// new bytes or the file as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct stat;
struct statx;

// Tells a writer not to ask the process's default guard (see
// CWriteGuard::SetDefault), written as CWriteGuard::None("why"): for a file
// that is never one a picture reads (the settings file), the reason said
// where it is written. A guard made for one save is still asked.
struct CWriteGuardNone {
  explicit constexpr CWriteGuardNone(const char* why) : reason(why) {}
  const char* reason;
};

// What the last step of a write gave: the file written and in place, the
// file in place though its folder could not be synced (it is written, but
// may not outlast a power loss), or a failure with the target untouched.
class CWriteOutcome {
 public:
  // Written, in place and synced.
  CWriteOutcome() = default;
  // Not written, the target untouched: the system's error number of the
  // step that failed, or kWriteRefused.
  static CWriteOutcome Failed(int systemError) { return CWriteOutcome(systemError, false); }
  // In place, its folder not synced: the system's error number of that sync.
  static CWriteOutcome InPlaceNotSynced(int syncError) { return CWriteOutcome(syncError, true); }

  // Whether the file is in place and synced.
  bool Written() const { return m_Error == 0; }
  // Whether the file is in place, synced or not.
  bool InPlace() const { return m_Error == 0 || m_NotSynced; }
  // Whether the file is in place but its folder could not be synced.
  bool NotSynced() const { return m_NotSynced; }
  // The system's error number of the failure; 0 when the file is in place.
  int Error() const { return m_NotSynced ? 0 : m_Error; }
  // The system's error number of the folder's sync that failed; 0 unless
  // the file is in place, not synced.
  int SyncError() const { return m_NotSynced ? m_Error : 0; }
  bool operator==(const CWriteOutcome& other) const = default;

 private:
  CWriteOutcome(int error, bool notSynced) : m_Error(error), m_NotSynced(notSynced && error != 0) {}
  int m_Error = 0;
  bool m_NotSynced = false;
};

class CAtomicFileWriter {
 public:
  CAtomicFileWriter() = default;
  CAtomicFileWriter(const CAtomicFileWriter&) = delete;
  CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;
  // Removes the temporary file when Commit was not reached.
  ~CAtomicFileWriter();

  // Creates the temporary file beside the target: 0, or the system's error
  // number (EISDIR or EINVAL for a target that is not a regular file, ELOOP
  // for a loop of links). The process's default guard is asked about the
  // file (see CWriteGuard::SetDefault) unless the writer is told not to.
  int Open(const std::filesystem::path& path);
  // The same, the default guard not asked: for a file no picture reads,
  // the reason given where it is written.
  int Open(const std::filesystem::path& path, CWriteGuardNone unchecked);
  // The temporary file's stream; null when not open.
  std::FILE* File() const { return m_File; }
  // Flushes, syncs and closes the temporary file, renames it onto the
  // target and syncs the folder: written, failed with the system's error
  // number (the target untouched), or, when only the folder's sync failed,
  // in place but not synced.
  CWriteOutcome Commit();
  // Drops the temporary file; the target is untouched.
  void Discard();
  // The file replaced: the target with any symbolic link followed.
  const std::filesystem::path& Target() const { return m_Target; }

 private:
  int Open(const std::filesystem::path& path, bool askDefault);
  int OpenInFolder(const std::string& folderName);
  void CloseFolder();
  // The last step of Commit: the temporary file renamed onto the target.
  int PutInPlace();
  // After the temporary file was exchanged with the file of that device and
  // inode: what came out let go, or put back when it may not be replaced.
  int TakeOutReplaced(unsigned long long device, unsigned long long inode);
  // Where the file system takes no flags for a rename: the rename as ever.
  int PlainRename();

  std::filesystem::path m_Name;  // as Open was given it
  std::filesystem::path m_Target;
  int m_Folder = -1;       // the target's folder, open from Open to the end of the write
  bool m_FolderSyncable = false;  // opened to be read, so that it can be synced
  int m_Lock = -1;         // the temporary file, locked while it has its name
  std::string m_Leaf;      // the target's name in it
  std::string m_TempLeaf;  // empty for a file held without a name (see CHeldCommit)
  std::FILE* m_File = nullptr;
  bool m_AskDefault = true;  // whether the default guard is asked (see CWriteGuardNone)
};

// A file written through the writer above by someone else (a drawing writing
// its PostScript as it draws) that may replace its target only once the
// holder has made its last checks. While a target is held, a writer opened
// for it checks the target with the guards that live (the default guard is
// asked as the holder puts the file in place) but writes into a file without
// a name (made beside the target and removed from its folder at once), which no
// removal of any folder can take away and which goes with the process,
// however it ends; that writer's Commit keeps the bytes here instead of
// renaming. Commit then writes them in place through a writer of its own;
// bytes never committed go with this object. A writer is held when it is
// given the name given here, or a name that reaches the file this name
// reached when the hold began: a link made meanwhile does not free it.
class CHeldCommit {
 public:
  explicit CHeldCommit(const std::filesystem::path& target);
  ~CHeldCommit();
  CHeldCommit(const CHeldCommit&) = delete;
  CHeldCommit& operator=(const CHeldCommit&) = delete;

  // Whether a writer committed the whole file and it waits here.
  bool Ready() const;
  // Writes the bytes kept onto the target (its permissions kept, a link
  // followed, as every write), as CAtomicFileWriter::Commit says; failed
  // with ENOENT when no file waits.
  CWriteOutcome Commit();

 private:
  std::filesystem::path m_Name;
  std::filesystem::path m_Target;
};

// A folder a run writes many files into, opened once as it begins: while it
// is held, every writer given a name in it (the folder part of the name
// written as here, "." steps and doubled slashes aside) makes its file in the
// folder opened here, whatever the folder's name has become since (moved,
// swapped for a link), so that the files of one run never split across two
// folders. Such a name that is a symbolic link in the folder held is
// followed as the name given reaches it, as any link is. Hold one folder
// name at a time. A folder the user may write and search but not list is
// held as a place only: its files are written, the folder not synced.
class CHeldFolder {
 public:
  // Opens the folder, its links followed.
  explicit CHeldFolder(const std::filesystem::path& folder);
  ~CHeldFolder();
  CHeldFolder(const CHeldFolder&) = delete;
  CHeldFolder& operator=(const CHeldFolder&) = delete;

  // 0, or the system's error number of opening the folder (nothing is held).
  int Error() const { return m_Error; }
  // Whether the name given still reaches the folder held.
  bool StillNamed() const;
  // Where the folder held is now, as the system tells it; empty when it
  // cannot be told (or the folder was removed).
  std::string WhereNow() const;

 private:
  std::filesystem::path m_Name;
  int m_Fd = -1;
  int m_Error = 0;
};

// The file a name stands for: a chain of symbolic links followed to its end
// (at most 40 of them), also when that names a file yet to be made.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// The file a name stands for, found once, so that many names are compared
// without asking the system again. A name of an existing file is its device
// and inode, with the time the file was made where the file system keeps one
// (statx's birth time): a file made after another was removed may be given
// its inode, never its birth time as well, so the two are never taken for one
// file. A name of a file yet to be made is the file reached through its
// links (one that names a file yet to be made included), "..", "." and
// doubled slashes: the device and inode of that file when it exists (a
// missing folder and ".." may lead back to one), else the path reached. A
// name that cannot be resolved, or an empty one, is the same as no other.
// Two keys of one device and inode of which one has no birth time (a file
// system that keeps none) stand for one file.
class CFileKey {
 public:
  CFileKey() = default;
  explicit CFileKey(const std::filesystem::path& name);
  // The file of this device and inode, as the system gave them, made at
  // `birth` (nanoseconds since the epoch; 0 where it is not known).
  static CFileKey OfFile(unsigned long long device, unsigned long long inode, long long birth = 0);
  // The file statx described: its own device and inode and, where the file
  // system keeps it, its birth time, as every check of a name sees them. A
  // folder's device never stands for its files': on an overlay a file may
  // report another device than its folder.
  static CFileKey OfStatx(const struct statx& st);
  // The file open under the descriptor; unknown when it cannot be examined.
  static CFileKey OfDescriptor(int fd);
  // The file `leaf` names in the folder open under `folder`, its link
  // followed or not (`flags`, AT_SYMLINK_NOFOLLOW or 0); `st` is set to its
  // status. Unknown when the name holds nothing.
  static CFileKey InFolder(int folder, const char* leaf, int flags, struct stat& st);
  // The file the name stands for, as the constructor keys it, from the text
  // itself: no path object is made of a name that stands for a file.
  static CFileKey OfName(const char* name);

  bool IsKnown() const { return m_Kind != Kind::Unknown; }
  // Whether the name stood for a file that existed when the key was made.
  bool NamesExistingFile() const { return m_Kind == Kind::Inode; }
  // Whether the file system told when the file was made.
  bool HasBirthTime() const { return m_Birth != 0; }
  // Whether both are known and stand for one file.
  bool SameAs(const CFileKey& other) const { return IsKnown() && *this == other; }
  bool operator==(const CFileKey& other) const;

  // Of the device and inode alone: keys of one file hash alike, with or
  // without a birth time.
  struct Hash {
    std::size_t operator()(const CFileKey& key) const;
  };

 private:
  enum class Kind { Unknown, Inode, Path };
  Kind m_Kind = Kind::Unknown;
  unsigned long long m_Device = 0;
  unsigned long long m_Inode = 0;
  long long m_Birth = 0;
  std::string m_Path;
};

// Names of files, each resolved as it is added: finding the one a name
// stands for is then one look-up, however many there are.
class CFileKeySet {
 public:
  // A name added before is not added again.
  void Add(const std::string& name);
  // The same, the file the name stands for already known.
  void Add(const std::string& name, const CFileKey& key);
  // The first name added that stands for the file of `key`; null when none.
  const std::string* Find(const CFileKey& key) const;
  // In the order added.
  const std::vector<std::string>& Names() const { return m_Names; }

 private:
  std::vector<std::string> m_Names;
  std::unordered_set<std::string> m_Added;
  std::unordered_map<CFileKey, std::size_t, CFileKey::Hash> m_First;
};

// Keeps the writers of the process off files that must not be written (the
// files a run's pictures read as they are drawn), whatever their names have
// become since they were checked: while a guard lives, every writer asks it
// (and the default guard, see SetDefault, unless told None)
// about the file it is about to write, given the name the writer was given
// and the file that name reaches once its links are followed, as the writer
// opens the file and again just before it puts it in place. A file the guard
// gives a reason for is refused with kWriteRefused and nothing is written;
// WriteFailureReason then gives that reason. The check may be asked from any
// thread, one writer at a time.
class CWriteGuard {
 public:
  // Why the file must not be written; empty when it may be.
  using Check = std::function<std::string(const std::filesystem::path& name, const CFileKey& file)>;
  explicit CWriteGuard(Check check);
  ~CWriteGuard();
  CWriteGuard(const CWriteGuard&) = delete;
  CWriteGuard& operator=(const CWriteGuard&) = delete;

  // The reason of the first write this guard refused; empty while none was.
  std::string Refusal() const;

  using None = CWriteGuardNone;
  // The guard of the process, asked by every writer not told None after the
  // guards that live (a guard made for one save has its say first): set once
  // by each front end to keep every save off the files its pictures read,
  // however it came to be written. An empty check: none.
  static void SetDefault(Check check);

  // Why a guard of the process refuses the file the name reaches (`target`,
  // its links followed); empty when none does. Called by the writers;
  // `askDefault` false leaves the default guard out.
  static std::string Refuses(const std::filesystem::path& name, const std::filesystem::path& target,
                             bool askDefault = true);
  // The same, the file already resolved.
  static std::string Refuses(const std::filesystem::path& name, const std::filesystem::path& target,
                             const CFileKey& file, bool askDefault = true);

 private:
  Check m_Check;
  mutable std::mutex m_Mutex;
  std::string m_Refusal;
};

// The error number of a write a CWriteGuard refused: no number of the
// system's.
constexpr int kWriteRefused = 100000;

// What is said of a file Commit put in place though its folder could not be
// synced: "NAME is written, but its folder could not be synced (it may not
// outlast a power loss)", then `beforeReason` and the system's reason for
// the sync (`syncError`, as CWriteOutcome::SyncError gives it).
std::string WrittenNotSyncedText(const std::string& name, int syncError, const char* beforeReason = ":\n");
// The words of that text after the name, by which it is known.
extern const char kWrittenNotSynced[];

// Whether two names stand for one file, as their keys tell.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes the bytes as the whole file, as Commit says (an Open that failed
// is a failure with its error number).
CWriteOutcome WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);
// The same, the default guard not asked (see CWriteGuardNone).
CWriteOutcome WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                                  CWriteGuardNone unchecked);

// Why a file the user keeps could not be written, in words a person reads:
// the reason a guard gave for a write it refused (kWriteRefused, the last
// one refused on this thread), else the system's error number for that step
// (a full disk, a write-protected one, "Not a directory"). The file and its
// folder are looked at only where the number leaves open what it was about:
// a permission refused (a read-only file, a folder not writable), a name not
// found (a missing folder), a target that is not a regular file ("it is a
// named pipe, not a regular file"). systemError may be 0 when it is not
// known; the text is then empty unless the file or its folder tells the
// reason.
std::string WriteFailureReason(const std::filesystem::path& path, int systemError);

// The one message of a write that failed: "Cannot write NAME:\nREASON", the
// reason as WriteFailureReason gives it ("it could not be written" when the
// system gave none).
std::string CannotWriteText(const std::filesystem::path& path, int systemError);
// The same for the outcome of a write: for a file in place whose folder
// could not be synced, WrittenNotSyncedText; empty for a file written.
std::string CannotWriteText(const std::filesystem::path& path, const CWriteOutcome& outcome);

// Tests only: the next Commit fails as if the system had answered with this
// error number (ENOSPC, EROFS, EACCES, EIO...) while writing.
namespace AtomicFileTestHooks {
void FailNextCommit(int systemError);
// How many names have been resolved to a CFileKey so far.
unsigned long long NamesResolved();
// The commit of the first file whose name contains `text`, and of every file
// after it, fails as on a full disk (ENOSPC); empty: the disk never fills.
void FillDiskAt(const std::string& text);
// The next sync of `which` ("file": the temporary file, before the rename;
// "folder": its folder, after it) of a file whose name contains `text` (any
// file when empty) fails as if the system had answered with this error
// number; an error number of 0 ends that.
void FailNextSync(const std::string& which, const std::string& text, int systemError);
// Called at each step of every write, with its name: "resolved" (the links
// of the name followed), "folder opened", "temporary file made", "written"
// (the bytes on the disk), "checked" (just before the rename; again when a
// file came onto the name meanwhile), "folder synced" (after the rename).
// Empty: none.
void SetStepHook(std::function<void(const char* step)> hook);
// Whether every file but a folder is known by another device than the one
// the system gives, as on an overlay whose files report the device of the
// layer they lie on while their folders report the overlay's.
void PutFilesOnAnotherDevice(bool other);
// Whether every file but a folder is known by one inode number, as when each
// new file takes the inode of one removed just before (ext4 does so).
void ReuseInodes(bool reuse);
// Whether files are known without their birth time, as on a file system
// that keeps none.
void HideBirthTimes(bool hide);
}
