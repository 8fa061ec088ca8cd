/*
 * Keeps two thread-safe records for login checks, each behind its own mutex. LoginCache stores,
 * per account id, a keyed digest of each verified login and password beside the stored hash it
 * matched: knows says yes only while that stored hash is unchanged, remember adds pairs, and
 * forget drops one account's. LoginThrottle keeps a per-login entry of failures, lock end and
 * guesses during the lock: failed and guessedInLock update it, state reads it against the injected
 * clock, and succeeded clears it once no lock holds.
 */
#include "server/login_cache.h"

#include <algorithm>
#include <cctype>
#include <sodium.h>
#include <stdexcept>

namespace vornsrv {

namespace {

// Plenty for every account of a development server; past it the cache
// starts over rather than growing.
constexpr size_t kMaxEntries = 10000;

// Lowercases byte by byte through unsigned char, so bytes above 127 reach tolower as valid values.
std::string folded(std::string login) {
  std::transform(login.begin(), login.end(), login.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return login;
}

} // namespace

LoginCache::LoginCache() {
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium failed to start");
  // The key lives only in memory, so digests made in one run never match in another.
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
  // The stored hash must match too, so a pair verified against an older hash of the account is
  // refused.
  return it != account->second.end() && it->second == storedHash;
}

void LoginCache::remember(int64_t accountId, const std::string& login, const std::string& password,
                          const std::string& storedHash) {
  const std::string key = keyOf(login, password);
  std::lock_guard lock(mMutex);
  // Reaching the limit drops every account's pairs at once; each comes back only after a fresh
  // verification.
  if (mPairCount >= kMaxEntries) {
    mVerified.clear();
    mPairCount = 0;
  }
  // Counts only new keys: replacing the stored hash under a known pair leaves the count as it was.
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

LoginThrottle::LoginThrottle(Clock::duration lockTime, Now now)
    : mLockTime(lockTime), mNow(std::move(now)) {}

LockState LoginThrottle::state(const std::string& login) {
  std::lock_guard lock(mMutex);
  const auto it = mEntries.find(folded(login));
  // An entry still counting failures keeps the default lockedUntil, which is in the past, so it
  // reads as Open.
  if (it == mEntries.end() || mNow() >= it->second.lockedUntil)
    return LockState::Open;
  return it->second.guessesInLock >= kMaxGuessesInLock ? LockState::Shut : LockState::Locked;
}

void LoginThrottle::failed(const std::string& login) {
  std::lock_guard lock(mMutex);
  const Clock::time_point now = mNow();
  // Only entries whose lock has ended are dropped, and that includes every entry still counting
  // failures.
  if (mEntries.size() >= kMaxEntries)
    std::erase_if(mEntries, [now](const auto& item) { return now >= item.second.lockedUntil; });
  Entry& entry = mEntries[folded(login)];
  // With the default limit of 10, the tenth wrong password in a row locks the login for lockTime
  // and restarts both counts for the next lock.
  if (++entry.failures >= kMaxFailures) {
    entry.failures = 0;
    entry.guessesInLock = 0;
    entry.lockedUntil = now + mLockTime;
  }
}

void LoginThrottle::guessedInLock(const std::string& login) {
  std::lock_guard lock(mMutex);
  const auto it = mEntries.find(folded(login));
  if (it != mEntries.end())
    ++it->second.guessesInLock;
}

// A good pair during a lock changes nothing: the lock is the guesser's.
void LoginThrottle::succeeded(const std::string& login) {
  std::lock_guard lock(mMutex);
  const auto it = mEntries.find(folded(login));
  if (it != mEntries.end() && mNow() >= it->second.lockedUntil)
    mEntries.erase(it);
}

} // namespace vornsrv
