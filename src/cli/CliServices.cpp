#include "cli/CliServices.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

#include <signal.h>

#include "foundation/AppServices.h"
#include "foundation/Format.h"

namespace {

// The first signal that interrupted the run; 0 before one came.
std::atomic<int> g_InterruptSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and set in a signal handler");

void OnInterrupt(int signal) {
  int none = 0;
  g_InterruptSignal.compare_exchange_strong(none, signal);
  g_bAbort.store(true);
  // A second request ends the program the ordinary way: files are written
  // beside their targets and renamed into place, so nothing half-written
  // is left under a target name.
  std::signal(signal, SIG_DFL);
}

}  // namespace

int CliMessageSink::Show(const MessageRequest& request) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Messages.push_back(OneLine(request.text));
  return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
}

std::vector<std::string> CliMessageSink::TakeMessages() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<std::string> out;
  out.swap(m_Messages);
  return out;
}

void CliMessageSink::AddNote(const std::string& note) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::string line = OneLine(note);
  if (std::find(m_Notes.begin(), m_Notes.end(), line) == m_Notes.end()) m_Notes.push_back(std::move(line));
}

std::vector<std::string> CliMessageSink::TakeNotes() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<std::string> out;
  out.swap(m_Notes);
  return out;
}

std::string OneLine(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    const bool isBlank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (isBlank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

void InstallInterruptHandlers() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored when the program started stays ignored: a shell
    // starts a background job so, and a Ctrl-C at the terminal is not meant
    // for it; nohup starts a run that is to outlive its terminal.
    struct sigaction was {};
    if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = OnInterrupt;
    sigemptyset(&handler.sa_mask);
    ::sigaction(signal, &handler, nullptr);
  }
}

bool WasInterrupted() { return g_InterruptSignal.load() != 0; }

int InterruptedExitCode() {
  const int signal = g_InterruptSignal.load();
  return 128 + (signal != 0 ? signal : SIGINT);
}

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = Utf8CharLength(text);
    const auto first = static_cast<unsigned char>(text.front());
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
    const bool c1 = n == 2 && first == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    const bool control = n == 1 && (first < 0x20 || first >= 0x7F);
    if (control || c1) {
      for (const char byte : text.substr(0, n)) {
        out += StrPrintf("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
      }
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out;
}

void SayLine(const std::string& text) {
  const std::string line = "zembrax-cli: " + TerminalSafe(text) + "\n";
  std::fputs(line.c_str(), stderr);
}
