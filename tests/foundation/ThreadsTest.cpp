#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Threads.h"

namespace {

pid_t ThisThread() { return ::gettid(); }

std::uint64_t Bits(std::initializer_list<int> signals) {
  std::uint64_t bits = 0;
  for (const int signal : signals) bits |= std::uint64_t{1} << (signal - 1);
  return bits;
}

const std::uint64_t kEnding = Bits({SIGINT, SIGTERM, SIGHUP});

}  // namespace

// A thread started for the program blocks the signals the main thread
// handles, and so does every thread it starts in turn; the thread that starts
// it keeps its own mask.
TEST(Threads, AThreadStartedBlocksTheMainThreadsSignals) {
  ASSERT_EQ(BlockedSignalsByThread(::getpid()).at(::getpid()) & kEnding, 0u);
  std::atomic<bool> release{false};
  std::atomic<pid_t> inner{0};
  std::atomic<pid_t> outer{0};
  std::thread nested;
  std::thread thread = StartThread([&] {
    nested = StartThread([&] {
      inner = ThisThread();
      while (!release) std::this_thread::yield();
    });
    outer = ThisThread();
    while (!release) std::this_thread::yield();
  });
  while (outer == 0 || inner == 0) std::this_thread::yield();
  const std::map<pid_t, std::uint64_t> masks = BlockedSignalsByThread(::getpid());
  EXPECT_EQ(masks.at(::getpid()) & kEnding, 0u);
  EXPECT_EQ(masks.at(outer) & kEnding, kEnding);
  EXPECT_EQ(masks.at(inner) & kEnding, kEnding);
  release = true;
  thread.join();
  nested.join();
}

namespace {

std::atomic<pid_t> g_PassedOnFrom{0};
std::atomic<pid_t> g_HandledOn{0};

void OnHangUp(int signal, siginfo_t*, void* context) {
  if (PassSignalToMainThread(signal, context)) {
    g_PassedOnFrom = ThisThread();
    return;
  }
  g_HandledOn = ThisThread();
}

}  // namespace

// A thread a library started, which blocks nothing, is sent the signal: its
// handler passes it to the main thread, where it is handled once the main
// thread takes it, and the thread blocks it from then on.
TEST(Threads, ASignalThatReachesAnotherThreadIsHandledOnTheMainThread) {
  struct sigaction action {};
  action.sa_sigaction = &OnHangUp;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGHUP, &action, &previous), 0);
  g_PassedOnFrom = 0;
  g_HandledOn = 0;

  std::atomic<pid_t> library{0};
  std::atomic<std::uint64_t> maskAfter{0};
  {
    const CMainThreadSignalsBlocked mainTakesNothingYet;
    sigset_t none;
    sigemptyset(&none);
    std::thread thread([&] {
      ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
      library = ThisThread();
      while (g_PassedOnFrom == 0 && g_HandledOn == 0) std::this_thread::yield();
      // Back from the handler: the mask it returned to.
      maskAfter = BlockedSignalsByThread(::getpid()).at(ThisThread());
    });
    while (library == 0) std::this_thread::yield();
    ::pthread_kill(thread.native_handle(), SIGHUP);
    thread.join();
    EXPECT_EQ(g_PassedOnFrom, library);
    EXPECT_EQ(maskAfter & Bits({SIGHUP}), Bits({SIGHUP}));
    EXPECT_EQ(g_HandledOn, 0);
  }
  // The main thread takes the signal as it unblocks it.
  EXPECT_EQ(g_HandledOn, ::getpid());
  ::sigaction(SIGHUP, &previous, nullptr);
}
