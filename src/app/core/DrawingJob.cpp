/*
 * Runs one piece of work on its own thread and passes its end back to the caller's thread. A
 * joinable m_Thread marks an existing job, so it stays unjoined after the work ends until Finish,
 * usually through Poll, joins it and runs the hand-over.
 */
#include "app/core/DrawingJob.h"

#include <system_error>

#include "foundation/Logger.h"
#include "foundation/AppServices.h"
#include "foundation/Threads.h"

CDrawingJob::~CDrawingJob() {
  if (!m_Thread.joinable()) return;
  RequestAbort();
  m_Thread.join();
  // The flag is global, so left set it would also stop the next job's drawing.
  g_bAbort.store(false, std::memory_order_release);
}

bool CDrawingJob::Start(std::function<void()> work) {
  if (m_Thread.joinable()) {
    g_Logger.Log(0, "BBT:A thread is already running %p\n", reinterpret_cast<void*>(m_Thread.native_handle()));
    return false;
  }
  m_bFinished.store(false, std::memory_order_relaxed);
  SetGenerationProgress(0);
  try {
    m_Thread = StartThread([this, work = std::move(work)] {
      work();
      {
        // Storing the flag under the mutex keeps WaitForEnd from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> lock(m_EndMutex);
        m_bFinished.store(true, std::memory_order_release);
        if (m_EndNotifier) m_EndNotifier();
      }
      m_Ended.notify_all();
    });
  } catch (const std::system_error&) {
    g_Logger.Log(0, "BFT:Could not create second thread RAM");
    return false;
  }
  g_Logger.Log(2, "Thread 0x%lX started\n", static_cast<unsigned long>(m_Thread.native_handle()));
  return true;
}

CDrawingJob::State CDrawingJob::Poll(const HandOver& handOver) {
  if (!m_Thread.joinable()) return State::Idle;
  if (!m_bFinished.load(std::memory_order_acquire)) return State::Running;
  Finish(handOver);
  return State::HandedOver;
}

void CDrawingJob::Finish(const HandOver& handOver) {
  if (!m_Thread.joinable()) return;
  // Joining first frees m_Thread, which lets the hand-over call Start again.
  m_Thread.join();
  m_bFinished.store(false, std::memory_order_relaxed);
  const bool aborted = g_bAbort.exchange(false, std::memory_order_acq_rel);
  if (handOver) handOver(aborted);
}

bool CDrawingJob::WaitForEnd(std::chrono::milliseconds timeout) {
  if (!m_Thread.joinable()) return true;
  std::unique_lock<std::mutex> lock(m_EndMutex);
  return m_Ended.wait_for(lock, timeout, [this] { return m_bFinished.load(std::memory_order_acquire); });
}

void CDrawingJob::SetEndNotifier(std::function<void()> notifier) {
  std::lock_guard<std::mutex> lock(m_EndMutex);
  m_EndNotifier = std::move(notifier);
}

void CDrawingJob::RequestAbort() { g_bAbort.store(true, std::memory_order_release); }
