#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace vornsrv {

// Bodies of one account read at once; past them a body is refused.
inline constexpr int kBodiesPerAccount = 4;
// Memory for the texts of replies beyond what each may hold for free: a
// file chunk's size, which a reply sent from a file holds too.
inline constexpr uint64_t kReplyBudgetBytes = 192u << 20;
inline constexpr uint64_t kFreeReplyBytes = 64 * 1024;

// A share of something bounded, given back when its last copy goes,
// whichever way the work that took it ended.
using Hold = std::shared_ptr<const void>;

// Bodies in flight for each account: a few at once, so that one account
// cannot fill every connection with bodies it never sends.
class BodySlots {
public:
  explicit BodySlots(int perAccount);

  // A slot until the hold goes, or null when the account holds all of its
  // slots already.
  Hold take(int64_t accountId);

private:
  struct Counts {
    std::mutex mutex;
    std::map<int64_t, int> held;
  };
  int mPerAccount;
  // Shared with the holds, which may outlive the server that gave them.
  std::shared_ptr<Counts> mCounts = std::make_shared<Counts>();
};

// Memory for the texts of replies, which stay in memory until their clients
// have read them: a large one is built and kept only within the budget.
// Shares up to a small size are free, as every connection may hold a file
// chunk's worth; the budget bounds what is held beyond that.
class ReplyBudget {
  struct Pool {
    std::mutex mutex;
    uint64_t free = 0;
  };

public:
  class Share {
  public:
    Share(std::shared_ptr<Pool> pool, uint64_t freeUpTo)
        : mPool(std::move(pool)), mFreeUpTo(freeUpTo) {}
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // Grows or shrinks to `bytes`; false, and nothing changed, when the
    // budget has not the room to grow.
    bool resize(uint64_t bytes);

  private:
    uint64_t charged(uint64_t bytes) const { return bytes <= mFreeUpTo ? 0 : bytes; }
    std::shared_ptr<Pool> mPool;
    uint64_t mFreeUpTo;
    uint64_t mBytes = 0;
  };

  ReplyBudget(uint64_t bytes, uint64_t freeUpTo);

  // A share of `bytes`, or null when the budget has not that much free.
  std::shared_ptr<Share> take(uint64_t bytes);
  uint64_t free() const;

private:
  std::shared_ptr<Pool> mPool = std::make_shared<Pool>();
  uint64_t mFreeUpTo;
};

} // namespace vornsrv
