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
// The engine lowers its abort flag again once a drawing has ended; this one
// stays up for the rest of the run.
std::atomic<bool> g_Interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

void OnInterrupt(int signal) {
  int none = 0;
  g_InterruptSignal.compare_exchange_strong(none, signal);
  g_Interrupted.store(true);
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
  if (std::find(m_Notes.begin(), m_Notes.end(), note) == m_Notes.end()) m_Notes.push_back(note);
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

const std::atomic<bool>& InterruptFlag() { return g_Interrupted; }

int InterruptedExitCode() {
  const int signal = g_InterruptSignal.load();
  return 128 + (signal != 0 ? signal : SIGINT);
}

void EndByInterruptSignal() {
  const int signal = g_InterruptSignal.load();
  if (signal == 0) return;
  std::fflush(nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

namespace {

// U+202A..U+202E (E2 80 AA..AE) and U+2066..U+2069 (E2 81 A6..A9): the
// embeddings, overrides and isolates of bidirectional text.
bool IsBidiControl(std::string_view c) {
  if (c.size() != 3 || static_cast<unsigned char>(c[0]) != 0xE2) return false;
  const auto second = static_cast<unsigned char>(c[1]);
  const auto third = static_cast<unsigned char>(c[2]);
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = Utf8CharLength(text);
    const auto first = static_cast<unsigned char>(text.front());
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
    const bool c1 = n == 2 && first == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    const bool control = n == 1 && (first < 0x20 || first >= 0x7F);
    if (first == '\\') {
      out += "\\\\";
    } else if (control || c1 || IsBidiControl(text.substr(0, n))) {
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
