// One worker thread that runs file writes off the thread that asks for them,
// in the order they were posted. Every job has a key (the file it writes) and
// a group (the document it belongs to). A job can be cancelled while it waits
// or while it runs: a running job sees its flag and must leave nothing
// behind. At most kMaxWaiting jobs wait; posting one more drops the oldest
// waiting job unrun, so that a writer slower than its callers never holds
// more than a few of the (large) objects the jobs keep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class CBackgroundWriter {
 public:
  using Work = std::function<void(const std::atomic<bool>& cancelled)>;
  static constexpr std::size_t kMaxWaiting = 2;

  CBackgroundWriter() = default;
  // Cancels every job and joins the thread.
  ~CBackgroundWriter();
  CBackgroundWriter(const CBackgroundWriter&) = delete;
  CBackgroundWriter& operator=(const CBackgroundWriter&) = delete;

  // Queues the work; the thread starts with the first job.
  void Post(std::string key, std::string group, Work work);
  // Drops the group's waiting jobs and cancels its running one, returning
  // when that has ended. An empty group means every job.
  void Cancel(const std::string& group);
  // Returns once no job with this key waits or runs.
  void WaitFor(const std::string& key);
  // Returns once no job waits or runs.
  void WaitIdle();
  // The jobs dropped unrun since the start (by the bound or by Cancel).
  unsigned Dropped() const;

 private:
  struct Job {
    std::string key;
    std::string group;
    Work work;
  };
  void Run();
  bool HasKey(const std::string& key) const;

  mutable std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::deque<Job> m_Waiting;
  bool m_bRunning = false;  // a job runs outside the lock
  std::string m_RunningKey;
  std::string m_RunningGroup;
  std::atomic<bool> m_bCancelRunning{false};
  bool m_bQuit = false;
  unsigned m_iDropped = 0;
  std::thread m_Thread;
};
