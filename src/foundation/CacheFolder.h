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
// being made.
#pragma once

#include <filesystem>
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
  // letters. False with the system's error number when it cannot be had.
  bool Make(const std::filesystem::path& parent, const std::string& prefix, int& systemError);
  // The folder; empty before Make and after Remove.
  const std::filesystem::path& Path() const { return m_Path; }
  bool IsMade() const { return m_LockFd >= 0; }
  // Removes the folder with everything in it and lets go of the lock.
  void Remove();

 private:
  std::filesystem::path m_Path;
  int m_LockFd = -1;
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
// (each taken, removed and let go), and the staging folders likewise. A
// folder without a lock file was made by an older version, which named it
// after its process: it goes when no process of that id is running here, or
// the id is this process's own (this process's folder is made after the
// sweep). Nothing else in `temp` is touched but the loose files named in
// `options`.
void SweepCacheFolders(const std::filesystem::path& temp, const CacheSweepOptions& options = {});

// Whether some process holds the lock of the cache folder (false for a folder
// without a lock file): for tests and diagnostics.
bool IsCacheFolderHeld(const std::filesystem::path& folder);
