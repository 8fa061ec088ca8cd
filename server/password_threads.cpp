#include "server/password_threads.h"

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vornsrv {

namespace {

// Both are allowed to any thread: a thread may always lower its own
// priority. SCHED_IDLE runs the work on time no other thread wants, which
// kept the version query's 95th percentile under a flood at a third of
// what the lowest nice value alone did; the nice value stays for where
// the policy is refused. Where both are, the work still runs, only sooner.
void lowerOwnPriority() {
  sched_param param{};
  param.sched_priority = 0;
  ::sched_setscheduler(0, SCHED_IDLE, &param);
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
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
