#include "server/memory_release.h"

#include "server/http_limits.h"

#include <algorithm>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/strand.hpp>
#include <malloc.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace vornsrv {

namespace {

namespace net = boost::asio;

// Asio has 193 strand locks, each taken by a strand made at an address and
// count that hash to it; a strand made and dropped comes back at the same
// address, so its counts alone walk every lock within a few hundred.
constexpr int kStrandsToMake = 1024;
// States made at a time: each run is a few pages of states only.
constexpr std::size_t kStateRun = 256;
// A peak of open connections past this is a crowd; the heap is walked as it
// falls to a quarter, and once more when none are left.
constexpr std::size_t kCrowd = 64;

} // namespace

void mapLargeBlocksApart() {
  // Setting the threshold at all also stops glibc raising it after the
  // first large blocks are freed.
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, static_cast<int>(limits::kFileChunk)); });
}

void makeStrandLocksEarly(net::io_context& io) {
  for (int i = 0; i < kStrandsToMake; ++i)
    net::make_strand(io);
}

// A descriptor takes a state from Asio's pool when assigned and gives it
// back when released. A memory file is a regular file, which epoll refuses
// to watch and Asio takes as one that never waits, so one such file stands
// for a whole run at the cost of one refused call each.
void SocketStateReserve::keepAhead(std::size_t open) {
  if (open + kStateRun / 2 < mMade)
    return;
  const int file = ::memfd_create("socket-states", MFD_CLOEXEC);
  if (file < 0)
    return;
  std::vector<net::posix::stream_descriptor> run;
  run.reserve(kStateRun);
  boost::system::error_code error;
  while (run.size() < kStateRun && !error) {
    run.emplace_back(mIo);
    run.back().assign(file, error);
  }
  for (auto& held : run)
    if (held.is_open()) {
      held.release();
      ++mMade;
    }
  ::close(file);
}

void CrowdWatch::opened(std::size_t open) {
  mPeak = std::max(mPeak, open);
}

bool CrowdWatch::closed(std::size_t open) {
  const bool quartered = mPeak >= kCrowd && open <= mPeak / 4;
  const bool last = open == 0 && mLeaving;
  if (!quartered && !last)
    return false;
  mLeaving = open > 0;
  mPeak = open;
  return true;
}

void releaseFreePages() {
  malloc_trim(0);
}

} // namespace vornsrv
