// Runs the built zembrax-cli as a child process in a sandbox of its own: the
// XDG data and config folders and HOME point into a temporary folder, so a
// run never touches the user's settings or data, and settings can be planted.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"

struct CliResult {
  int exitCode = -1;  // 128 + signal when the child was killed
  int signal = 0;     // the signal that ended the child; 0 when it exited
  std::string out;
  std::string err;
};

class CliSandbox {
 public:
  CliSandbox();
  const std::filesystem::path& Dir() const { return m_Temp.Path(); }
  std::filesystem::path operator/(const std::string& name) const { return m_Temp / name; }
  // The settings file the program reads.
  std::filesystem::path SettingsFile() const;
  // Writes one setting as the desktop program stores it.
  void PlantSetting(const std::string& key, const std::string& value) const;
  // Environment entries added for every run (NAME=value); a later entry
  // replaces an earlier one of the same name.
  void AddEnv(const std::string& entry);
  // Takes a name out of the environment of every run (or what AddEnv gave it).
  void UnsetEnv(const std::string& name);
  // A program that every run is started through, with its arguments before
  // the command line's ("unshare", "--pid", ...); the first is a full path.
  void SetLauncher(std::vector<std::string> launcher) { m_Launcher = std::move(launcher); }

  // The Shapes folder of the sandbox's data folder (filled at the first run).
  std::filesystem::path ShapesFolder() const;
  // Puts damaged shape files into each sub-folder of the Shapes folder
  // (LEAVES, PETALS, FLAMES, GEOMETRIC), beside the shipped shapes that the
  // first run adds; see BadShapeFiles. With ZX_TEST_BAD_SHAPES set in the
  // environment every sandbox is made with them.
  void PlantBadShapeFiles() const;

  // How the program's process starts in every later Run and RunHeld: with
  // SIGINT ignored, as a shell starts a background job (or another signal,
  // as nohup ignores SIGHUP); without the
  // capabilities that let root read any file, so that a file without read
  // permission cannot be read (false when they cannot be dropped here).
  void StartWithInterruptIgnored() { StartWithSignalIgnored(SIGINT); }
  void StartWithSignalIgnored(int signal) { m_IgnoredSignals.push_back(signal); }
  bool StartWithoutReadOverride();
  // In a process group of its own, whose id is the process's: a signal sent
  // to the group (as a terminal sends Ctrl+C to its foreground job) reaches
  // the process and its children, never the test.
  void StartInGroupOfItsOwn() { m_bOwnGroup = true; }
  // What the program's stdout is in later Run calls: a file the result
  // reads (the default), the full device (every write fails with ENOSPC),
  // closed, or a pipe no one reads (a write raises SIGPIPE, or fails with
  // EPIPE where SIGPIPE is ignored).
  enum class Stdout { File, Full, Closed, BrokenPipe };
  void StartWithStdout(Stdout out) { m_Stdout = out; }

  CliResult Run(const std::vector<std::string>& args) const;
  // Runs once `beforeStart` has been called with the process id the run will
  // have (the program starts only after it returns): files can be planted
  // under the names that run will use.
  CliResult RunAfter(const std::vector<std::string>& args, const std::function<void(pid_t)>& beforeStart) const;
  // A run in which no file may grow past `bytes` (the system's limit on the
  // size of a file): a write past it fails as it does on a full disk.
  CliResult RunWithFilesUpTo(long bytes, const std::vector<std::string>& args) const;
  // A run whose stderr is a terminal (a pseudo-terminal read by the caller);
  // what the terminal showed is the result's err.
  CliResult RunOnTerminal(const std::vector<std::string>& args) const;

  // Runs held at a known point of the drawing, on a machine of any speed:
  // the drawing stops the first time it sets a status text that contains
  // `holdAt`. RunHeld calls `whileHeld` with the child's process id once the
  // drawing is held and lets it go when that returns; RunOnTerminalHeld lets
  // it go once the terminal has shown `releaseOn`. `wasHeld` tells whether
  // the drawing reached the point at all.
  CliResult RunHeld(const std::vector<std::string>& args, const std::string& holdAt,
                    const std::function<void(pid_t)>& whileHeld, bool& wasHeld) const;
  // The same, held at each point in turn: `whileHeld` is called with the
  // index of the point reached, and `wasHeld` tells whether every one was.
  CliResult RunHeldAt(const std::vector<std::string>& args, const std::vector<std::string>& holdAt,
                      const std::function<void(std::size_t point, pid_t)>& whileHeld, bool& wasHeld) const;
  CliResult RunOnTerminalHeld(const std::vector<std::string>& args, const std::string& holdAt,
                              const std::string& releaseOn, bool& wasHeld) const;

 private:
  TempDir m_Temp;
  std::vector<std::string> m_ExtraEnv;
  std::vector<int> m_IgnoredSignals;
  bool m_bDropReadOverride = false;
  bool m_bOwnGroup = false;
  Stdout m_Stdout = Stdout::File;
  std::vector<std::string> m_Launcher;
};

// A damaged shape file: where it lies below the Shapes folder, its bytes, and
// a word of the reason the program gives for leaving it out.
struct BadShapeFile {
  std::string path;
  std::string text;
  std::string reason;
};
// One or two of each kind, in every sub-folder: only lines, numbers that do
// not read (nan, inf), an outline too large to scale, an outline without
// size, too few bytes.
const std::vector<BadShapeFile>& BadShapeFiles();

// One picture of a sweep through zembrax-cli: "render" with these generator
// names or ids, the seed, a small square size and no antialiasing, written
// to a BMP file.
struct CliSweepRun {
  std::string layout;
  std::string interp;
  int seed = 1;
  CliResult result;
  std::filesystem::path picture;
};

// Runs every render of the sweep, four at a time, each worker in a sandbox of
// its own; each run's result and picture are filled in.
void RunCliSweep(std::vector<CliSweepRun>& runs, int side);

// Every run exited 0 without a word on stderr and wrote a picture of the size.
void ExpectCleanSweep(const std::vector<CliSweepRun>& runs, int side);

// A picture pinned by the hash of its pixels: "render" with these generator
// names and seed, the "Random colors" scheme, 56 pixels square and
// antialiasing 2, written to a BMP file.
struct CliPinnedPicture {
  const char* layout;
  const char* interp;
  const char* seed;
  std::uint64_t hash;
};

// Draws each picture in a sandbox of its own and expects its hash.
void ExpectPinnedPictures(const std::vector<CliPinnedPicture>& pictures);

// The system's words for an error number as a run gives them: the command
// line never takes its locale from the environment, so they are the C
// locale's, whatever locale this test program runs under (the tests run
// again under a German one).
std::string ReasonAsARunGivesIt(int error);

// The lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);

// The pixels of a BMP the program wrote, bottom-up BGR rows; empty when it
// cannot be read.
std::vector<unsigned char> BmpPixels(const std::filesystem::path& path, int w, int h);

// The preset text with the value of one key's line replaced (unchanged when
// the key is missing).
std::string WithValue(std::string text, const std::string& key, const std::string& value);
