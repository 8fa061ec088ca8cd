#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vornsrv {

// Login pairs already verified, so a request that repeats one costs a
// lookup instead of an Argon2id verification. A pair is kept under a keyed
// hash (the key is random, made at start), never as it came, and beside the
// stored hash it was verified against: once the account's hash changes (a
// new password, an account made anew) the entry no longer matches. Pairs
// are kept per account, so a change to one account forgets only its own.
// Only good pairs go in.
class LoginCache {
public:
  LoginCache();

  bool knows(int64_t accountId, const std::string& login, const std::string& password,
             const std::string& storedHash) const;
  void remember(int64_t accountId, const std::string& login, const std::string& password,
                const std::string& storedHash);
  void forget(int64_t accountId);

private:
  using Pairs = std::unordered_map<std::string, std::string>; // keyed hash -> stored hash

  std::string keyOf(const std::string& login, const std::string& password) const;

  std::string mKey;
  mutable std::mutex mMutex;
  std::unordered_map<int64_t, Pairs> mVerified;
  size_t mPairCount = 0;
};

// Wrong passwords in a row, per login (letter case ignored, as logins are
// unique regardless of it). After kMaxFailures the login is locked for a
// while: nothing is verified for it, so guessing costs the guesser, not the
// server's workers. A lock does not make guessing cheaper either: every
// attempt during it is counted, and after kMaxGuessesInLock of them the
// lock is shut, so not even a remembered pair passes until it runs out.
enum class LockState {
  Open,   // guesses are verified and counted
  Locked, // only a remembered pair passes
  Shut,   // guessed into: nothing passes
};

class LoginThrottle {
public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  static constexpr int kMaxFailures = 10;
  static constexpr int kMaxGuessesInLock = 3;

  explicit LoginThrottle(Clock::duration lockTime = std::chrono::seconds(60), Now now = Clock::now);

  LockState state(const std::string& login);
  bool isLocked(const std::string& login) { return state(login) != LockState::Open; }
  // A wrong password outside a lock.
  void failed(const std::string& login);
  // An attempt refused during a lock.
  void guessedInLock(const std::string& login);
  void succeeded(const std::string& login);

private:
  struct Entry {
    int failures = 0;
    int guessesInLock = 0;
    Clock::time_point lockedUntil{};
  };

  Clock::duration mLockTime;
  Now mNow;
  std::mutex mMutex;
  std::unordered_map<std::string, Entry> mEntries;
};

} // namespace vornsrv
