/*
 * Gives tests their shared state and probes: one process-wide recorder of message boxes, temporary
 * folders, whole-file reads and writes, looks at threads through /proc, a hash and PostScript
 * rendering. Rendering has two phases. A file handed over during a test is copied into a folder of
 * this process and listed under a mutex; a later call takes the list, renders it in one joint
 * Ghostscript run and repeats the marked files singly. That call ends by deleting the folder with
 * its copies.
 */
#include "common/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Records the request before choosing the answer, so a scripted box is listed like any other.
// Scripted answers are used up first in, first out, whatever buttons the box has.
int RecordingMessageSink::Show(const MessageRequest& request) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Requests.push_back(request);
  if (!m_Answers.empty()) {
    int a = m_Answers.front();
    m_Answers.pop_front();
    return a;
  }
  return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
}

// Returns a copy made under the lock, so a caller can walk it while another thread shows more
// boxes.
std::vector<MessageRequest> RecordingMessageSink::Requests() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Requests;
}

std::vector<std::string> RecordingMessageSink::Texts() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<std::string> out;
  for (const auto& r : m_Requests) out.push_back(r.text);
  return out;
}

// Drops unused scripted answers too; otherwise one test's leftovers would answer the boxes of the
// next.
void RecordingMessageSink::Clear() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Requests.clear();
  m_Answers.clear();
}

// Replaces answers still queued from an earlier script instead of adding to them.
void RecordingMessageSink::ScriptAnswers(const std::vector<int>& answers) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Answers.assign(answers.begin(), answers.end());
}

bool RecordingMessageSink::Contains(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (const auto& r : m_Requests)
    if (r.text.find(fragment) != std::string::npos) return true;
  return false;
}

RecordingMessageSink& Messages() {
  static RecordingMessageSink sink;
  return sink;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id keeps parallel runs apart, the counter keeps folders within one run apart, and
  // the random number avoids a folder left by an earlier process with the same id.
  m_Path = std::filesystem::temp_directory_path() /
           ("zx-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir() {
  // The error code overload keeps the destructor from throwing; a folder that cannot be removed is
  // left behind without a report.
  std::error_code ec;
  std::filesystem::remove_all(m_Path, ec);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no set order, so sorting makes the result comparable with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

bool WaitsOnNamedPipe(const std::filesystem::path& pipe, const std::function<void()>& read) {
  std::atomic<pid_t> task{0};
  std::atomic<bool> done{false};
  std::thread reader([&] {
    // Published before the read starts, so the loop below can find the thread under /proc; 0 means
    // it is not known yet.
    task.store(static_cast<pid_t>(::gettid()));
    read();
    done.store(true);
  });
  bool waited = false;
  while (!done.load()) {
    if (const pid_t tid = task.load(); tid != 0) {
      std::ifstream wchan("/proc/self/task/" + std::to_string(tid) + "/wchan");
      std::string where;
      std::getline(wchan, where);
      // The names of kernel functions in which a thread sleeps while its open of a named pipe
      // waits for the other end.
      if (where == "wait_for_partner" || where == "fifo_open") {
        waited = true;
        // Without blocking, a write-only open succeeds only when a reader has the pipe open, so
        // this thread cannot get stuck itself. The loop then goes on, as the read may open the
        // pipe again.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
      }
    }
    std::this_thread::yield();
  }
  reader.join();
  return waited;
}

std::map<pid_t, std::uint64_t> BlockedSignalsByThread(pid_t process) {
  std::map<pid_t, std::uint64_t> masks;
  std::error_code ec;
  const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
  // Errors end the walk instead of throwing, so a process that is gone gives an empty map.
  for (std::filesystem::directory_iterator it(tasks, ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream status(it->path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigBlk:", 0) != 0) continue;
      // Skips the 7 characters of the label; the number parser skips the blank after it. A mask of
      // 0000000000000200 gives 0x200, bit 9, which is signal 10.
      masks[static_cast<pid_t>(std::stol(it->path().filename().string()))] = std::stoull(line.substr(7), nullptr, 16);
      break;
    }
  }
  return masks;
}

std::uint64_t Fnv1a64(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    // Unsigned overflow wraps modulo 2^64, which the hash relies on. Empty data returns the
    // starting value unchanged.
    h *= 1099511628211ull;
  }
  return h;
}

namespace {

struct PostScriptToRender {
  std::filesystem::path copy;
  std::string origin;  // the test that wrote it and the file's own name
};

// Guards the list below, and also the numbering of the copies, which comes from its size.
std::mutex g_PostScriptMutex;
std::vector<PostScriptToRender> g_PostScript;

std::filesystem::path PostScriptFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zx-test-ps-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

void RenderInGhostscriptAtEnd(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::string origin = file.filename().string();
  // Outside a running test there is no test info, and the origin is the bare file name.
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    origin = std::string(info->test_suite_name()) + "." + info->name() + ": " + origin;
  std::lock_guard<std::mutex> lock(g_PostScriptMutex);
  std::filesystem::create_directories(PostScriptFolder(), ec);
  // The list size as prefix keeps equal names apart: two files called out.ps become 0-out.ps and
  // 1-out.ps. A failed copy adds no entry, so its number is used again, hence the overwriting
  // below.
  const std::filesystem::path copy =
      PostScriptFolder() / (std::to_string(g_PostScript.size()) + "-" + file.filename().string());
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    ADD_FAILURE() << "could not keep " << file << " for Ghostscript: " << ec.message();
    return;
  }
  g_PostScript.push_back(PostScriptToRender{copy, origin});
}

namespace {

// Runs a shell command and gives its output (stderr included) and exit status.
std::string RunForOutput(const std::string& command, int* status) {
  // The status handed back is the raw one from pclose, to be read with the wait macros. It stays
  // -1 if the shell cannot be started, which WIFEXITED does not take for a normal exit.
  std::string out;
  *status = -1;
  if (std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    *status = ::pclose(pipe);
  }
  return out;
}

std::string PsString(const std::string& text) {
  std::string out = "(";
  for (char c : text) {
    // Parentheses and backslashes are special in a PostScript string: a(b).ps becomes (a\(b\).ps).
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

// A device that paints, at a low resolution: some errors (a shading in a
// space that cannot be inverted) only show when the page is painted.
const char kGhostscript[] = "gs -q -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r10 -sOutputFile=/dev/null";

}  // namespace

std::vector<std::string> RenderCollectedPostScript(bool* skipped) {
  std::vector<PostScriptToRender> files;
  {
    std::lock_guard<std::mutex> lock(g_PostScriptMutex);
    // Taking the whole list at once empties it and frees the lock before the slow rendering.
    files.swap(g_PostScript);
  }
  std::vector<std::string> failures;
  *skipped = std::system("gs --version >/dev/null 2>&1") != 0;
  if (!*skipped && !files.empty()) {
    // Starting Ghostscript takes most of the time, so one run renders every
    // file, each inside save and restore, and names the files that fail.
    std::string driver =
        "/ZxRender { /ZxIndex exch def /ZxFile exch def save /ZxSaved exch def\n"
        "  /ZxStream ZxFile (r) file def ZxStream cvx stopped {\n"
        "    (ZXFAIL ) print ZxIndex =only ( ) print $error /errorname get =only (\\n) print flush\n"
        "    $error /newerror false put\n"
        "  } if\n"
        "  clear cleardictstack ZxStream closefile ZxSaved restore } bind def\n";
    for (size_t i = 0; i < files.size(); ++i)
      driver += PsString(files[i].copy.string()) + " " + std::to_string(i) + " ZxRender\n";
    const std::filesystem::path driverFile = PostScriptFolder() / "render-all.ps";
    WriteFileBytes(driverFile, driver);
    int status = 0;
    // The driver opens the copies from within PostScript, which Ghostscript's file access control
    // refuses unless their folder is permitted.
    const std::string said = RunForOutput(std::string(kGhostscript) + " --permit-file-read='" + PostScriptFolder().string() + "/*' '" +
                                              driverFile.string() + "'",
                                          &status);
    std::vector<bool> failed(files.size(), false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      failed.assign(files.size(), true);  // the run itself broke: every file is rendered alone
    }
    for (size_t at = said.find("ZXFAIL "); at != std::string::npos; at = said.find("ZXFAIL ", at + 1)) {
      // The mark is 7 characters long and the number after it ends at a space: "ZXFAIL 3
      // undefined" gives 3. The range check guards against other output that happens to hold the
      // mark.
      const size_t index = std::strtoul(said.c_str() + at + 7, nullptr, 10);
      if (index < failed.size()) failed[index] = true;
    }
    for (size_t i = 0; i < files.size(); ++i) {
      if (!failed[i]) continue;
      // Alone, for Ghostscript's own report.
      int one = 0;
      // This run decides: a file marked above is reported only if it also exits badly or prints
      // something when rendered alone.
      const std::string report = RunForOutput(std::string(kGhostscript) + " '" + files[i].copy.string() + "'", &one);
      if (!WIFEXITED(one) || WEXITSTATUS(one) != 0 || !report.empty())
        failures.push_back(files[i].origin + " does not render in Ghostscript:\n" + report);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(PostScriptFolder(), ec);
  return failures;
}

std::string WrittenText(const std::function<void(std::FILE*)>& write) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  write(f);
  // The buffer and size are valid only after a flush or close, so the stream is closed before the
  // text is made. The buffer then belongs to the caller, who must free it.
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}
