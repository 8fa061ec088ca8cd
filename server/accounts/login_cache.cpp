#include "server/accounts/login_cache.h"

#include <algorithm>
#include <cctype>
#include <sodium.h>
#include <stdexcept>
#include <utility>

namespace vornsrv {

namespace {

// Plenty for every account of a development server; past it the cache
// starts over rather than growing.
constexpr size_t kMaxEntries = 10000;

std::string folded(std::string login) {
  std::transform(login.begin(), login.end(), login.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return login;
}

} // namespace

LoginCache::LoginCache() {
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium failed to start");
  mKey.resize(crypto_generichash_KEYBYTES);
  randombytes_buf(mKey.data(), mKey.size());
}

std::string LoginCache::keyOf(const std::string& login, const std::string& password) const {
  // The login's length goes first, so "ab"+"c" and "a"+"bc" differ.
  const std::string message = std::to_string(login.size()) + ":" + login + password;
  std::string digest(crypto_generichash_BYTES, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
                     reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     reinterpret_cast<const unsigned char*>(mKey.data()), mKey.size());
  return digest;
}

bool LoginCache::knows(int64_t accountId, const std::string& login, const std::string& password,
                       const std::string& storedHash) const {
  const std::string key = keyOf(login, password);
  std::lock_guard lock(mMutex);
  const auto account = mVerified.find(accountId);
  if (account == mVerified.end())
    return false;
  const auto it = account->second.find(key);
  return it != account->second.end() && it->second == storedHash;
}

void LoginCache::remember(int64_t accountId, const std::string& login, const std::string& password,
                          const std::string& storedHash) {
  const std::string key = keyOf(login, password);
  std::lock_guard lock(mMutex);
  if (mPairCount >= kMaxEntries) {
    mVerified.clear();
    mPairCount = 0;
  }
  if (mVerified[accountId].insert_or_assign(key, storedHash).second)
    ++mPairCount;
}

void LoginCache::forget(int64_t accountId) {
  std::lock_guard lock(mMutex);
  const auto account = mVerified.find(accountId);
  if (account == mVerified.end())
    return;
  mPairCount -= account->second.size();
  mVerified.erase(account);
}

LoginThrottle::Guess::Guess(LoginThrottle* throttle, Admission admission, Place place,
                            std::string login, std::string address, uint64_t round)
    : mThrottle(place == Place::None ? nullptr : throttle), mAdmission(admission), mPlace(place),
      mLogin(std::move(login)), mAddress(std::move(address)), mRound(round) {}

LoginThrottle::Guess::Guess(Guess&& other) noexcept
    : mThrottle(std::exchange(other.mThrottle, nullptr)), mAdmission(other.mAdmission),
      mPlace(other.mPlace), mLogin(std::move(other.mLogin)), mAddress(std::move(other.mAddress)),
      mRound(other.mRound) {}

LoginThrottle::Guess::~Guess() {
  if (mThrottle)
    mThrottle->settle(*this, false);
}

void LoginThrottle::Guess::wrong() {
  if (auto* throttle = std::exchange(mThrottle, nullptr))
    throttle->settle(*this, true);
}

LoginThrottle::LoginThrottle(Clock::duration lockTime, Now now)
    : mLockTime(lockTime), mNow(std::move(now)), mSweepAt(kMaxEntries) {}

// A round that is over starts anew with the next guess; rounds over are
// dropped once there are many, and again only once there are twice as
// many left, so a crowd of rounds that still count is not swept through
// at every guess.
LoginThrottle::Round& LoginThrottle::roundOf(const std::string& login, Clock::time_point now) {
  const auto over = [now](const Round& round) { return isOver(round, now); };
  auto it = mRounds.find(login);
  if (it != mRounds.end() && !over(it->second))
    return it->second;
  if (it == mRounds.end() && mRounds.size() >= mSweepAt) {
    std::erase_if(mRounds, [&](const auto& item) { return over(item.second); });
    mSweepAt = std::max(kMaxEntries, 2 * mRounds.size());
  }
  Round& round = mRounds[login];
  round = Round{};
  round.id = ++mLastRound;
  round.end = now + mLockTime;
  return round;
}

bool LoginThrottle::isOver(const Round& round, Clock::time_point now) {
  return now >= round.end && now >= round.lockedUntil;
}

// Guesses still being verified fill the budget as wrong ones do, until
// they turn out good.
bool LoginThrottle::isLocked(const Round& round, Clock::time_point now) const {
  return now < round.lockedUntil;
}

bool LoginThrottle::isShutFor(const Round& round, const Side* side) {
  return round.inLock >= kMaxGuessesInLockPerLogin || (side && side->inLock >= kMaxGuessesInLock);
}

LoginThrottle::Guess LoginThrottle::take(const std::string& login, const std::string& address) {
  const std::string key = folded(login);
  std::lock_guard lock(mMutex);
  const Clock::time_point now = mNow();
  Round& round = roundOf(key, now);
  if (isLocked(round, now))
    return takeInLock(round, key, address);
  // Places held by guesses still being verified lock nothing: the owner's
  // own requests at once may hold them all. A guess past them waits.
  if (round.taken >= kMaxFailures)
    return Guess(this, Admission::Wait, Guess::Place::None, key, address, round.id);
  ++round.taken;
  ++round.sides[address].guesses;
  return Guess(this, Admission::Verify, Guess::Place::BeforeLock, key, address, round.id);
}

// An address shut out is not counted again, so it cannot use up the
// login's budget for the others.
LoginThrottle::Guess LoginThrottle::takeInLock(Round& round, const std::string& login,
                                               const std::string& address) {
  const auto found = round.sides.find(address);
  const Side* side = found == round.sides.end() ? nullptr : &found->second;
  if (isShutFor(round, side))
    return Guess(this, Admission::Refused, Guess::Place::None, login, address, round.id);
  Side& mine = round.sides[address];
  ++mine.inLock;
  ++round.inLock;
  const Admission admission = mine.guesses == 0 ? Admission::Verify : Admission::RememberedOnly;
  return Guess(this, admission, Guess::Place::InLock, login, address, round.id);
}

LockState LoginThrottle::state(const std::string& login, const std::string& address) {
  std::lock_guard lock(mMutex);
  const Clock::time_point now = mNow();
  const auto it = mRounds.find(folded(login));
  if (it == mRounds.end() || isOver(it->second, now) || !isLocked(it->second, now))
    return LockState::Open;
  const Round& round = it->second;
  const auto side = round.sides.find(address);
  return isShutFor(round, side == round.sides.end() ? nullptr : &side->second) ? LockState::Shut
                                                                               : LockState::Locked;
}

// A guess of a round that is over changes nothing: the round it counted in
// is gone.
void LoginThrottle::settle(const Guess& guess, bool wrong) {
  std::lock_guard lock(mMutex);
  const auto it = mRounds.find(guess.mLogin);
  if (it == mRounds.end() || it->second.id != guess.mRound)
    return;
  Round& round = it->second;
  Side& side = round.sides[guess.mAddress];
  if (guess.mPlace == Guess::Place::InLock) {
    if (!wrong) {
      --round.inLock;
      --side.inLock;
    }
    return;
  }
  if (wrong) {
    if (++round.wrong >= kMaxFailures && round.lockedUntil == Clock::time_point{})
      round.lockedUntil = mNow() + mLockTime;
    return;
  }
  --round.taken;
  --side.guesses;
  // A round of good pairs and busy answers alone holds nothing to keep.
  if (round.taken == 0 && round.inLock == 0)
    mRounds.erase(it);
}

} // namespace vornsrv
