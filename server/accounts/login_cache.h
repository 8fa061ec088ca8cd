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

// Guesses at a login's password, counted before they are worked on, so
// no number of them at once gets more than its budget verified. A round
// lasts the lock time from its first guess: kMaxFailures wrong passwords in
// it lock the login for the lock time (letter case ignored, as logins are
// unique regardless of it). A good pair gives back only its own place in
// the count, never the guesser's.
//
// A lock stops the guessers, not the owner: an address that took no part
// in the guesses before it still has its pairs verified during it, and any
// address's remembered pair passes. Each attempt during a lock is counted
// too, against its address (kMaxGuessesInLock) and the login as a whole
// (kMaxGuessesInLockPerLogin); past either, the lock is shut for that
// address and nothing passes, so one address cannot shut out another, and
// a lock answers no more guesses than the lockout lets through outside one.
enum class LockState {
  Open,   // guesses are verified and counted
  Locked, // only a remembered pair passes, or any pair of an address that did not guess
  Shut,   // guessed into: nothing passes
};

class LoginThrottle {
public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  static constexpr int kMaxFailures = 10;
  static constexpr int kMaxGuessesInLock = 3;
  static constexpr int kMaxGuessesInLockPerLogin = kMaxFailures;

  // What a guess may have, decided before any work on it.
  enum class Admission {
    Verify,         // the pair may be verified
    RememberedOnly, // during a lock: only a remembered pair passes
    Refused,        // the lock is shut: nothing is looked at
    Wait,           // every place is held by a guess still verified: only a
                    // remembered pair passes, and nothing is counted
  };

  // A guess's place in the count. It stays counted once marked wrong;
  // otherwise (a good pair, or one that could not be verified) it is given
  // back when the guess ends.
  class Guess {
  public:
    Guess(Guess&& other) noexcept;
    Guess& operator=(Guess&&) = delete;
    Guess(const Guess&) = delete;
    ~Guess();
    Admission admission() const { return mAdmission; }
    void wrong();

  private:
    friend class LoginThrottle;
    enum class Place { None, BeforeLock, InLock };
    Guess(LoginThrottle* throttle, Admission admission, Place place, std::string login,
          std::string address, uint64_t round);

    LoginThrottle* mThrottle;
    Admission mAdmission;
    Place mPlace;
    std::string mLogin;
    std::string mAddress;
    uint64_t mRound;
  };

  explicit LoginThrottle(Clock::duration lockTime = std::chrono::seconds(60), Now now = Clock::now);

  // Takes the guess's place before its pair is looked at.
  Guess take(const std::string& login, const std::string& address = {});
  LockState state(const std::string& login, const std::string& address = {});

private:
  struct Side {      // one address's part in a round
    int guesses = 0; // before the lock: wrong or still being verified
    int inLock = 0;
  };
  struct Round {
    uint64_t id = 0;
    Clock::time_point end{};
    Clock::time_point lockedUntil{};
    int taken = 0; // before the lock: wrong or still being verified
    int wrong = 0;
    int inLock = 0;
    std::unordered_map<std::string, Side> sides;
  };

  Round& roundOf(const std::string& login, Clock::time_point now);
  static bool isOver(const Round& round, Clock::time_point now);
  bool isLocked(const Round& round, Clock::time_point now) const;
  static bool isShutFor(const Round& round, const Side* side);
  Guess takeInLock(Round& round, const std::string& login, const std::string& address);
  void settle(const Guess& guess, bool wrong);

  Clock::duration mLockTime;
  Now mNow;
  std::mutex mMutex;
  std::unordered_map<std::string, Round> mRounds;
  size_t mSweepAt; // rounds at which the next sweep is due
  uint64_t mLastRound = 0;
};

} // namespace vornsrv
