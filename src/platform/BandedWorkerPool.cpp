// The threads that draw bands, kept between pictures, and how many a
// picture is drawn with.
#include "platform/BandedInternal.h"

#include <charconv>
#include <string_view>
#include <thread>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "foundation/Threads.h"

namespace Banded {

namespace {

std::atomic<int> g_RenderThreads{0};

int ThreadsFromEnvironment() {
  const char* env = std::getenv("ZX_RENDER_THREADS");
  if (env == nullptr) return 0;
  const std::string_view text(env);
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1) return 0;
  return std::min(n, 256);
}

}  // namespace

// A thread waits for `word` to leave 0 without spinning; another sets it to
// 1 and wakes it (Signal). The kernel is asked only when the waiter sleeps
// (it marks the word 2 first) and only to wake a thread asleep: a signal that
// comes before the wait costs no call at all.
void WaitForSignal(std::atomic<std::uint32_t>& word) {
  std::uint32_t seen = word.load(std::memory_order_acquire);
  while (seen != 1) {
    if (seen == 0 && !word.compare_exchange_weak(seen, 2, std::memory_order_acquire)) continue;
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, 2u, nullptr, nullptr, 0);
    seen = word.load(std::memory_order_acquire);
  }
}

void Signal(std::atomic<std::uint32_t>& word) {
  if (word.exchange(1, std::memory_order_release) == 2) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }
}


namespace {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t), "a futex word is 32 bits");

// Threads kept between pictures to draw them: starting a thread and giving
// its stack back cost about as much as drawing a small picture's bands.
// Each task is started at once, on a waiting thread or on a new one, so
// that tasks never wait for each other. The threads wait for tasks until the
// process ends.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    // Never destroyed: its threads may still wait when the process ends.
    static WorkerPool* const pool = new WorkerPool();
    return *pool;
  }

  // False when no thread could be had for `task`. A waiting thread is
  // handed the task and woken alone; a new thread starts with it.
  bool Start(std::function<void()> task) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Idle.empty()) {
      auto* thread = new Thread{};
      thread->task = std::move(task);
      try {
        StartThread([this, thread] { Serve(*thread); }).detach();
      } catch (...) {
        delete thread;
        return false;
      }
      return true;
    }
    Thread* thread = m_Idle.back();
    m_Idle.pop_back();
    thread->task = std::move(task);
    lock.unlock();
    Signal(thread->signal);
    return true;
  }

 private:
  // A kept thread: the task it runs, and the word it waits on between tasks.
  struct Thread {
    std::atomic<std::uint32_t> signal{1};
    std::function<void()> task;
  };

  [[noreturn]] void Serve(Thread& thread) {
    while (true) {
      thread.task();
      thread.task = nullptr;
      {
        std::lock_guard<std::mutex> lock(m_Mutex);
        thread.signal.store(0, std::memory_order_relaxed);
        m_Idle.push_back(&thread);
      }
      WaitForSignal(thread.signal);
    }
  }

  std::mutex m_Mutex;
  std::vector<Thread*> m_Idle;  // threads waiting for a task, the last to finish at the back
};

}  // namespace

}  // namespace Banded

using namespace Banded;

int GetRenderThreadCount() {
  const int set = g_RenderThreads.load();
  if (set > 0) return set;
  static const int fromEnvironment = ThreadsFromEnvironment();
  if (fromEnvironment > 0) return fromEnvironment;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(std::min(hardware, 256u));
}

void SetRenderThreadCount(int threads) { g_RenderThreads.store(std::max(threads, 0)); }

bool StartOnRenderThread(std::function<void()> task) { return WorkerPool::Instance().Start(std::move(task)); }

