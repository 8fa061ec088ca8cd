/*
 * Bounds shared resources with counts kept under a mutex, in an object that the holds also share:
 * a few slots per account for bodies, and a byte pool for reply texts above a free size. Each hold
 * or share gives its count back when it is destroyed.
 */
#include "server/endpoints/budgets.h"

namespace vornsrv {

BodySlots::BodySlots(int perAccount) : mPerAccount(perAccount) {}

Hold BodySlots::take(int64_t accountId) {
  {
    std::lock_guard lock(mCounts->mutex);
    int& held = mCounts->held[accountId];
    if (held >= mPerAccount)
      return nullptr;
    ++held;
  }
  // The deleter keeps Counts alive through its own copy, and erasing the entry at zero leaves only
  // accounts that have slots taken.
  return Hold(mCounts.get(), [counts = mCounts, accountId](const void*) {
    std::lock_guard lock(counts->mutex);
    const auto it = counts->held.find(accountId);
    if (--it->second == 0)
      counts->held.erase(it);
  });
}

ReplyBudget::ReplyBudget(uint64_t bytes, uint64_t freeUpTo) : mFreeUpTo(freeUpTo) {
  mPool->free = bytes;
}

std::shared_ptr<ReplyBudget::Share> ReplyBudget::take(uint64_t bytes) {
  auto share = std::make_shared<Share>(mPool, mFreeUpTo);
  if (!share->resize(bytes))
    return nullptr;
  return share;
}

uint64_t ReplyBudget::free() const {
  std::lock_guard lock(mPool->mutex);
  return mPool->free;
}

ReplyBudget::Share::~Share() {
  resize(0);
}

bool ReplyBudget::Share::resize(uint64_t bytes) {
  const uint64_t now = charged(mBytes);
  const uint64_t wanted = charged(bytes);
  if (wanted == now) { // the usual small reply: nothing to count
    mBytes = bytes;
    return true;
  }
  std::lock_guard lock(mPool->mutex);
  // With freeUpTo at 64 KiB, growing from 10 KiB to 1 MiB charges the whole 1 MiB, since the old
  // size cost nothing.
  if (wanted > now && wanted - now > mPool->free)
    return false;
  mPool->free = mPool->free + now - wanted;
  mBytes = bytes;
  return true;
}

} // namespace vornsrv
