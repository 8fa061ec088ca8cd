#include "server/accounts/login_policy.h"

#include "server/accounts/names.h"

namespace vornsrv {

namespace {

LoginResult outcomeOf(PairCheck pair) {
  switch (pair.result) {
  case PairResult::Matched:
    return {LoginOutcome::Accepted, std::move(pair.account)};
  case PairResult::Wrong:
    return {LoginOutcome::BadPair, std::nullopt};
  case PairResult::NotVerified:
    break;
  }
  return {LoginOutcome::Busy, std::nullopt};
}

} // namespace

LoginPolicy::LoginPolicy(Store& store, LoginThrottle::Clock::duration lockTime,
                         LoginThrottle::Now now)
    : mStore(store), mThrottle(lockTime, std::move(now)) {}

// A login's guesses count as one however it is typed: composed or not, as
// the store finds it either way, and in any letter case (the throttle).
// Each guess is counted before its pair is looked at, so guesses at once
// cannot get past the count while the first ones are verified.
LoginResult LoginPolicy::check(const std::string& login, const std::string& password,
                               bool mayVerify, Store::Snapshot* within,
                               const std::string& address) {
  // No account has an empty login, so there is nothing to guess or lock.
  if (login.empty())
    return outcomeOf(mStore.checkPair(login, password, mayVerify, within));
  LoginThrottle::Guess guess = mThrottle.take(composedForm(login), address);
  return checkCounted(guess, login, password, mayVerify, within);
}

// During a lock only a remembered pair passes, unverified, unless the
// address had no part in the guesses that locked the login. A refusal in a
// lock says locked, whatever the pair.
LoginResult LoginPolicy::checkCounted(LoginThrottle::Guess& guess, const std::string& login,
                                      const std::string& password, bool mayVerify,
                                      Store::Snapshot* within) {
  using Admission = LoginThrottle::Admission;
  if (guess.admission() == Admission::Refused)
    return {LoginOutcome::Locked, std::nullopt};
  if (guess.admission() == Admission::Wait) {
    LoginResult result = outcomeOf(mStore.checkPair(login, password, false, within));
    if (result.account)
      return result;
    return {LoginOutcome::Busy, std::nullopt};
  }
  const bool verifies = guess.admission() == Admission::Verify && mayVerify;
  LoginResult result = outcomeOf(mStore.checkPair(login, password, verifies, within));
  const bool remembersOnly = guess.admission() == Admission::RememberedOnly;
  if (result.outcome == LoginOutcome::BadPair || (remembersOnly && !result.account))
    guess.wrong();
  if (remembersOnly && !result.account)
    return {LoginOutcome::Locked, std::nullopt};
  return result;
}

} // namespace vornsrv
