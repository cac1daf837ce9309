// The cache folder of a running program, and the sweep of what programs that
// have ended left in the data folder's Temp.
//
// Every running program, the desktop program and each command-line run, keeps
// its picture cache in a folder of its own in Temp,
//
//   <prefix><pid>-XXXXXX      ("TT12345-a1B2c3" for the desktop program,
//                              "Cli6789-q1W2e3" for a command-line run)
//
// and holds an exclusive advisory lock (flock) on the file ".lock" in it for
// its whole life. The system lets the lock go when the process ends, however
// it ends, and a lock is seen by every process that opens the file, in any
// process-id namespace and, over a network file system, on any host. So the
// lock, not the process id in the name, tells the folder of a live program
// from a leftover: the process id only helps a person read the folder.
//
// A folder is made under a staging name (".new-" before the final name),
// locked there and then renamed: a folder under its final name holds a locked
// ".lock" from its first moment, and a sweep never removes a folder that is
// being made. A staging folder that has no lock a sweep can take (a kill came
// between making and locking it) goes once it is older than any making takes.
//
// Where the file system has no locks to give (flock fails with ENOLCK, EINVAL
// or ENOSYS: an NFS home whose lock daemon does not answer, some FUSE file
// systems), the folder is made all the same and used unlocked for the run; a
// sweep cannot tell such a folder's program from a leftover and leaves it
// alone.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

// The name of the lock file in a cache folder.
inline constexpr const char* kCacheFolderLockName = ".lock";

class CCacheFolder {
 public:
  CCacheFolder() = default;
  // Removes the folder (see Remove).
  ~CCacheFolder();
  CCacheFolder(const CCacheFolder&) = delete;
  CCacheFolder& operator=(const CCacheFolder&) = delete;

  // Makes a new, empty folder "<prefix><pid>-XXXXXX" in `parent` and takes
  // its lock (a folder already made is removed first). `prefix` is ASCII
  // letters. False with the system's error number when no folder can be had.
  bool Make(const std::filesystem::path& parent, const std::string& prefix, int& systemError);
  // The folder; empty before Make and after Remove.
  std::filesystem::path Path() const;
  bool IsMade() const;
  // Whether the folder's lock is held; false for a folder used unlocked, with
  // the system's error number of the refused lock in `systemError`.
  bool IsLocked(int& systemError) const;
  // Keeps the folder while the program runs: when it has gone (a person or a
  // cleaner removed it, or its lock file), it is made again, under the same
  // name where that is free and under a new one otherwise, and its lock taken
  // again. `remade` tells whether that happened. False, with the folder let
  // go, when none can be made again; false at once when none was made.
  bool Keep(bool& remade, int& systemError);
  // Removes the folder with everything in it and lets go of the lock.
  void Remove();

 private:
  enum class Attempt { Made, Again, Failed };
  Attempt MakeOnce(const std::filesystem::path& parent, const std::string& name, bool exactName, int& systemError);
  bool MakeNew(const std::filesystem::path& parent, int& systemError);
  void RemoveHeld();

  mutable std::mutex m_Mutex;
  std::filesystem::path m_Path;
  std::string m_Prefix;
  int m_LockFd = -1;
  int m_LockError = 0;  // why the lock was refused; 0 when it is held
};

// What the sweep of Temp removes besides the folders of programs that ended.
struct CacheSweepOptions {
  // The end of this user's cache file names ("-<user>.TMP"). Older versions
  // wrote their cache files loose into Temp: a command-line run's
  // "Cli<pid>-NNNN_...<end>" goes when no process of that id is running
  // here (all that can be known of an older version's run); empty: no loose
  // file is removed.
  std::string userFileEnd;
  // The desktop program's own older loose files "TT-NNNN_...<end>" go too:
  // only the desktop program removes them, at its start and exit.
  bool desktopFiles = false;
};

// Removes from `temp` the cache folders of this user whose lock can be taken
// (each taken, removed and let go), and the staging folders likewise; a
// staging folder whose lock cannot be taken or that has none goes once it is
// older than kStagingFolderBound. A folder whose lock the file system cannot
// give stays. A folder without a lock file was made by an older version, which
// named it after its process: it goes when no process of that id is running
// here, or the id is this process's own (this process's folder is made after
// the sweep). Nothing else in `temp` is touched but the loose files named in
// `options`.
void SweepCacheFolders(const std::filesystem::path& temp, const CacheSweepOptions& options = {});

// The age past which a staging folder is a leftover: making and locking a
// folder takes a moment, and the bound is generous for file systems whose
// clocks differ a little between hosts.
inline constexpr std::filesystem::file_time_type::duration kStagingFolderBound = std::chrono::minutes(10);

// Whether some process holds the lock of the cache folder (false for a folder
// without a lock file): for tests and diagnostics.
bool IsCacheFolderHeld(const std::filesystem::path& folder);

// The call that takes and tries the folders' locks: flock(2), unless a test
// stands in for a file system without locks with a call that fails. Null
// restores flock; returns the call it replaces.
using CacheLockCall = int (*)(int fd, int operation);
CacheLockCall SetCacheLockCall(CacheLockCall call);
