/*
 * Starts the command-line program as a child process and collects how it ended and what it wrote.
 * Each kind of run builds on the same pair: Start forks and sets the child up, and Finish waits
 * for that process and reads the two output files from the sandbox's temporary folder. The held
 * runs add two pipes through which the child reports that it has stopped and is told to go on. The
 * terminal runs read a pseudo-terminal until the child's side closes, and only then wait. The rest
 * plants settings and damaged shape files, and checks sweeps and pinned pictures made through such
 * runs.
 */
#include "cli/CliRunner.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "render/DADC.h"

#include <cerrno>
#include <cstring>
#include <locale.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How the child starts (see CliSandbox::StartWithSignalIgnored and
// StartWithoutReadOverride).
struct ChildStart {
  std::vector<int> ignoredSignals;
  bool dropReadOverride = false;
  bool ownGroup = false;
  CliSandbox::Stdout out = CliSandbox::Stdout::File;
};

// Takes the capabilities that let root read and search any file out of the
// bounding set, so that the program the child runs never has them; true
// when they are gone (or the child is no root).
bool DropReadOverride() {
  if (::geteuid() != 0) return true;
  // The bounding set limits what execve can give, so the calling process keeps the capabilities it
  // already has. The ambient set is cleared too, since it would otherwise be handed on across
  // execve.
  return ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
         ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0 &&
         ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) == 0;
}

// fileSizeLimit >= 0: every file the child writes is limited to that many
// bytes, and a write past it fails (EFBIG) instead of ending the child. With
// a gate, the child waits until a byte can be read from it before the
// program starts.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& outFile, const std::filesystem::path& errFile, int errTerminal = -1,
            long fileSizeLimit = -1, int gate = -1, ChildStart how = {},
            const std::vector<std::string>& launcher = {}) {
  // With a launcher its first entry becomes argv[0], and the program's path follows as an ordinary
  // argument. execve searches no PATH, so whichever comes first must be a full path. argStore has
  // to be complete before the pointers are taken, because a later push_back could move the
  // strings.
  std::vector<std::string> argStore = launcher;
  argStore.push_back(ZX_CLI_PATH);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // An inherited entry is dropped when env has an entry of the same name, so the child doesn't get
  // both. A name without '=' compares as a whole: "HOME" in env removes an inherited "HOME=/root",
  // and the loop below then adds nothing for it.
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& extra : env) {
      if (extra.substr(0, extra.find('=')) == name) replaced = true;
    }
    if (!replaced) envStore.push_back(entry);
  }
  // An entry without '=' only takes its name out.
  for (const std::string& extra : env) {
    if (extra.find('=') != std::string::npos) envStore.push_back(extra);
  }
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The argument and environment arrays are built before the fork because RunCliSweep forks from
  // several threads: the child of a threaded process should make only async-signal-safe calls
  // until execve.
  const pid_t pid = ::fork();
  if (pid == 0) {
    char go = 0;
    while (gate >= 0 && ::read(gate, &go, 1) < 0 && errno == EINTR) {
    }
    // Opened and truncated even when stdout is to be something else, so that Finish reads an empty
    // file then and not the output of an earlier run in this sandbox.
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = errTerminal >= 0 ? errTerminal : ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    // Both the limit and the ignored signal outlast execve, so they hold for the program itself.
    if (fileSizeLimit >= 0) {
      const struct rlimit limit = {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, SIG_IGN);
    }
    // An ignored signal stays ignored across execve, whereas a handler would be reset to the
    // default.
    for (const int signal : how.ignoredSignals) ::signal(signal, SIG_IGN);
    // Exit code 126 stands for a setup step that failed before the program started, 127 for an
    // execve that failed.
    if (how.dropReadOverride && !DropReadOverride()) ::_exit(126);
    // Done by the child before execve, so the group exists by the time the program runs.
    if (how.ownGroup) ::setpgid(0, 0);
    ::dup2(in, 0);
    if (how.out == CliSandbox::Stdout::Full) {
      ::dup2(::open("/dev/full", O_WRONLY), 1);
    } else if (how.out == CliSandbox::Stdout::Closed) {
      ::close(1);
    } else if (how.out == CliSandbox::Stdout::BrokenPipe) {
      // The pipe is made after the fork, so the parent has no copy of the reading end. Once the
      // child closes its own, the pipe has no reader at all.
      int ends[2] = {-1, -1};
      if (::pipe(ends) != 0) ::_exit(126);
      ::close(ends[0]);
      ::dup2(ends[1], 1);
    } else {
      ::dup2(out, 1);
    }
    ::dup2(err, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Waits for this one process id, not for just any child, so sweep workers running at the same time
// don't reap each other's runs.
CliResult Finish(pid_t pid, const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  CliResult result;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A child ended by SIGKILL (9) gives signal 9 and exit code 137, as a shell reports it. A
    // program that itself exits with 137 leaves signal at 0, which tells the two apart.
    result.signal = WTERMSIG(status);
    result.exitCode = 128 + result.signal;
  }
  // Read only after the child has been reaped, when it can write no more.
  result.out = ReadFileBytes(outFile);
  result.err = ReadFileBytes(errFile);
  return result;
}

}  // namespace

CliSandbox::CliSandbox() {
  std::filesystem::create_directories(m_Temp / "home");
  std::filesystem::create_directories(m_Temp / "data");
  std::filesystem::create_directories(m_Temp / "config");
  // These are ordinary entries of the list, so a test can replace or remove each of them with
  // AddEnv or UnsetEnv.
  m_ExtraEnv = {"HOME=" + (m_Temp / "home").string(), "XDG_DATA_HOME=" + (m_Temp / "data").string(),
                "XDG_CONFIG_HOME=" + (m_Temp / "config").string(), "QT_QPA_PLATFORM=offscreen"};
  // Only the variable's presence counts: an empty value plants the files too.
  if (std::getenv("ZX_TEST_BAD_SHAPES") != nullptr) PlantBadShapeFiles();
}

// Lies below the folder that runs get as XDG_DATA_HOME. The path is returned whether or not the
// folder exists yet.
std::filesystem::path CliSandbox::ShapesFolder() const {
  return m_Temp / "data" / "Halvek Software" / "Zembrax9" / "Shapes";
}

void CliSandbox::PlantBadShapeFiles() const {
  for (const BadShapeFile& f : BadShapeFiles()) {
    const std::filesystem::path path = ShapesFolder() / f.path;
    // Makes the category folders itself, so files can be planted before the first run has filled
    // the data folder.
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path, f.text);
  }
}

namespace {

// A DXF drawing of these entities, padded with points at the origin to the
// 500 bytes a shape file needs.
std::string ShapeDrawing(const std::string& entities) {
  // The padding is made of POINT entities, which add no polyline, so a file is left out for its
  // own damage and not for being too short.
  std::string text = "  0\nSECTION\n  2\nENTITIES\n" + entities;
  while (text.size() < 600) text += "  0\nPOINT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n";
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// A closed POLYLINE through the points, given as the texts of their numbers.
std::string ClosedPolyline(const std::vector<std::pair<std::string, std::string>>& points) {
  // The 1 after group 70 closes the outline, so the first point need not be repeated at the end.
  // Coordinates are taken as text so that "nan", "inf" and "1e308" reach the file exactly as
  // written.
  std::string text = "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n1\n";
  for (const auto& [x, y] : points) text += "  0\nVERTEX\n  8\n0\n 10\n" + x + "\n 20\n" + y + "\n 30\n0\n";
  return text + "  0\nSEQEND\n";
}

}  // namespace

const std::vector<BadShapeFile>& BadShapeFiles() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<BadShapeFile> files = [] {
    std::string lines;
    // Separate LINE entities: the first runs from (0,0) to (1,1), the second from (1,0) to (2,1),
    // so no end meets the next start.
    for (int i = 0; i < 20; ++i) {
      const std::string a = std::to_string(i);
      const std::string b = std::to_string(i + 1);
      lines += "  0\nLINE\n  8\n0\n 10\n" + a + "\n 20\n0\n 30\n0\n 11\n" + b + "\n 21\n1\n 31\n0\n";
    }
    // In HUGE.DXF each coordinate is a finite double, but the width, 1e308 - (-1e308), overflows.
    // In POINT.DXF the three points coincide, so the outline has width and height 0. TINY.DXF
    // skips ShapeDrawing and its padding, and so stays at 8 bytes.
    return std::vector<BadShapeFile>{
        {"GEOMETRIC/LINES.DXF", ShapeDrawing(lines), "no polyline"},
        {"LEAVES/NAN.DXF", ShapeDrawing(ClosedPolyline({{"0", "0"}, {"1", "0"}, {"nan", "1"}})), "no polyline"},
        {"LEAVES/TINY.DXF", "  0\nEOF\n", "bytes"},
        {"PETALS/INF.DXF", ShapeDrawing(ClosedPolyline({{"0", "0"}, {"inf", "0"}, {"1", "1"}})), "no polyline"},
        {"FLAMES/HUGE.DXF",
         ShapeDrawing(ClosedPolyline({{"-1e308", "-1e308"}, {"1e308", "-1e308"}, {"1e308", "1e308"}})), "size"},
        {"GEOMETRIC/POINT.DXF", ShapeDrawing(ClosedPolyline({{"2", "3"}, {"2", "3"}, {"2", "3"}})), "size"},
    };
  }();
  return files;
}

std::filesystem::path CliSandbox::SettingsFile() const {
  return m_Temp / "config" / "Halvek Software" / "Zembrax9.ini";
}

void CliSandbox::PlantSetting(const std::string& key, const std::string& value) const {
  // The write below takes no file path, so the path must be set first. It is state of the test
  // program and not of this sandbox, so settings must not be planted from several threads at once.
  SetSettingsFilePath(SettingsFile().string());
  SetRegistryBaseAndSubValue(value.c_str(), "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\", key.c_str());
  SetSettingsFilePath("");
}

// Stores the bare name, which Start takes as an order to leave it out. After AddEnv("A=1"),
// UnsetEnv("A") replaces that entry with "A"; a later AddEnv("A=2") brings the variable back.
void CliSandbox::UnsetEnv(const std::string& name) { AddEnv(name); }

void CliSandbox::AddEnv(const std::string& entry) {
  const std::string name = entry.substr(0, entry.find('='));
  // Keeps one entry for each name, replaced in place, so Start never passes a name from this list
  // twice.
  for (std::string& e : m_ExtraEnv) {
    if (e.substr(0, e.find('=')) == name) {
      e = entry;
      return;
    }
  }
  m_ExtraEnv.push_back(entry);
}

bool CliSandbox::StartWithoutReadOverride() {
  // Tried in a child of its own: the test program keeps its capabilities.
  const pid_t probe = ::fork();
  // _exit skips the exit handlers and buffered output inherited from the test program, which would
  // otherwise run or appear twice.
  if (probe == 0) ::_exit(DropReadOverride() ? 0 : 1);
  int status = 0;
  while (probe > 0 && ::waitpid(probe, &status, 0) < 0 && errno == EINTR) {
  }
  // When the probe fails the flag stays false, and later runs start with the capabilities still
  // there; the caller has to look at the result.
  m_bDropReadOverride = probe > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m_bDropReadOverride;
}

CliResult CliSandbox::Run(const std::vector<std::string>& args) const {
  // The output files have fixed names, so two runs in one sandbox must not overlap. RunCliSweep
  // gives each worker its own sandbox for this reason.
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt", -1, -1, -1,
                          {m_IgnoredSignals, m_bDropReadOverride, m_bOwnGroup, m_Stdout}, m_Launcher);
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

CliResult CliSandbox::RunAfter(const std::vector<std::string>& args,
                               const std::function<void(pid_t)>& beforeStart) const {
  int gate[2] = {-1, -1};
  // Close-on-exec keeps both ends of the gate out of the started program. A result with exit code
  // -1 means that no run took place.
  if (::pipe2(gate, O_CLOEXEC) != 0) return CliResult{};
  // Environment and launcher apply here, but the default start settings are passed: ignored
  // signals, dropped capabilities, process group and stdout choice do not reach this run.
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt", -1, -1, gate[0], {}, m_Launcher);
  ::close(gate[0]);
  // The child is blocked reading the gate meanwhile and has not yet opened its output files, so
  // the callback must return before anything starts.
  beforeStart(pid);
  // A byte, not the end: the child holds the pipe's writing end itself until
  // the program starts.
  const char go = 'g';
  while (::write(gate[1], &go, 1) < 0 && errno == EINTR) {
  }
  ::close(gate[1]);
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

CliResult CliSandbox::RunWithFilesUpTo(long bytes, const std::vector<std::string>& args) const {
  // The limit holds for the files behind stdout and stderr as well, so the result's out and err
  // can be cut off at this size.
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt", -1, bytes, -1, {}, m_Launcher);
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

namespace {

// Reads from the terminal's side until `wanted` has been shown (or, when it
// is empty, until the child's side is closed), so the child never blocks on
// a full terminal.
void ReadTerminal(int master, std::string& shown, const std::string& wanted) {
  char buf[512];
  // Searches everything shown so far, so a text split over two reads is still found, and one
  // already in `shown` ends the loop without another read.
  while (wanted.empty() || shown.find(wanted) == std::string::npos) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) {
      shown.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // On Linux a read from the master side fails with EIO once the last slave descriptor is
      // closed, so an error counts as the end just as 0 bytes does.
      break;
    }
  }
}

// The two pipes of a held run: the child writes a byte to `held` when it
// stops, and goes on when `release` gives a byte or its end.
struct HoldPipes {
  // In both pairs index 0 is the reading end and 1 the writing end. The child uses held[1] and
  // release[0], the parent the other two.
  int held[2] = {-1, -1};
  int release[2] = {-1, -1};
  // The child inherits only its own ends: were the parent's ends open in the
  // child too, closing them in the parent would not end the child's wait.
  bool Make() {
    // All four ends are made close-on-exec, then the flag is cleared on the child's two, so only
    // those outlast execve.
    return ::pipe2(held, O_CLOEXEC) == 0 && ::pipe2(release, O_CLOEXEC) == 0 &&
           ::fcntl(held[1], F_SETFD, 0) == 0 && ::fcntl(release[0], F_SETFD, 0) == 0;
  }
  std::string Env(const std::string& holdAt) const {
    // Descriptor numbers stay the same across fork and execve, so the program can use them as
    // given: with held[1] at 7 and release[0] at 8 the value begins "7,8,".
    return "ZX_CLI_TEST_HOLD=" + std::to_string(held[1]) + "," + std::to_string(release[0]) + "," + holdAt;
  }
  // In the parent once the child has its ends.
  void CloseChildEnds() {
    ::close(held[1]);
    ::close(release[0]);
  }
  // True once the child stopped; false when it ended without stopping.
  bool WaitHeld() const {
    char c = 0;
    for (;;) {
      const ssize_t n = ::read(held[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      // One byte means the child has stopped. 0 is the end of the pipe: the child has ended and
      // its writing end closed with it.
      return n == 1;
    }
  }
  // Lets the child go on to its next point.
  void Continue() const {
    // One byte frees one stop and leaves the pipe open, so the child waits again at its next
    // point.
    const char c = 'r';
    while (::write(release[1], &c, 1) < 0 && errno == EINTR) {
    }
  }
  void Release() {
    // Closing the writing end gives the child an end-of-file at this stop and at every later one,
    // so it no longer waits. The -1 makes a second call, as from the destructor, do nothing.
    if (release[1] >= 0) ::close(release[1]);
    release[1] = -1;
  }
  ~HoldPipes() {
    Release();
    if (held[0] >= 0) ::close(held[0]);
  }
};

}  // namespace

CliResult CliSandbox::RunOnTerminal(const std::vector<std::string>& args) const {
  int master = -1;
  int slave = -1;
  CliResult failed;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return failed;
  // Only stderr is the terminal: stdin is still /dev/null and stdout still the file.
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt", slave, -1, -1, {}, m_Launcher);
  ::close(slave);
  std::string shown;
  // Ends only if the parent's own slave end is closed first, as done above. It must also come
  // before Finish, which reads nothing from the terminal: a child blocked on a full terminal would
  // never exit.
  ReadTerminal(master, shown, "");
  ::close(master);
  CliResult result = Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
  // Replaces what Finish read, since this run does not write stderr.txt and that file may be left
  // from an earlier one.
  result.err = shown;
  return result;
}

CliResult CliSandbox::RunHeld(const std::vector<std::string>& args, const std::string& holdAt,
                              const std::function<void(pid_t)>& whileHeld, bool& wasHeld) const {
  HoldPipes pipes;
  wasHeld = false;
  if (!pipes.Make()) return CliResult{};
  std::vector<std::string> env = m_ExtraEnv;
  env.push_back(pipes.Env(holdAt));
  const pid_t pid = Start(args, env, m_Temp / "stdout.txt", m_Temp / "stderr.txt", -1, -1, -1,
                          {m_IgnoredSignals, m_bDropReadOverride, m_bOwnGroup, m_Stdout}, m_Launcher);
  // Were held[1] still open in the parent, WaitHeld would block forever on a child that ended
  // without stopping.
  pipes.CloseChildEnds();
  wasHeld = pipes.WaitHeld();
  if (wasHeld) whileHeld(pid);
  // Must come before Finish: a child still waiting on the pipe would never exit.
  pipes.Release();
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

CliResult CliSandbox::RunHeldAt(const std::vector<std::string>& args, const std::vector<std::string>& holdAt,
                                const std::function<void(std::size_t, pid_t)>& whileHeld, bool& wasHeld) const {
  HoldPipes pipes;
  wasHeld = false;
  if (!pipes.Make()) return CliResult{};
  std::string points;
  // All points travel in one variable, separated by line feeds: {"a", "b"} becomes "a\nb".
  for (const std::string& point : holdAt) points += (points.empty() ? "" : "\n") + point;
  std::vector<std::string> env = m_ExtraEnv;
  env.push_back(pipes.Env(points));
  const pid_t pid = Start(args, env, m_Temp / "stdout.txt", m_Temp / "stderr.txt", -1, -1, -1,
                          {m_IgnoredSignals, m_bDropReadOverride, m_bOwnGroup, m_Stdout}, m_Launcher);
  pipes.CloseChildEnds();
  std::size_t reached = 0;
  // The size is tested before waiting, so after the last point there is no wait for a further
  // stop. If the child ends after two of three points, reached is 2 and wasHeld false; with an
  // empty list wasHeld is true.
  for (; reached < holdAt.size() && pipes.WaitHeld(); ++reached) {
    whileHeld(reached, pid);
    pipes.Continue();
  }
  wasHeld = reached == holdAt.size();
  pipes.Release();
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

CliResult CliSandbox::RunOnTerminalHeld(const std::vector<std::string>& args, const std::string& holdAt,
                                        const std::string& releaseOn, bool& wasHeld) const {
  HoldPipes pipes;
  wasHeld = false;
  int master = -1;
  int slave = -1;
  if (!pipes.Make() || ::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return CliResult{};
  std::vector<std::string> env = m_ExtraEnv;
  env.push_back(pipes.Env(holdAt));
  const pid_t pid = Start(args, env, m_Temp / "stdout.txt", m_Temp / "stderr.txt", slave, -1, -1, {}, m_Launcher);
  ::close(slave);
  pipes.CloseChildEnds();
  // Until it stops the child writes no more than a line or two: the
  // terminal cannot fill up before it is read.
  wasHeld = pipes.WaitHeld();
  std::string shown;
  // releaseOn must not be empty: ReadTerminal would then wait for the terminal to close, which a
  // child still being held does not do.
  if (wasHeld) ReadTerminal(master, shown, releaseOn);
  pipes.Release();
  // Appends the rest to the same string, so the result's err holds what was shown before and after
  // the release.
  ReadTerminal(master, shown, "");
  ::close(master);
  CliResult result = Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
  result.err = shown;
  return result;
}

std::string ReasonAsARunGivesIt(int error) {
  const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // The text is copied into a string before the locale is freed, as the pointer from strerror_l
  // need not outlive it. Without a C locale the reason comes in the test program's own.
  std::string reason = plain != static_cast<locale_t>(nullptr) ? ::strerror_l(error, plain) : std::strerror(error);
  if (plain != static_cast<locale_t>(nullptr)) ::freelocale(plain);
  return reason;
}

// Empty lines inside the text are kept, but a final line feed adds none: "a\n\nb\n" gives "a", ""
// and "b", and an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed still counts.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void RunCliSweep(std::vector<CliSweepRun>& runs, int side) {
  constexpr unsigned kWorkers = 4;
  std::vector<std::unique_ptr<CliSandbox>> boxes;
  for (unsigned w = 0; w < kWorkers; ++w) boxes.push_back(std::make_unique<CliSandbox>());
  std::atomic<std::size_t> next{0};
  auto work = [&](const CliSandbox& box) {
    // Each index is handed out once, so every run is written by a single worker and needs no lock.
    // The vector must not be resized while the workers run.
    for (std::size_t i = next++; i < runs.size(); i = next++) {
      CliSweepRun& run = runs[i];
      // Named by the index in the whole sweep, not within the worker.
      run.picture = box / ("pic" + std::to_string(i) + ".bmp");
      run.result = box.Run({"render", "--layout", run.layout, "--interp", run.interp, "--seed", std::to_string(run.seed),
                            "--size", std::to_string(side), "--aa", "1", "--quiet", "-o", run.picture.string()});
    }
  };
  std::vector<std::thread> workers;
  // std::cref is needed because std::thread copies its arguments, and the worker must use the
  // sandbox itself.
  for (unsigned w = 0; w < kWorkers; ++w) workers.emplace_back(work, std::cref(*boxes[w]));
  for (std::thread& t : workers) t.join();
  // The pictures are read while the sandboxes still exist.
  for (CliSweepRun& run : runs) {
    // An emptied path is how a missing or unreadable picture is reported to ExpectCleanSweep. The
    // sandboxes go when this function returns, so a path that is kept shows only that the picture
    // was read.
    CDADC bitmap(side, side, RGB(0, 0, 0));
    if (!bitmap.ReadCacheBitmapFile(run.picture)) run.picture.clear();
  }
}

void ExpectCleanSweep(const std::vector<CliSweepRun>& runs, int side) {
  for (const CliSweepRun& run : runs) {
    // Names the run in each failure below. The checks are EXPECTs, so one bad run does not hide
    // the ones after it.
    SCOPED_TRACE(testing::Message() << "layout " << run.layout << " interp " << run.interp << " seed " << run.seed);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(run.result.err.empty()) << run.result.err;
    EXPECT_FALSE(run.picture.empty()) << "no readable " << side << " x " << side << " picture";
  }
}

void ExpectPinnedPictures(const std::vector<CliPinnedPicture>& pictures) {
  for (const CliPinnedPicture& p : pictures) {
    SCOPED_TRACE(testing::Message() << p.layout << "/" << p.interp << "/" << p.seed);
    // A fresh sandbox for each picture, so nothing an earlier run left in the data or config
    // folder can affect the hash.
    CliSandbox box;
    const std::filesystem::path out = box / "pinned.bmp";
    const CliResult r = box.Run({"render", "--layout", p.layout, "--interp", p.interp, "--scheme", "Random colors",
                                 "--seed", p.seed, "--size", "56", "--aa", "2", "-o", out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<unsigned char> pixels = BmpPixels(out, 56, 56);
    // Reported as a missing picture here, since hashing no pixels would only show as a puzzling
    // mismatch.
    if (pixels.empty()) {
      ADD_FAILURE() << "no readable 56 x 56 picture";
      continue;
    }
    EXPECT_EQ(Fnv1a64(pixels.data(), pixels.size()), p.hash);
  }
}

std::vector<unsigned char> BmpPixels(const std::filesystem::path& path, int w, int h) {
  CDADC bitmap(w, h, RGB(0, 0, 0));
  if (!bitmap.ReadCacheBitmapFile(path)) return {};
  return bitmap.CopyDibBits();
}

std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  // The line feed and '=' around the key make it match a whole name at the start of a line, not
  // the tail of a longer one. A key on the very first line has no line feed before it and counts
  // as missing.
  const std::size_t start = text.find("\n" + key + "=");
  if (start == std::string::npos) return text;
  // The 2 covers the line feed and the '='. In "x\nAB=old\ny" with key "AB", start is 1 and from
  // is 5, and the next line feed at 8 leaves the 3 characters of "old" to replace. On a last line
  // without a line feed the count is huge and replace stops at the end of the text.
  const std::size_t from = start + key.size() + 2;
  text.replace(from, text.find('\n', from) - from, value);
  return text;
}
