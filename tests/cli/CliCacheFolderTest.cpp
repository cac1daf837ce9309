// Each run keeps its cache in a folder of its own that it holds locked while
// it runs: another program's start removes a folder only when it can take
// the folder's lock, whatever process id the folder's name carries.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "foundation/CacheFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Picture(const std::string& out) {
  return {"render", "--layout", "Single Line", "--interp", "standard", "--scheme", "2", "--seed", "7",
          "--size",  "64",       "--aa",          "2",        "--repeats", "3x3",       "-o",     out};
}

fs::path TempOf(const CliSandbox& box) { return box / "data" / "Halvek Software" / "Zembrax9" / "Temp"; }

std::vector<std::string> Folders(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A cache folder whose lock this test holds, as a run in another process-id
// namespace or on another host would.
class ForeignRunFolder {
 public:
  ForeignRunFolder(const fs::path& temp, const std::string& name) : m_Path(temp / name) {
    fs::create_directories(m_Path);
    m_Fd = ::open((m_Path / kCacheFolderLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(::flock(m_Fd, LOCK_EX | LOCK_NB), 0);
  }
  ~ForeignRunFolder() { ::close(m_Fd); }

 private:
  fs::path m_Path;
  int m_Fd = -1;
};

// A second sandbox on the first one's data folder: its own output files.
void ShareDataFolder(CliSandbox& box, const CliSandbox& with) {
  box.AddEnv("XDG_DATA_HOME=" + (with / "data").string());
  box.AddEnv("XDG_CONFIG_HOME=" + (with / "config").string());
}

const char* const kUnshare[] = {"/usr/bin/unshare", "/bin/unshare"};

// The unshare program when it can start a program in a process-id namespace
// of its own here; empty otherwise.
std::string UsableUnshare() {
  for (const char* path : kUnshare) {
    if (::access(path, X_OK) != 0) continue;
    const std::string probe = std::string(path) + " --pid --fork --map-root-user true >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return path;
  }
  return {};
}

}  // namespace

// Folders whose name says their process is gone, or is the next run's own,
// but whose lock a running program holds, are kept; a folder whose lock is
// free goes, though its name names a running process.
TEST(CliCacheFolder, TheLockNotTheProcessIdDecidesWhatTheNextRunRemoves) {
  CliSandbox box;
  const fs::path temp = TempOf(box);
  fs::create_directories(temp);
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(gone, &status, 0), gone);

  std::vector<std::unique_ptr<ForeignRunFolder>> held;
  std::vector<std::string> kept = {"Cli" + std::to_string(gone) + "-a1B2c3", "TT" + std::to_string(gone) + "-b1B2c3"};
  const std::string freed = "Cli" + std::to_string(::getpid()) + "-c1B2c3";
  for (const std::string& name : kept) held.push_back(std::make_unique<ForeignRunFolder>(temp, name));
  { const ForeignRunFolder ended(temp, freed); }

  CliResult r = box.RunAfter(Picture((box / "out.png").string()), [&](pid_t pid) {
    kept.push_back("Cli" + std::to_string(pid) + "-d1B2c3");
    held.push_back(std::make_unique<ForeignRunFolder>(temp, kept.back()));
  });
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(box / "out.png"));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Folders(temp), kept);

  // Once those programs have ended, the next run removes their folders.
  held.clear();
  r = box.Run(Picture((box / "again.png").string()));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Folders(temp).empty());
}

// Two runs, each in a process-id namespace of its own (containers sharing a
// home folder): both are process 1 there. The second starts and ends while
// the first draws, and the first still writes its picture.
TEST(CliCacheFolder, ARunInAnotherPidNamespaceKeepsItsFolderWhileAnotherStarts) {
  const std::string unshare = UsableUnshare();
  if (unshare.empty()) GTEST_SKIP() << "unshare cannot start a program in a process-id namespace of its own here";
  const std::vector<std::string> launcher = {unshare, "--pid", "--fork", "--map-root-user"};
  CliSandbox first;
  first.SetLauncher(launcher);
  CliSandbox second;
  second.SetLauncher(launcher);
  ShareDataFolder(second, first);
  const fs::path temp = TempOf(first);

  std::vector<std::string> whileHeld;
  CliResult secondRun;
  bool held = false;
  const CliResult firstRun = first.RunHeld(Picture((first / "first.eps").string()), "...",
                                           [&](pid_t) {
                                             whileHeld = Folders(temp);
                                             secondRun = second.Run(Picture((second / "second.png").string()));
                                           },
                                           held);
  ASSERT_TRUE(held);
  ASSERT_EQ(whileHeld.size(), 1u);
  EXPECT_EQ(whileHeld[0].rfind("Cli1-", 0), 0u) << whileHeld[0];
  EXPECT_EQ(secondRun.exitCode, 0) << secondRun.err;
  EXPECT_TRUE(fs::exists(second / "second.png"));
  EXPECT_EQ(firstRun.exitCode, 0) << firstRun.err;
  EXPECT_TRUE(fs::exists(first / "first.eps"));
  EXPECT_TRUE(Folders(temp).empty());
}

// Where the file system gives no locks (an NFS home whose lock daemon does not
// answer, some FUSE file systems), a run still draws: its folder is made and
// used unlocked, and nothing of the making stays, in Temp nor in the system's
// temporary folder. The start leaves another run's folder it cannot tell
// from a leftover, and removes a staging folder older than any making.
TEST(CliCacheFolder, ARunDrawsWhereTheFileSystemGivesNoLocks) {
  for (const int lockError : {ENOLCK, EINVAL, ENOSYS}) {
    SCOPED_TRACE(lockError);
    CliSandbox box;
    const fs::path temp = TempOf(box);
    const fs::path tmp = box / "tmp";
    fs::create_directories(tmp);
    box.AddEnv("TMPDIR=" + tmp.string());
    box.AddEnv("ZX_CLI_TEST_LOCK_ERROR=" + std::to_string(lockError));
    const std::vector<std::string> kept = {"Cli1-a1B2c3"};
    { const ForeignRunFolder other(temp, kept[0]); }
    { const ForeignRunFolder killed(temp, ".new-Cli1-b1B2c3"); }
    const fs::path old = temp / ".new-Cli1-b1B2c3";
    fs::last_write_time(old, fs::last_write_time(old) - kStagingFolderBound - std::chrono::minutes(1));

    std::vector<std::string> whileHeld;
    bool held = false;
    const CliResult r = box.RunHeld(Picture((box / "out.png").string()), "...",
                                    [&](pid_t) { whileHeld = Folders(temp); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: wrote " + (box / "out.png").string() + " (64x64)\n") << "no note";
    EXPECT_TRUE(fs::exists(box / "out.png"));
    ASSERT_EQ(whileHeld.size(), 2u) << "its own folder, under its final name";
    EXPECT_EQ(whileHeld[0], kept[0]);
    EXPECT_EQ(whileHeld[1].rfind("Cli", 0), 0u) << whileHeld[1];
    EXPECT_EQ(Folders(temp), kept);
    EXPECT_TRUE(Folders(tmp).empty());
  }
}

// The run's cache folder removed while it draws (by a person, or a cleaner of
// temporary files): the run makes it again for the picture's cache file, says
// nothing of it, writes its pictures, and removes the folder at its end.
TEST(CliCacheFolder, AFolderRemovedWhileTheRunDrawsIsMadeAgain) {
  CliSandbox box;
  const fs::path temp = TempOf(box);
  const fs::path out = box / "w";
  std::vector<std::string> removed;
  bool held = false;
  const CliResult r = box.RunHeld({"wizard", "--seed", "5", "--count", "2", "-o", out.string()}, "...",
                                  [&](pid_t) {
                                    removed = Folders(temp);
                                    for (const std::string& name : removed) fs::remove_all(temp / name);
                                  },
                                  held);
  EXPECT_TRUE(held);
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "zembrax-cli: made the folder " + out.string() +
                       "\nzembrax-cli: wrote 2 pictures, each with its image preset, into " + out.string() + "\n")
      << "no note";
  EXPECT_TRUE(Folders(temp).empty());
}

// Every kind of output is written whatever becomes of the run's cache folder
// while it draws: PostScript, drawn as the picture is, never depends on it.
TEST(CliCacheFolder, EveryOutputIsWrittenWhenTheFolderIsRemovedWhileTheRunDraws) {
  for (const char* name : {"out.eps", "out.ps", "out.png", "out.bmp"}) {
    SCOPED_TRACE(name);
    CliSandbox box;
    const fs::path temp = TempOf(box);
    const fs::path out = box / name;
    bool held = false;
    const CliResult r = box.RunHeld(Picture(out.string()), "...",
                                    [&](pid_t) {
                                      for (const std::string& folder : Folders(temp)) fs::remove_all(temp / folder);
                                    },
                                    held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A picture says its size; PostScript, one tile on a page, none.
    const bool postScript = out.extension() == ".eps" || out.extension() == ".ps";
    EXPECT_EQ(r.err, "zembrax-cli: wrote " + out.string() + (postScript ? "" : " (64x64)") + "\n");
    EXPECT_TRUE(fs::is_regular_file(out) && !fs::is_empty(out));
    EXPECT_TRUE(Folders(temp).empty());
  }
}
