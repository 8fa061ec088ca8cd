// Where the password work runs: on threads of its own, below the priority
// of the threads that serve requests, a bounded number at once, while the
// thread that asked for it waits.
#include "server/accounts/password_threads.h"
#include "server/accounts/passwords.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using vornsrv::PasswordThreads;

// Six callers, three per password thread, each pass one piece of work to run(). The work counts
// how many pieces overlap and whether it ran on a thread other than its caller's. It also checks
// whether its nice value is above zero, which means a lower priority than the default.
TEST(PasswordThreadsTest, WorkRunsElsewhereAtTheLowestPriorityAndNoMoreAtOnceThanThreads) {
  constexpr int kThreads = 2;
  PasswordThreads threads(kThreads);
  std::atomic<int> running{0}, mostAtOnce{0}, elsewhere{0}, lowered{0};
  {
    // The jthreads join as this block closes, so the checks below read the counters only after all
    // six run() calls have returned.
    std::vector<std::jthread> callers;
    for (int c = 0; c < 3 * kThreads; ++c)
      callers.emplace_back([&] {
        const pid_t caller = ::gettid();
        threads.run([&] {
          const int now = ++running;
          // Raises mostAtOnce to now unless a larger value is already there; a failed
          // compare_exchange_weak reloads most, so with now 2 and most 1 the loop stores 2, and
          // with most 3 it stops at once.
          for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
          }
          elsewhere += ::gettid() != caller;
          lowered += ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())) > 0;
          // The pause keeps each piece busy long enough for others to start, so a limit above
          // kThreads would show in mostAtOnce.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          --running;
        });
      });
  }
  EXPECT_LE(mostAtOnce, kThreads);
  EXPECT_EQ(elsewhere, 3 * kThreads);
  EXPECT_EQ(lowered, 3 * kThreads);
}

TEST(PasswordThreadsTest, WhatTheWorkThrowsReachesItsCaller) {
  PasswordThreads threads(1);
  // run() rethrows in the caller what the work threw, and the next run() shows the single thread
  // lived through it.
  EXPECT_THROW(threads.run([] { throw std::runtime_error("no memory"); }), std::runtime_error);
  int ran = 0;
  threads.run([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "the thread still serves";
}

// The cases fit one less than the cores, held between one and the most: 8 gives 7, cut to 4; 4
// gives 3; 2 gives 1; 1 and 0 still give 1.
TEST(PasswordThreadsTest, OneThreadForEachCoreButOneAtLeastOneAndNoMoreThanTheMost) {
  EXPECT_EQ(PasswordThreads::countFor(8, 4), 4);
  EXPECT_EQ(PasswordThreads::countFor(4, 4), 3);
  EXPECT_EQ(PasswordThreads::countFor(2, 4), 1);
  EXPECT_EQ(PasswordThreads::countFor(1, 4), 1);
  EXPECT_EQ(PasswordThreads::countFor(0, 4), 1) << "cores unknown";
}

// While every password thread is busy, a hash and a verification wait,
// their callers blocked, and both finish once a thread is free.
TEST(PasswordThreadsTest, HashesAndVerificationsWaitForAPasswordThread) {
  const std::string hash = vornsrv::hashPassword("segredo");
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> holding{0};
  std::vector<std::jthread> holders;
  for (int i = 0; i < vornsrv::PasswordTurn::maxAtOnce(); ++i)
    holders.emplace_back([&] {
      vornsrv::passwordThreads().run([&] {
        ++holding;
        released.wait();
      });
    });
  // Spins until every holder's work is inside run(), so the hash and the verification below find
  // no free thread.
  while (holding < vornsrv::PasswordTurn::maxAtOnce())
    std::this_thread::yield();
  auto hashed = std::async(std::launch::async, [] { return vornsrv::hashPassword("x"); });
  auto verified = std::async(std::launch::async, [&] {
    const auto turn = vornsrv::PasswordTurn::take();
    return turn && vornsrv::verifyPassword(hash, "segredo", *turn);
  });
  // The 300 ms spent waiting for the hash also pass for the verification, so its zero wait checks
  // it after the same delay.
  EXPECT_EQ(hashed.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_EQ(verified.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  release.set_value();
  EXPECT_EQ(hashed.get().rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(verified.get());
}

} // namespace
