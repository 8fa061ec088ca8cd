#pragma once

#include <chrono>
#include <cstdint>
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
// unique regardless of it). After kMaxFailures the login is refused for a
// while without a verification, so guessing costs the guesser, not the
// server's workers.
class LoginThrottle {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMaxFailures = 10;

  explicit LoginThrottle(Clock::duration lockTime = std::chrono::seconds(60));

  bool isLocked(const std::string& login);
  void failed(const std::string& login);
  void succeeded(const std::string& login);

private:
  struct Entry {
    int failures = 0;
    Clock::time_point lockedUntil{};
  };

  Clock::duration mLockTime;
  std::mutex mMutex;
  std::unordered_map<std::string, Entry> mEntries;
};

} // namespace vornsrv
