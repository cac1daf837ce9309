#include "cli/CliServices.h"

#include <csignal>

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
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
}

bool WasInterrupted() { return g_Interrupted != 0; }
