#pragma once

#include "server/accounts/login_cache.h"
#include "server/store/store.h"

#include <optional>
#include <string>

namespace vornsrv {

// What a login pair gets from the policy.
enum class LoginOutcome {
  Accepted, // the pair matches an account
  BadPair,  // no such login, or a wrong password
  Locked,   // too many wrong passwords for this login lately
  Busy,     // a verification was needed and could not be run now
};

struct LoginResult {
  LoginOutcome outcome = LoginOutcome::BadPair;
  std::optional<Account> account; // set when Accepted
};

// Every rule a login pair meets on its way in: the remembered pairs, the
// lockout after wrong passwords and the bound on verifications, in one
// place, so the HTTP layer only asks and answers.
class LoginPolicy {
public:
  explicit LoginPolicy(Store& store,
                       LoginThrottle::Clock::duration lockTime = std::chrono::seconds(60),
                       LoginThrottle::Now now = LoginThrottle::Clock::now);

  // `mayVerify` false: only a remembered pair can be accepted, anything
  // that needs a verification is Busy. The account is read `within` a
  // request's snapshot when it has one. `address` is the client's: during
  // a lock, each address has guesses of its own.
  LoginResult check(const std::string& login, const std::string& password, bool mayVerify = true,
                    Store::Snapshot* within = nullptr, const std::string& address = {});

private:
  LoginResult checkCounted(LoginThrottle::Guess& guess, const std::string& login,
                           const std::string& password, bool mayVerify, Store::Snapshot* within);

  Store& mStore;
  LoginThrottle mThrottle;
};

} // namespace vornsrv
