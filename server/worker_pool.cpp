/*
 * Runs posted jobs on a fixed set of threads that take them from one shared queue in posting
 * order, each thread running one job at a time outside the lock.
 */
#include "server/worker_pool.h"

namespace vornsrv {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < threads; ++i)
    mThreads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
  }
  mWake.notify_all();
  for (auto& thread : mThreads)
    thread.join();
}

void WorkerPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
  }
  mWake.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mMutex);
      mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
      // Only an empty queue ends a thread, so stopping still drains the jobs.
      if (mJobs.empty())
        return;
      job = std::move(mJobs.front());
      mJobs.pop_front();
    }
    job();
  }
}

} // namespace vornsrv
