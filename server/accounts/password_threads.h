#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vornsrv {

// Threads of their own for the password work, fewer than the cores and at
// a lower priority than the rest: an Argon2id verification takes a core for
// tens of milliseconds, and many of them at once would take the cores the
// threads that read and write sockets need. So a flood of wrong passwords
// slows the logins, not every other request.
class PasswordThreads {
public:
  explicit PasswordThreads(int threads);
  // Finishes the work already given, then joins.
  ~PasswordThreads();
  PasswordThreads(const PasswordThreads&) = delete;
  PasswordThreads& operator=(const PasswordThreads&) = delete;

  // Runs `work` on one of the threads while the caller waits; what it
  // throws is thrown here.
  void run(const std::function<void()>& work);

  // As many as leave a core to the rest, at least one, never more than
  // `most`.
  static int countFor(unsigned cores, int most);

private:
  struct Job {
    const std::function<void()>* work;
    std::exception_ptr failure;
    bool done = false;
  };

  void serve();

  std::mutex mMutex;
  std::condition_variable mWork;
  std::condition_variable mDone;
  std::deque<Job*> mJobs;
  bool mStopping = false;
  std::vector<std::thread> mThreads;
};

} // namespace vornsrv
