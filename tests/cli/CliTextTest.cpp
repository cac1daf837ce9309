// Text drawn through the command line: the drawing thread asks the main
// thread for the GUI application object and writes its text into the
// picture, with or without a display. Every run has Qt's warnings fatal, so
// a warning of Qt's (such as the one for an application object made off the
// main thread) fails the run.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTextSide = 64;
constexpr const char* kText = "Zx 42";

// Runs of the box with Qt's warnings fatal, in a session's runtime folder
// (without one Qt warns about it), and with the test's text when asked.
void PrepareRuns(CliSandbox& box, bool text) {
  const fs::path runtime = box / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  box.AddEnv("XDG_RUNTIME_DIR=" + runtime.string());
  box.AddEnv("QT_FATAL_WARNINGS=1");
  if (text) box.AddEnv(std::string("ZX_CLI_TEST_TEXT=") + kText);
}

// A render of a small picture into a BMP file, with or without the test's text.
CliResult Render(CliSandbox& box, const fs::path& out, bool text) {
  PrepareRuns(box, text);
  return box.Run({"render", "--layout", "Single Line", "--interp", "standard", "--scheme", "2", "--seed", "7",
                  "--size", std::to_string(kTextSide), "--aa", "1", "--quiet", "-o", out.string()});
}

// The pixels the text changed against the same picture without it: there
// are enough of them to be letters, each is white, and all lie in the rows
// of the text near the top.
void ExpectText(const std::vector<unsigned char>& plain, const std::vector<unsigned char>& withText, int side) {
  ASSERT_EQ(plain.size(), static_cast<std::size_t>(side) * side * 3);
  ASSERT_EQ(withText.size(), plain.size());
  int changed = 0;
  int notWhite = 0;
  int outside = 0;
  for (int row = 0; row < side; ++row) {
    const int y = side - 1 - row;  // the rows are bottom-up
    for (int x = 0; x < side; ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * side + x) * 3;
      if (plain[at] == withText[at] && plain[at + 1] == withText[at + 1] && plain[at + 2] == withText[at + 2]) {
        continue;
      }
      ++changed;
      if (withText[at] != 255 || withText[at + 1] != 255 || withText[at + 2] != 255) ++notWhite;
      if (y < 2 || y >= 24) ++outside;
    }
  }
  EXPECT_GE(changed, 20) << "no text was drawn";
  EXPECT_EQ(notWhite, 0);
  EXPECT_EQ(outside, 0);
}

// An X server of its own for a test, on the first free display: empty when
// Xvfb is missing or does not start.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_Pid = ::fork();
    if (m_Pid == 0) {
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (m_Pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) m_Display = ":" + number;
  }
  ~VirtualDisplay() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& Display() const { return m_Display; }

 private:
  pid_t m_Pid = -1;
  std::string m_Display;
};

TEST(CliText, RenderDrawsTextWithAndWithoutADisplay) {
  CliSandbox reference;
  const fs::path plainPicture = reference / "plain.bmp";
  const CliResult plainRun = Render(reference, plainPicture, false);
  ASSERT_EQ(plainRun.exitCode, 0) << plainRun.err;
  const std::vector<unsigned char> plain = BmpPixels(plainPicture, kTextSide, kTextSide);

  struct Case {
    const char* what;
    std::vector<std::string> set;
    std::vector<std::string> unset;
  };
  std::vector<Case> cases = {
      {"no platform named and no display", {}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}},
      {"a desktop platform named and no display", {"QT_QPA_PLATFORM=xcb"}, {"DISPLAY", "WAYLAND_DISPLAY"}},
      {"the off-screen platform", {"QT_QPA_PLATFORM=offscreen"}, {}},
  };
  VirtualDisplay display;
  if (!display.Display().empty()) {
    cases.push_back({"an X display", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.Display()}, {"WAYLAND_DISPLAY"}});
  } else {
    std::printf("Xvfb is missing or did not start: text on an X display is not tried\n");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CliSandbox box;
    for (const std::string& entry : c.set) box.AddEnv(entry);
    for (const std::string& name : c.unset) box.UnsetEnv(name);
    const fs::path picture = box / "text.bmp";
    const CliResult r = Render(box, picture, true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    ExpectText(plain, BmpPixels(picture, kTextSide, kTextSide), kTextSide);
  }
}

TEST(CliText, EveryPictureOfAWizardRunHasItsText) {
  // Each picture is drawn on a drawing thread of its own; the object the
  // first one asked for serves them all.
  constexpr int side = 40;
  std::vector<std::vector<unsigned char>> pictures[2];
  for (int text = 0; text < 2; ++text) {
    CliSandbox box;
    box.UnsetEnv("QT_QPA_PLATFORM");
    box.UnsetEnv("DISPLAY");
    box.UnsetEnv("WAYLAND_DISPLAY");
    PrepareRuns(box, text == 1);
    box.PlantSetting("IMAGE_WIDE", std::to_string(side));
    box.PlantSetting("IMAGE_HIGH", std::to_string(side));
    box.PlantSetting("AALEVEL", "1");
    box.PlantSetting("IMAGE_WRITE_EXT", "0");
    const fs::path out = box / "pictures";
    const CliResult r = box.Run({"wizard", "--seed", "5", "--count", "2", "--quiet", "-o", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(out)) {
      if (e.path().extension() == ".BMP") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& f : files) pictures[text].push_back(BmpPixels(f, side, side));
  }
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ExpectText(pictures[0][i], pictures[1][i], side);
  }
}

}  // namespace
