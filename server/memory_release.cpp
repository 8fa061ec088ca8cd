#include "server/memory_release.h"

#include "server/http_limits.h"

#include <algorithm>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/strand.hpp>
#include <malloc.h>
#include <mutex>
#include <new>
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
// Blocks from this size on are mapped apart (setting it also fixes the
// heap's trim threshold at its default of 128 KiB).
constexpr int kMapApartFrom = 4 << 20;

} // namespace

void keepLargeBlocksApart() {
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, kMapApartFrom); });
}

void ChunkBuffer::resize(std::size_t bytes) {
  release();
  if (bytes == 0)
    return;
  if (bytes < limits::kFileChunk) {
    mData = new char[bytes];
  } else {
    void* mapped =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
      throw std::bad_alloc();
    mData = static_cast<char*>(mapped);
    mMapped = true;
  }
  mSize = bytes;
}

void ChunkBuffer::release() {
  if (mMapped)
    ::munmap(mData, mSize);
  else
    delete[] mData;
  mData = nullptr;
  mSize = 0;
  mMapped = false;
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
