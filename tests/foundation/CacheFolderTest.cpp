#include "foundation/CacheFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A process id that no process has: a child that has ended and been reaped.
long DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<long>(child);
}

// A cache folder as a program makes it, with its lock file.
fs::path PlantFolder(const fs::path& parent, const std::string& name) {
  fs::create_directories(parent / name);
  WriteFileBytes(parent / name / kCacheFolderLockName, "");
  WriteFileBytes(parent / name / ("TT-0000_0000-1-8-8-1-1-1-tester.TMP"), "picture");
  return parent / name;
}

// The lock of a folder, held as another program holds it: a lock taken
// through a file opened apart is refused to every other opening, in this
// process too.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& folder)
      : m_Fd(::open((folder / kCacheFolderLockName).c_str(), O_RDWR | O_CLOEXEC)) {
    EXPECT_EQ(::flock(m_Fd, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(m_Fd); }

 private:
  int m_Fd;
};

}  // namespace

// Each program gets a new folder under its prefix and process id, with its
// lock held until it removes the folder; nothing of the making is left.
TEST(CacheFolder, EachProgramGetsAFolderOfItsOwnHeldUntilRemoved) {
  TempDir temp;
  CCacheFolder desktop, cli;
  int error = 0;
  ASSERT_TRUE(desktop.Make(temp.Path(), "TT", error)) << error;
  ASSERT_TRUE(cli.Make(temp.Path(), "Cli", error)) << error;
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(desktop.Path().parent_path(), temp.Path());
  EXPECT_EQ(desktop.Path().filename().string().rfind("TT" + pid + "-", 0), 0u) << desktop.Path();
  EXPECT_EQ(cli.Path().filename().string().rfind("Cli" + pid + "-", 0), 0u) << cli.Path();
  EXPECT_EQ(desktop.Path().filename().string().size(), 2 + pid.size() + 7);
  EXPECT_EQ(Listing(desktop.Path()), std::vector<std::string>{kCacheFolderLockName});
  EXPECT_TRUE(IsCacheFolderHeld(desktop.Path()));
  EXPECT_TRUE(IsCacheFolderHeld(cli.Path()));
  EXPECT_EQ(Listing(temp.Path()).size(), 2u) << "no staging folder is left";

  // A sweep, as another program's start makes it, leaves both.
  SweepCacheFolders(temp.Path(), {"-tester.TMP", true});
  EXPECT_TRUE(fs::is_directory(desktop.Path()));
  EXPECT_TRUE(fs::is_directory(cli.Path()));

  const fs::path made = desktop.Path();
  WriteFileBytes(made / "TT-0000_0000-1-8-8-1-1-1-tester.TMP", "picture");
  desktop.Remove();
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(desktop.Path().empty());
  // A second folder of the same program is another one.
  ASSERT_TRUE(desktop.Make(temp.Path(), "TT", error));
  EXPECT_NE(desktop.Path(), made);

  CCacheFolder nowhere;
  EXPECT_FALSE(nowhere.Make(temp / "missing", "TT", error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(nowhere.IsMade());
}

// The lock decides what a sweep removes, not the process id in the name: a
// program in another process-id namespace, or on another host, may have any
// id here, this process's own included.
TEST(CacheFolder, TheSweepRemovesOnlyFoldersWhoseLockItCanTake) {
  TempDir temp;
  const fs::path& t = temp.Path();
  const std::string dead = std::to_string(DeadPid());
  const std::string own = std::to_string(::getpid());
  const std::string live = std::to_string(::getppid());
  const std::string user = "-tester.TMP";

  // Held: kept whatever the id says.
  const std::vector<std::string> held = {"Cli" + dead + "-a1B2c3", "Cli" + own + "-b1B2c3", "TT1-c1B2c3",
                                         ".new-TT" + dead + "-d1B2c3"};
  // Free: removed whatever the id says.
  const std::vector<std::string> free = {"Cli" + live + "-e1B2c3", "TT" + own + "-f1B2c3", "TT" + dead + "-g1B2c3",
                                         ".new-Cli" + live + "-h1B2c3"};
  std::vector<std::unique_ptr<HeldLock>> locks;
  for (const std::string& name : held) locks.push_back(std::make_unique<HeldLock>(PlantFolder(t, name)));
  for (const std::string& name : free) PlantFolder(t, name);

  // Without a lock file: an older version's run, known only by its id (gone,
  // or this process's own), or a folder still being made.
  for (const std::string& name : std::vector<std::string>{"Cli" + dead + "-i1B2c3", "Cli" + own + "-j1B2c3", "Cli" + live + "-k1B2c3",
                                  ".new-Cli" + dead + "-l1B2c3"})
    fs::create_directories(t / name / "x");
  // Loose files of older versions, and what is no program's cache.
  for (const std::string& name : std::vector<std::string>{"Cli" + dead + "-0000_0000-1-8-8-1-1-1" + user, "Cli" + live + "-0000_0000-1-8-8-1-1-1" + user,
        "TT-0000_0000-1-8-8-1-1-1" + user, "TT-0000_0000-1-8-8-1-1-1-other.TMP", "TeskLog(tester).Txt"})
    WriteFileBytes(t / name, "x");
  fs::create_directories(t / ("Cli" + dead + "-notSixLetters"));
  fs::create_symlink(t / held[0], t / ("Cli" + dead + "-m1B2c3"));

  const std::vector<std::string> before = Listing(t);
  SweepCacheFolders(t, {});
  std::vector<std::string> expected = before;
  const auto gone = [&](const std::string& name) {
    expected.erase(std::remove(expected.begin(), expected.end(), name), expected.end());
  };
  for (const std::string& name : free) gone(name);
  gone("Cli" + dead + "-i1B2c3");
  gone("Cli" + own + "-j1B2c3");
  EXPECT_EQ(Listing(t), expected) << "no loose file goes without its user's file end";

  SweepCacheFolders(t, {user, false});
  gone("Cli" + dead + "-0000_0000-1-8-8-1-1-1" + user);
  EXPECT_EQ(Listing(t), expected) << "a command line leaves the desktop program's files";

  SweepCacheFolders(t, {user, true});
  gone("TT-0000_0000-1-8-8-1-1-1" + user);
  EXPECT_EQ(Listing(t), expected);
  for (const std::string& name : held) EXPECT_TRUE(IsCacheFolderHeld(t / name)) << name;

  // Let go, as when those programs end: the next sweep removes them.
  locks.clear();
  SweepCacheFolders(t, {});
  for (const std::string& name : held) EXPECT_FALSE(fs::exists(t / name)) << name;
}

// The system lets a lock go when its process ends, however it ends: a folder
// of a killed program goes at the next sweep.
TEST(CacheFolder, AFolderGoesOnceItsProgramHasEnded) {
  TempDir temp;
  const fs::path folder = PlantFolder(temp.Path(), "Cli1-a1B2c3");
  const std::string lockFile = (folder / kCacheFolderLockName).string();
  int ready[2], end[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(end), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only calls that are safe in the child of a program with threads.
    const int fd = ::open(lockFile.c_str(), O_RDWR);
    const char c = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    char ignored = 0;
    (void)!::read(end[0], &ignored, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(end[0]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  SweepCacheFolders(temp.Path(), {});
  EXPECT_TRUE(fs::is_directory(folder)) << "the folder of a running program";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(end[1]);
  SweepCacheFolders(temp.Path(), {});
  EXPECT_FALSE(fs::exists(folder));
}

namespace {

// Stands in for a file system whose locks fail with one error number while
// it lives.
class FailingLocks {
 public:
  explicit FailingLocks(int error) : m_Previous(SetCacheLockCall(&Fail)) { s_Error = error; }
  ~FailingLocks() { SetCacheLockCall(m_Previous); }

 private:
  static int Fail(int, int) {
    errno = s_Error;
    return -1;
  }
  static inline int s_Error = 0;
  CacheLockCall m_Previous;
};

// Sets the folder's time back past the age of any making of a folder.
void Age(const fs::path& folder) {
  fs::last_write_time(folder, fs::last_write_time(folder) - kStagingFolderBound - std::chrono::minutes(1));
}

}  // namespace

// Where the file system gives no locks (an NFS home whose lock daemon does not
// answer, some FUSE file systems), the folder is made all the same and used
// unlocked; no staging folder stays. A sweep there cannot tell a running
// program's folder from a leftover and leaves it, but a staging folder past
// the age of any making goes.
TEST(CacheFolder, WithoutLocksTheFolderIsMadeUnlockedAndTheSweepLeavesWhatItCannotTell) {
  for (const int lockError : {ENOLCK, EINVAL, ENOSYS}) {
    SCOPED_TRACE(lockError);
    TempDir temp;
    const fs::path& t = temp.Path();
    PlantFolder(t, "Cli1-a1B2c3");
    PlantFolder(t, ".new-Cli1-b1B2c3");
    PlantFolder(t, ".new-Cli1-c1B2c3");
    Age(t / ".new-Cli1-c1B2c3");
    const FailingLocks noLocks(lockError);

    SweepCacheFolders(t, {});
    EXPECT_EQ(Listing(t), (std::vector<std::string>{".new-Cli1-b1B2c3", "Cli1-a1B2c3"}));

    CCacheFolder folder;
    int error = 0;
    ASSERT_TRUE(folder.Make(t, "Cli", error)) << std::strerror(error);
    EXPECT_FALSE(folder.IsLocked(error));
    EXPECT_EQ(error, lockError);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{kCacheFolderLockName});
    EXPECT_EQ(Listing(t).size(), 3u) << "no staging folder is left";
    SweepCacheFolders(t, {});
    EXPECT_TRUE(fs::is_directory(folder.Path()));
    const fs::path made = folder.Path();
    folder.Remove();
    EXPECT_FALSE(fs::exists(made));
  }
}

// Where every lock is refused as held, no folder can be had: that is the
// reason given, and none of the tries leaves its staging folder.
TEST(CacheFolder, AFolderThatCannotBeHadSaysWhyAndLeavesNothing) {
  TempDir temp;
  const FailingLocks allHeld(EWOULDBLOCK);
  CCacheFolder folder;
  int error = 0;
  EXPECT_FALSE(folder.Make(temp.Path(), "TT", error));
  EXPECT_EQ(error, EWOULDBLOCK);
  EXPECT_FALSE(folder.IsMade());
  EXPECT_TRUE(Listing(temp.Path()).empty());
}

// A staging folder without its lock file: a folder being made, or left by a
// kill between making and locking once older than any making takes.
TEST(CacheFolder, AStagingFolderWithoutALockGoesOnceOlderThanAnyMaking) {
  TempDir temp;
  const fs::path& t = temp.Path();
  const std::string dead = std::to_string(DeadPid());
  for (const std::string& name : {".new-Cli" + dead + "-a1B2c3", ".new-TT" + dead + "-b1B2c3"})
    fs::create_directories(t / name);
  Age(t / (".new-TT" + dead + "-b1B2c3"));
  SweepCacheFolders(t, {});
  EXPECT_EQ(Listing(t), std::vector<std::string>{".new-Cli" + dead + "-a1B2c3"});
}

// A folder removed while its program runs is made again at the next picture,
// under its name where that is free, with its lock held again.
TEST(CacheFolder, AFolderThatHasGoneIsMadeAgainAndLockedAgain) {
  TempDir temp;
  const fs::path parent = temp / "Temp";
  fs::create_directories(parent);
  CCacheFolder folder;
  int error = 0;
  bool remade = true;
  EXPECT_FALSE(folder.Keep(remade, error)) << "none made yet";
  ASSERT_TRUE(folder.Make(parent, "TT", error));
  const fs::path made = folder.Path();
  EXPECT_TRUE(folder.Keep(remade, error));
  EXPECT_FALSE(remade);

  // The folder removed, then Temp with it: the same folder again.
  for (const fs::path& removed : {made, parent}) {
    fs::remove_all(removed);
    ASSERT_TRUE(folder.Keep(remade, error)) << std::strerror(error);
    EXPECT_TRUE(remade);
    EXPECT_EQ(folder.Path(), made);
    EXPECT_TRUE(IsCacheFolderHeld(made));
    EXPECT_EQ(Listing(parent), std::vector<std::string>{made.filename().string()});
  }

  // Only its lock file removed: the name is taken, so a new folder; the old
  // one, without a lock file, goes at a sweep once this process has ended.
  fs::remove(made / kCacheFolderLockName);
  ASSERT_TRUE(folder.Keep(remade, error));
  EXPECT_TRUE(remade);
  EXPECT_NE(folder.Path(), made);
  EXPECT_TRUE(IsCacheFolderHeld(folder.Path()));
  EXPECT_EQ(Listing(parent).size(), 2u);

  // Where it cannot be made again, it is let go.
  fs::remove_all(parent);
  WriteFileBytes(parent, "a file where Temp was");
  EXPECT_FALSE(folder.Keep(remade, error));
  EXPECT_FALSE(folder.IsMade());
  EXPECT_TRUE(folder.Path().empty());
}
