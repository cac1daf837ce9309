// One drawing on a thread of its own. The caller's thread (the window thread
// of the desktop program, the main thread of the command line) starts a job,
// polls it and never waits for it; a job that has ended is handed over on the
// caller's thread by the next poll, which joins the thread first.
//
// What the work leaves for the hand-over is published by the finished flag:
// the work's thread stores it with release order after its last write, and
// the poll loads it with acquire order before it reads anything, so the
// hand-over sees every write of the work. The abort flag (g_bAbort) is the
// one the drawing code tests; the poll takes and clears it before the
// hand-over, which is told whether the work was asked to stop, so that a
// hand-over may start the next job at once.
//
// Each job runs on a new thread, so it starts with a fresh random stream.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CDrawingJob {
 public:
  enum class State {
    Idle,      // no job
    Running,   // the work runs, or has ended and waits for the next poll
    HandedOver // this poll joined the thread and ran the hand-over
  };

  CDrawingJob() = default;
  // A job still running is abandoned: the abort flag is set and its thread joined.
  ~CDrawingJob();
  CDrawingJob(const CDrawingJob&) = delete;
  CDrawingJob& operator=(const CDrawingJob&) = delete;

  // Starts the work on a new thread. Refused while a job exists ("BBT:A
  // thread is already running") or when no thread can be made ("BFT:Could
  // not create second thread RAM"), each with a level-0 message.
  bool Start(std::function<void()> work);
  using HandOver = std::function<void(bool aborted)>;
  // On the caller's thread: Idle without a job, Running while the work runs,
  // HandedOver once after it has ended: the thread is joined, the abort flag
  // taken and cleared, and the hand-over runs with it.
  State Poll(const HandOver& handOver);
  // Waits for the work to end and hands it over (closing down only: the
  // caller's thread blocks).
  void Finish(const HandOver& handOver);
  // Blocks the caller until the work has ended (true) or the time is up, so
  // that a caller with nothing else to do wakes when the work ends instead of
  // polling. The hand-over is still the next Poll's.
  bool WaitForEnd(std::chrono::milliseconds timeout);

  // A job exists: from Start until its hand-over.
  bool IsRunning() const { return m_Thread.joinable(); }
  // The work has ended and waits for its hand-over.
  bool HasFinished() const { return m_bFinished.load(std::memory_order_acquire); }
  // Asks the work to stop early (the Stop command).
  static void RequestAbort();
  // Called on the work's thread as soon as the work has ended (after the
  // finished flag is published), so that a caller may poll at once instead
  // of at its next timer tick. It must not block or touch the job; the
  // hand-over is still the next Poll's. Setting it (an empty one: none)
  // waits for a call in progress, so the old one is never called afterwards.
  void SetEndNotifier(std::function<void()> notifier);

 private:
  std::thread m_Thread;
  std::atomic<bool> m_bFinished{false};
  std::mutex m_EndMutex;
  std::condition_variable m_Ended;
  std::function<void()> m_EndNotifier;  // guarded by m_EndMutex
};
