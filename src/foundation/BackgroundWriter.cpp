/*
 * Hands queued jobs to one worker thread through a deque guarded by one mutex. Run takes the front
 * job and executes it unlocked, while m_bRunning and the running key and group stand for it.
 * Posters, the worker and the waiting calls share one condition variable, so each rechecks its own
 * predicate after waking.
 */
#include "foundation/BackgroundWriter.h"

#include <utility>

#include "foundation/Threads.h"

CBackgroundWriter::~CBackgroundWriter() {
  std::deque<Job> dropped;
  {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_bQuit = true;
    dropped.swap(m_Waiting);
    m_bCancelRunning.store(true, std::memory_order_release);
  }
  m_Changed.notify_all();
  if (m_Thread.joinable()) m_Thread.join();
  // The dropped jobs release what they hold here, outside the lock.
}

void CBackgroundWriter::Post(std::string key, std::string group, Work work) {
  // Declared before the lock so that a displaced job is destroyed after the mutex is released.
  Job dropped;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bQuit) return;
    // The running job is not counted: with A running and B, C waiting, posting D drops B.
    if (m_Waiting.size() >= kMaxWaiting) {
      dropped = std::move(m_Waiting.front());
      m_Waiting.pop_front();
      ++m_iDropped;
    }
    m_Waiting.push_back(Job{std::move(key), std::move(group), std::move(work)});
    if (!m_Thread.joinable()) m_Thread = StartThread([this] { Run(); });
  }
  m_Changed.notify_all();
}

void CBackgroundWriter::Cancel(const std::string& group) {
  std::deque<Job> dropped;
  {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (auto it = m_Waiting.begin(); it != m_Waiting.end();) {
      if (group.empty() || it->group == group) {
        dropped.push_back(std::move(*it));
        it = m_Waiting.erase(it);
        ++m_iDropped;
      } else {
        ++it;
      }
    }
    if (m_bRunning && (group.empty() || m_RunningGroup == group)) {
      m_bCancelRunning.store(true, std::memory_order_release);
      // For a named group, another group's job running also ends the wait, since the worker may
      // start it before this thread wakes.
      m_Changed.wait(lock, [this, &group] { return !m_bRunning || (!group.empty() && m_RunningGroup != group); });
    }
  }
}

// The caller must hold m_Mutex.
bool CBackgroundWriter::HasKey(const std::string& key) const {
  if (m_bRunning && m_RunningKey == key) return true;
  for (const Job& job : m_Waiting)
    if (job.key == key) return true;
  return false;
}

void CBackgroundWriter::WaitFor(const std::string& key) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  // A dropped job also ends the wait, so returning does not prove that the file was written.
  m_Changed.wait(lock, [this, &key] { return !HasKey(key); });
}

void CBackgroundWriter::WaitIdle() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Changed.wait(lock, [this] { return !m_bRunning && m_Waiting.empty(); });
}

unsigned CBackgroundWriter::Dropped() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_iDropped;
}

void CBackgroundWriter::Run() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Changed.wait(lock, [this] { return m_bQuit || !m_Waiting.empty(); });
    if (m_bQuit) return;
    Job job = std::move(m_Waiting.front());
    m_Waiting.pop_front();
    m_bRunning = true;
    m_RunningKey = job.key;
    m_RunningGroup = job.group;
    // Reset before unlocking, so a Cancel aimed at this job cannot be overwritten.
    m_bCancelRunning.store(false, std::memory_order_release);
    lock.unlock();
    job.work(m_bCancelRunning);
    // What the job holds is released before anyone is told it has ended.
    job = Job();
    lock.lock();
    m_bRunning = false;
    m_RunningKey.clear();
    m_RunningGroup.clear();
    m_Changed.notify_all();
  }
}
