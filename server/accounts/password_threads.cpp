#include "server/accounts/password_threads.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace vornsrv {

namespace {

constexpr int kPasswordNice = 5;

// A thread may always lower its own priority. A nice value below the
// rest's lets the threads that read and write sockets take a core from a
// verification whenever they want one, yet still leaves the verification
// its share of a machine busy with other work; the lowest policy
// (SCHED_IDLE) would give it next to nothing there, and every login would
// wait as long as the machine stays busy.
void lowerOwnPriority() {
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kPasswordNice);
}

} // namespace

PasswordThreads::PasswordThreads(int threads) {
  for (int i = 0; i < threads; ++i)
    mThreads.emplace_back([this] { serve(); });
}

PasswordThreads::~PasswordThreads() {
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
  }
  mWork.notify_all();
  for (auto& thread : mThreads)
    thread.join();
}

int PasswordThreads::countFor(unsigned cores, int most) {
  const int spare = static_cast<int>(std::min(cores, 1024u)) - 1;
  return std::clamp(spare, 1, std::max(most, 1));
}

void PasswordThreads::run(const std::function<void()>& work) {
  Job job{&work, nullptr};
  std::unique_lock lock(mMutex);
  mJobs.push_back(&job);
  mWork.notify_one();
  mDone.wait(lock, [&] { return job.done; });
  if (job.failure)
    std::rethrow_exception(job.failure);
}

void PasswordThreads::serve() {
  lowerOwnPriority();
  std::unique_lock lock(mMutex);
  for (;;) {
    mWork.wait(lock, [this] { return mStopping || !mJobs.empty(); });
    if (mJobs.empty())
      return;
    Job* job = mJobs.front();
    mJobs.pop_front();
    lock.unlock();
    try {
      (*job->work)();
    } catch (...) {
      job->failure = std::current_exception();
    }
    lock.lock();
    job->done = true;
    mDone.notify_all();
  }
}

} // namespace vornsrv
