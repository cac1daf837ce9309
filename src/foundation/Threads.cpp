#include "foundation/Threads.h"

#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>

namespace {

sigset_t MainThreadSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kMainThreadSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

CMainThreadSignalsBlocked::CMainThreadSignalsBlocked() {
  const sigset_t set = MainThreadSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &m_Previous);
}

CMainThreadSignalsBlocked::~CMainThreadSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &m_Previous, nullptr); }

bool OnMainThread() { return ::gettid() == ::getpid(); }

bool PassSignalToMainThread(int signal, void* context) {
  if (OnMainThread()) return false;
  const int saved = errno;
  // The thread returns from the handler to the mask its context holds: the
  // signal stays blocked there, and the system hands the next one, sent to
  // the process, to a thread that takes it, the main one.
  if (context != nullptr) sigaddset(&static_cast<ucontext_t*>(context)->uc_sigmask, signal);
  const pid_t process = ::getpid();
  ::tgkill(process, process, signal);
  errno = saved;
  return true;
}
