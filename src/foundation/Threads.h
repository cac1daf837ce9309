// The threads the program starts, and the signals that end it.
//
// Ctrl+C (SIGINT), a termination request (SIGTERM) and a closed terminal
// (SIGHUP) are handled on the main thread alone: the command line's handlers
// and the checks that read what they noted, the desktop program's window
// thread, which reads the signal's pipe, all run there, and a handler that ran
// on another thread could note its signal just after the main thread's last
// look. So every thread the program starts starts with those signals blocked
// (StartThread), and the system hands each of them, sent to the process, to
// the main thread, which keeps them unblocked. A thread a library starts
// (Qt's, say) may not block them: a handler that finds itself on such a
// thread passes the signal on to the main thread and blocks it there from
// then on (PassSignalToMainThread).
#pragma once

#include <csignal>
#include <thread>
#include <utility>

// The signals the program handles on its main thread.
inline constexpr int kMainThreadSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Blocks the main thread's signals in the calling thread while it lives; the
// thread's mask is as it was afterwards.
class CMainThreadSignalsBlocked {
 public:
  CMainThreadSignalsBlocked();
  ~CMainThreadSignalsBlocked();
  CMainThreadSignalsBlocked(const CMainThreadSignalsBlocked&) = delete;
  CMainThreadSignalsBlocked& operator=(const CMainThreadSignalsBlocked&) = delete;

 private:
  sigset_t m_Previous;
};

// A std::thread running `f(args...)`, with the main thread's signals blocked
// from its first instruction: it takes the mask of the thread that starts
// it, blocked meanwhile. Every thread of the program is started so. Throws
// as std::thread does when no thread can be had.
template <class F, class... Args>
std::thread StartThread(F&& f, Args&&... args) {
  const CMainThreadSignalsBlocked blocked;
  return std::thread(std::forward<F>(f), std::forward<Args>(args)...);
}

// Called first in a handler of one of the main thread's signals (installed
// with SA_SIGINFO: `context` is its third argument). False on the main
// thread: the handler goes on. On any other thread the signal is blocked in
// that thread once the handler returns, sent to the main thread, and true:
// the handler is to return at once. Safe in a signal handler.
bool PassSignalToMainThread(int signal, void* context);

// Whether the calling thread is the process's main thread. Safe in a signal
// handler.
bool OnMainThread();
