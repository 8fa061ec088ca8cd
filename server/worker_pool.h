#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vornsrv {

// A fixed number of threads running the jobs given to them in order: the
// work behind a request (database, password checks, file reads) runs here,
// never on the threads that read and write sockets.
class WorkerPool {
public:
  explicit WorkerPool(int threads);
  // Runs the jobs already given, then joins.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> job);

private:
  void work();

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mJobs;
  bool mStopping = false;
  std::vector<std::thread> mThreads;
};

} // namespace vornsrv
