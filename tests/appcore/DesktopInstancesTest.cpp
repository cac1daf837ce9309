// Two desktop programs on one data folder at once (two logins, a second
// display: the single-instance guard of each sees only its own runtime
// folder). Each instance is a process of its own, this test program started
// again to run DesktopInstance.DISABLED_Instance: the application core
// started as the desktop program starts it, a document with a recording view
// whose pictures are plain colours of the instance's own.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocTestSupport.h"
#include "foundation/Files.h"
#include "platform/Settings.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace doctest_support;

namespace {

constexpr int kPictures = 4;
constexpr int kSide = 24;

// The instance's picture at a sequence index: red the instance's, green the index's.
COLORREF InstanceColour(int red, int index) { return RGB(red, 40 * index + 10, 77); }

std::string g_InstanceData;

bool InstanceFolders(int csidl, std::string& path) {
  path = csidl == CSIDL_PERSONAL ? g_InstanceData + "/Documents" : g_InstanceData;
  return true;
}

bool ReadByte(int fd) {
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

void WriteByte(int fd) {
  const char c = 'x';
  while (::write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

// One instance (run only by the test below): ZX_TEST_INSTANCE is
// "RED,DRAWN_FD,GO_FD,DATA_FOLDER". It draws its pictures, says so on
// DRAWN_FD, waits for GO_FD, then steps back through them: every picture it
// shows (and so saves) must be its own.
TEST(DesktopInstance, DISABLED_Instance) {
  const char* env = std::getenv("ZX_TEST_INSTANCE");
  ASSERT_NE(env, nullptr);
  int red = 0, drawnFd = -1, goFd = -1, used = 0;
  ASSERT_EQ(std::sscanf(env, "%d,%d,%d,%n", &red, &drawnFd, &goFd, &used), 3);
  g_InstanceData = env + used;
  SetSettingsFilePath(g_InstanceData + "/Zembrax9.ini");
  SetShellFolderLookup(&InstanceFolders);
  ImageCacheTestHooks::SetUserName("tester");

  TestApp app;
  CTolvaneApp::StartOptions options;
  options.warnEmptyFolders = false;
  options.shippedDataDir = fs::path(g_InstanceData) / "no-shipped-data";
  ASSERT_TRUE(app.InitInstance(options));
  app.SetPrefImageSize(kSide, kSide);
  app.SetPrefAALevel(1);
  app.SetNumRuns(11);
  app.GetDrawingThread().SetDrawFunction([red](const VisIntThreadData& d, std::unique_ptr<CDADC>& picture) {
    picture = std::make_unique<CDADC>(static_cast<int>(d.GetWidth()), static_cast<int>(d.GetHeight()),
                                      InstanceColour(red, d.m_iSeqIndex));
    return true;
  });
  const auto settle = [&] {
    while (app.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) std::this_thread::yield();
    WaitForCacheWrites();
  };
  const auto shownIsOwn = [&](int index) {
    ASSERT_NE(app.views.back().bitmap, nullptr);
    const std::vector<BYTE> bits = app.views.back().bitmap->CopyDibBits();
    ASSERT_GE(bits.size(), 3u);
    const COLORREF want = InstanceColour(red, index);
    EXPECT_EQ(RGB(bits[2], bits[1], bits[0]), want) << "picture " << index << " of instance " << red;
  };

  CTriTeskDoc* doc = app.NewDocViewPair();
  doc->SetDocNumber(app.TakeDocNumber());
  auto lay = CAsLayGen::MakeDefaultLayGen(1);
  auto sch = CAsSchGen::MakeDefaultColGen(1);
  auto in = CAsIntGen::MakeDefaultInterpGen(1);
  for (int i = 0; i < kPictures; ++i) {
    ASSERT_TRUE(doc->GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), 100 + i));
    settle();
    shownIsOwn(i);
  }
  WriteByte(drawnFd);
  ReadByte(goFd);  // a byte or the end
  for (int i = kPictures - 2; i >= 0; --i) {
    doc->OnPrevious();
    settle();
    EXPECT_EQ(app.views.back().shown, i);
    shownIsOwn(i);
  }
  EXPECT_TRUE(app.views.back().Called("Restored 0")) << "the picture came from the cache";
  app.docs.clear();
  app.active = nullptr;
  app.ExitInstance();
  app.GetDrawingThread().SetDrawFunction({});
}

namespace {

struct Instance {
  pid_t pid = -1;
  int drawn = -1;  // read: a byte once the pictures are drawn
  int go = -1;     // written: steps back when closed
  fs::path log;
};

Instance StartInstance(int red, const fs::path& data, const fs::path& log) {
  int drawn[2], go[2];
  Instance instance;
  if (::pipe2(drawn, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0) return instance;
  const std::string setting =
      "ZX_TEST_INSTANCE=" + std::to_string(red) + "," + std::to_string(drawn[1]) + "," + std::to_string(go[0]) + "," +
      data.string();
  instance.log = log;
  // Everything the child needs is made before the fork: the child of a
  // program with threads only calls what is safe there.
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("ZX_TEST_INSTANCE=", 0) != 0) envStore.emplace_back(*e);
  envStore.push_back(setting);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = "zx_appcore_tests", all = "--gtest_also_run_disabled_tests",
              filter = "--gtest_filter=DesktopInstance.DISABLED_Instance";
  char* argv[] = {program.data(), all.data(), filter.data(), nullptr};
  instance.pid = ::fork();
  if (instance.pid == 0) {
    ::fcntl(drawn[1], F_SETFD, 0);
    ::fcntl(go[0], F_SETFD, 0);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(127);
  }
  ::close(drawn[1]);
  ::close(go[0]);
  instance.drawn = drawn[0];
  instance.go = go[1];
  return instance;
}

// Lets the instance step back and returns its exit status.
int FinishInstance(Instance& instance) {
  ::close(instance.go);
  ::close(instance.drawn);
  int status = 0;
  while (::waitpid(instance.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Both instances draw four pictures into one data folder, then step back:
// each shows (and would save) its own pictures, each cached in a folder of
// its own, and neither start removed the other's files.
TEST(DesktopInstances, TwoInstancesOnOneDataFolderEachKeepTheirOwnPictures) {
  TempDir dir;
  const fs::path data = dir / "xdg";
  fs::create_directories(data);
  Instance first = StartInstance(200, data, dir / "first.log");
  ASSERT_GT(first.pid, 0);
  const bool firstDrew = ReadByte(first.drawn);
  Instance second = firstDrew ? StartInstance(100, data, dir / "second.log") : Instance{};
  const bool secondDrew = second.pid > 0 && ReadByte(second.drawn);

  // While both run, each has its folder in Temp with its own pictures.
  const fs::path temp = data / "Halvek Software" / "Zembrax9" / "Temp";
  std::vector<int> cached;
  int loose = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(temp, ec)) {
    if (e.path().extension() == ".TMP") ++loose;
    if (!e.is_directory()) continue;
    int n = 0;
    for (const auto& f : fs::directory_iterator(e.path())) n += f.path().extension() == ".TMP" ? 1 : 0;
    cached.push_back(n);
  }

  const int firstExit = FinishInstance(first);
  const int secondExit = second.pid > 0 ? FinishInstance(second) : -1;
  EXPECT_TRUE(firstDrew && secondDrew);
  EXPECT_EQ(firstExit, 0) << ReadFileBytes(first.log);
  EXPECT_EQ(secondExit, 0) << ReadFileBytes(second.log);
  EXPECT_EQ(cached, (std::vector<int>{kPictures, kPictures}));
  EXPECT_EQ(loose, 0);
  // Each exit removed its own folder.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(temp, ec))
    if (e.is_directory()) left.push_back(e.path().filename().string());
  EXPECT_TRUE(left.empty()) << left.front();
}
