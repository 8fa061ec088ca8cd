#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vornsrv {

// A fixed number of threads running the jobs given to them in order: the
// work behind a request that may wait (database changes, password checks,
// long texts, file reads) runs here, never on the threads that read and
// write sockets.
//
// A job goes straight to the worker that went idle last, woken alone: with
// one wake-up shared by all, every job woke several workers that then
// queued on the pool's lock, three thread switches a request where one
// does.
class WorkerPool {
public:
  explicit WorkerPool(int threads);
  // Runs the jobs already given, then joins.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> job);

private:
  struct Worker {
    std::condition_variable wake;
    std::function<void()> job; // handed over while the worker waits
    bool handed = false;
  };

  void work(Worker& self);
  // With the lock held: the next job for `self`, waiting for one; empty
  // once the pool stops and no job is left.
  std::function<void()> nextJob(Worker& self, std::unique_lock<std::mutex>& lock);

  std::mutex mMutex;
  std::deque<std::function<void()>> mJobs; // given while no worker was idle
  std::vector<Worker*> mIdle;              // the last to go idle at the back
  bool mStopping = false;
  std::vector<std::unique_ptr<Worker>> mWorkers;
  std::vector<std::thread> mThreads;
};

} // namespace vornsrv
