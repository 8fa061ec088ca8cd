#include "server/http/worker_pool.h"

namespace vornsrv {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < threads; ++i)
    mWorkers.push_back(std::make_unique<Worker>());
  for (auto& worker : mWorkers)
    mThreads.emplace_back([this, &self = *worker] { work(self); });
}

WorkerPool::~WorkerPool() {
  std::vector<Worker*> idle;
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
    idle.swap(mIdle);
  }
  for (Worker* worker : idle)
    worker->wake.notify_one();
  for (auto& thread : mThreads)
    thread.join();
}

// The worker is woken after the lock is let go, so that it does not wake
// only to wait for the lock.
void WorkerPool::post(std::function<void()> job) {
  Worker* worker = nullptr;
  {
    std::lock_guard lock(mMutex);
    if (mIdle.empty()) {
      mJobs.push_back(std::move(job));
      return;
    }
    worker = mIdle.back();
    mIdle.pop_back();
    worker->job = std::move(job);
    worker->handed = true;
  }
  worker->wake.notify_one();
}

void WorkerPool::work(Worker& self) {
  std::unique_lock lock(mMutex);
  while (auto job = nextJob(self, lock)) {
    lock.unlock();
    job();
    job = nullptr; // what the job holds goes before the next wait
    lock.lock();
  }
}

std::function<void()> WorkerPool::nextJob(Worker& self, std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (!mJobs.empty()) {
      auto job = std::move(mJobs.front());
      mJobs.pop_front();
      return job;
    }
    if (mStopping)
      return {};
    mIdle.push_back(&self);
    self.wake.wait(lock, [&] { return self.handed || mStopping; });
    if (self.handed) {
      self.handed = false;
      return std::move(self.job);
    }
  }
}

} // namespace vornsrv
