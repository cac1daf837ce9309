#include "cli/CliServices.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

#include <signal.h>

#include "foundation/AppServices.h"
#include "foundation/Format.h"
#include "foundation/Threads.h"

namespace {

// The first signal that interrupted the run; 0 before one came.
std::atomic<int> g_InterruptSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and set in a signal handler");
// The engine lowers its abort flag again once a drawing has ended; this one
// stays up for the rest of the run.
std::atomic<bool> g_Interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

void OnInterrupt(int signal, siginfo_t*, void* context) {
  // Noted on the main thread alone, whose checks read it (see Threads.h).
  if (PassSignalToMainThread(signal, context)) return;
  int none = 0;
  g_InterruptSignal.compare_exchange_strong(none, signal);
  g_Interrupted.store(true);
  g_bAbort.store(true);
  // A second request ends the program the ordinary way: files are written
  // beside their targets and renamed into place, so nothing half-written
  // is left under a target name.
  std::signal(signal, SIG_DFL);
}

void RestoreDefaultAction(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
}

}  // namespace

int CliMessageSink::Show(const MessageRequest& request) {
  // The picture cache is the run's own means: a picture whose cache file is
  // missing is drawn again, and a line says only what the work did. (Its
  // writes run beside the work, so a note of one would come or not as the
  // threads ran.)
  if (request.aboutCache) return IDOK;
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Messages.push_back(OneLine(request.text, request.names));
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

void InstallInterruptHandlers() {
  for (const int signal : kMainThreadSignals) {
    // A signal ignored when the program started stays ignored: a shell
    // starts a background job so, and a Ctrl-C at the terminal is not meant
    // for it; nohup starts a run that is to outlive its terminal.
    struct sigaction was {};
    if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_sigaction = OnInterrupt;
    handler.sa_flags = SA_SIGINFO;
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
  // The run has nothing left to clean up: a signal that comes from here on,
  // while the program exits, takes its default action at once and ends the
  // run by itself, rather than being only noted for a check that has passed
  // already. One that came before is read below. A signal ignored when the
  // run started keeps being ignored.
  for (const int caught : kMainThreadSignals) {
    struct sigaction was {};
    if (::sigaction(caught, nullptr, &was) == 0 && (was.sa_flags & SA_SIGINFO) != 0 && was.sa_sigaction == OnInterrupt)
      RestoreDefaultAction(caught);
  }
  const int signal = g_InterruptSignal.load();
  if (signal == 0) return;
  std::fflush(nullptr);
  RestoreDefaultAction(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

void SayLine(const std::string& text) { PrintTerminalLine("zembrax-cli", text); }
