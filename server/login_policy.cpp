#include "server/login_policy.h"

#include "server/passwords.h"

namespace vornsrv {

LoginPolicy::LoginPolicy(Store& store, LoginThrottle::Clock::duration lockTime)
    : mStore(store), mThrottle(lockTime) {}

// A locked login stops guessing, not its owner: a pair verified before
// still passes, and nothing is verified. A verification that would wait
// behind too many others is not waited for.
LoginResult LoginPolicy::check(const std::string& login, const std::string& password,
                               bool mayVerify) {
  // No account has an empty login, so there is nothing to guess there.
  const bool counted = !login.empty();
  const bool locked = counted && mThrottle.isLocked(login);
  LoginResult result;
  try {
    std::optional<DeclineVerifications> decline;
    if (locked || !mayVerify)
      decline.emplace();
    result.account = mStore.checkLogin(login, password);
  } catch (const VerificationDeclined&) {
    result.outcome = locked ? LoginOutcome::Locked : LoginOutcome::Busy;
    return result;
  }
  if (!result.account) {
    if (counted)
      mThrottle.failed(login);
    result.outcome = LoginOutcome::BadPair;
    return result;
  }
  if (!locked)
    mThrottle.succeeded(login);
  result.outcome = LoginOutcome::Accepted;
  return result;
}

} // namespace vornsrv
