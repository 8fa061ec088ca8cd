// The pool behind the server's endpoints: every job runs once, a busy
// worker holds no one else's job, and a stop runs what was given first.
#include "server/http/worker_pool.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using vornsrv::WorkerPool;

namespace {

TEST(WorkerPoolTest, JobsFromManyThreadsEachRunOnce) {
  constexpr int kPosters = 4;
  constexpr int kJobsEach = 2000;
  std::mutex mutex;
  std::multiset<int> ran;
  {
    WorkerPool pool(3);
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
      posters.emplace_back([&, p] {
        for (int i = 0; i < kJobsEach; ++i)
          pool.post([&, job = p * kJobsEach + i] {
            std::lock_guard lock(mutex);
            ran.insert(job);
          });
      });
    for (auto& poster : posters)
      poster.join();
  }
  ASSERT_EQ(ran.size(), size_t{kPosters * kJobsEach});
  for (int job = 0; job < kPosters * kJobsEach; ++job)
    EXPECT_EQ(ran.count(job), 1u) << job;
}

// Two workers, one held: the other takes every job given meanwhile.
TEST(WorkerPoolTest, AHeldWorkerDoesNotHoldTheOthersJobs) {
  WorkerPool pool(2);
  std::promise<void> release;
  std::promise<void> holding;
  pool.post([&, wait = release.get_future().share()] {
    holding.set_value();
    wait.wait();
  });
  holding.get_future().wait();
  std::atomic<int> done{0};
  std::promise<void> allDone;
  for (int i = 0; i < 50; ++i)
    pool.post([&] {
      if (++done == 50)
        allDone.set_value();
    });
  allDone.get_future().wait();
  EXPECT_EQ(done, 50);
  release.set_value();
}

// Jobs queued behind busy workers, and jobs that a job gives while the
// pool stops, all run before the pool is gone.
TEST(WorkerPoolTest, AStopRunsTheJobsGivenFirst) {
  std::atomic<int> ran{0};
  {
    WorkerPool pool(2);
    for (int i = 0; i < 100; ++i)
      pool.post([&] {
        std::this_thread::yield();
        ++ran;
      });
    pool.post([&] { pool.post([&] { ++ran; }); });
  }
  EXPECT_EQ(ran, 101);
}

} // namespace
