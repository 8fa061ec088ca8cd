#pragma once

// Every turn at the password work held, and as many waiting for one as
// may: the next hash or verification is declined, not queued.
#include "server/accounts/passwords.h"

#include <thread>
#include <vector>

namespace test_support {

class FullPasswordGate {
public:
  FullPasswordGate() {
    for (int i = 0; i < vornsrv::PasswordTurn::maxAtOnce(); ++i)
      mHeld.push_back(std::move(*vornsrv::PasswordTurn::take()));
    for (int i = 0; i < vornsrv::PasswordTurn::kMaxWaiting; ++i)
      mWaiting.emplace_back([] { vornsrv::PasswordTurn::take(); });
    while (vornsrv::PasswordTurn::waiting() < vornsrv::PasswordTurn::kMaxWaiting)
      std::this_thread::yield();
  }
  ~FullPasswordGate() {
    mHeld.clear();
    for (auto& waiter : mWaiting)
      waiter.join();
  }
  FullPasswordGate(const FullPasswordGate&) = delete;
  FullPasswordGate& operator=(const FullPasswordGate&) = delete;

private:
  std::vector<vornsrv::PasswordTurn> mHeld;
  std::vector<std::thread> mWaiting;
};

} // namespace test_support
