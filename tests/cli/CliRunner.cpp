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

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& outFile, const std::filesystem::path& errFile, int errTerminal = -1) {
  std::vector<std::string> argStore;
  argStore.push_back(ZX_CLI_PATH);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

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
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = errTerminal >= 0 ? errTerminal : ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

CliResult Finish(pid_t pid, const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  CliResult result;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.exitCode = 128 + WTERMSIG(status);
  }
  result.out = ReadFileBytes(outFile);
  result.err = ReadFileBytes(errFile);
  return result;
}

}  // namespace

CliSandbox::CliSandbox() {
  std::filesystem::create_directories(m_Temp / "home");
  std::filesystem::create_directories(m_Temp / "data");
  std::filesystem::create_directories(m_Temp / "config");
  m_ExtraEnv = {"HOME=" + (m_Temp / "home").string(), "XDG_DATA_HOME=" + (m_Temp / "data").string(),
                "XDG_CONFIG_HOME=" + (m_Temp / "config").string(), "QT_QPA_PLATFORM=offscreen"};
}

std::filesystem::path CliSandbox::SettingsFile() const {
  return m_Temp / "config" / "Halvek Software" / "Zembrax9.ini";
}

void CliSandbox::PlantSetting(const std::string& key, const std::string& value) const {
  SetSettingsFilePath(SettingsFile().string());
  SetRegistryBaseAndSubValue(value.c_str(), "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\", key.c_str());
  SetSettingsFilePath("");
}

void CliSandbox::AddEnv(const std::string& entry) {
  const std::string name = entry.substr(0, entry.find('=') + 1);
  for (std::string& e : m_ExtraEnv) {
    if (e.compare(0, name.size(), name) == 0) {
      e = entry;
      return;
    }
  }
  m_ExtraEnv.push_back(entry);
}

CliResult CliSandbox::Run(const std::vector<std::string>& args) const {
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

CliResult CliSandbox::RunAndSignal(const std::vector<std::string>& args, int signal, int delayMs) const {
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  ::kill(pid, signal);
  return Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
}

CliResult CliSandbox::RunOnTerminal(const std::vector<std::string>& args) const {
  int master = -1;
  int slave = -1;
  CliResult failed;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return failed;
  const pid_t pid = Start(args, m_ExtraEnv, m_Temp / "stdout.txt", m_Temp / "stderr.txt", slave);
  ::close(slave);
  // Read until the child's side is closed, so it never blocks on a full terminal.
  std::string shown;
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) {
      shown.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(master);
  CliResult result = Finish(pid, m_Temp / "stdout.txt", m_Temp / "stderr.txt");
  result.err = shown;
  return result;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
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
    for (std::size_t i = next++; i < runs.size(); i = next++) {
      CliSweepRun& run = runs[i];
      run.picture = box / ("pic" + std::to_string(i) + ".bmp");
      run.result = box.Run({"render", "--layout", run.layout, "--interp", run.interp, "--seed", std::to_string(run.seed),
                            "--size", std::to_string(side), "--aa", "1", "--quiet", "-o", run.picture.string()});
    }
  };
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < kWorkers; ++w) workers.emplace_back(work, std::cref(*boxes[w]));
  for (std::thread& t : workers) t.join();
  // The pictures are read while the sandboxes still exist.
  for (CliSweepRun& run : runs) {
    CDADC bitmap(side, side, RGB(0, 0, 0));
    if (!bitmap.ReadCacheBitmapFile(run.picture)) run.picture.clear();
  }
}

void ExpectCleanSweep(const std::vector<CliSweepRun>& runs, int side) {
  for (const CliSweepRun& run : runs) {
    SCOPED_TRACE(testing::Message() << "layout " << run.layout << " interp " << run.interp << " seed " << run.seed);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(run.result.err.empty()) << run.result.err;
    EXPECT_FALSE(run.picture.empty()) << "no readable " << side << " x " << side << " picture";
  }
}

std::vector<unsigned char> BmpPixels(const std::filesystem::path& path, int w, int h) {
  CDADC bitmap(w, h, RGB(0, 0, 0));
  if (!bitmap.ReadCacheBitmapFile(path)) return {};
  return bitmap.CopyDibBits();
}

std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  const std::size_t start = text.find("\n" + key + "=");
  if (start == std::string::npos) return text;
  const std::size_t from = start + key.size() + 2;
  text.replace(from, text.find('\n', from) - from, value);
  return text;
}
