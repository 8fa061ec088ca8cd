#include "server/login_policy.h"

#include "server/names.h"

namespace vornsrv {

LoginPolicy::LoginPolicy(Store& store, LoginThrottle::Clock::duration lockTime,
                         LoginThrottle::Now now)
    : mStore(store), mThrottle(lockTime, std::move(now)) {}

// A login's guesses count as one however it is typed: composed or not, as
// the store finds it either way, and in any letter case (the throttle).
LoginResult LoginPolicy::check(const std::string& login, const std::string& password,
                               bool mayVerify, Store::Snapshot* within) {
  // No account has an empty login, so there is nothing to guess or lock.
  const bool counted = !login.empty();
  const std::string guessed = composedForm(login);
  const LockState lock = counted ? mThrottle.state(guessed) : LockState::Open;
  if (lock != LockState::Open)
    return checkDuringLock(login, password, lock, within);
  PairCheck pair = mStore.checkPair(login, password, mayVerify, within);
  switch (pair.result) {
  case PairResult::Matched:
    mThrottle.succeeded(guessed);
    return {LoginOutcome::Accepted, std::move(pair.account)};
  case PairResult::Wrong:
    if (counted)
      mThrottle.failed(guessed);
    return {LoginOutcome::BadPair, std::nullopt};
  case PairResult::NotVerified:
    break;
  }
  return {LoginOutcome::Busy, std::nullopt};
}

// A lock stops guessing, not the owner: a pair verified before still
// passes, and nothing is verified. Every other attempt counts against the
// lock, and a few of them shut it for the owner too, so a guesser learns
// no more during a lock than the lockout lets through outside one.
LoginResult LoginPolicy::checkDuringLock(const std::string& login, const std::string& password,
                                         LockState lock, Store::Snapshot* within) {
  if (lock == LockState::Locked) {
    PairCheck pair = mStore.checkPair(login, password, false, within);
    if (pair.result == PairResult::Matched)
      return {LoginOutcome::Accepted, std::move(pair.account)};
  }
  mThrottle.guessedInLock(composedForm(login));
  return {LoginOutcome::Locked, std::nullopt};
}

} // namespace vornsrv
