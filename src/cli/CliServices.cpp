#include "cli/CliServices.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include <signal.h>

#include "foundation/AppServices.h"

namespace {

volatile std::sig_atomic_t g_Interrupted = 0;

void OnInterrupt(int signal) {
  g_Interrupted = 1;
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
  for (const int signal : {SIGINT, SIGTERM}) {
    // A signal ignored when the program started stays ignored: a shell
    // starts a background job so, and a Ctrl-C at the terminal is not meant
    // for it.
    struct sigaction was {};
    if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = OnInterrupt;
    sigemptyset(&handler.sa_mask);
    ::sigaction(signal, &handler, nullptr);
  }
}

bool WasInterrupted() { return g_Interrupted != 0; }
