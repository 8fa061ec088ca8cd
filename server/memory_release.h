#pragma once

// A crowd of connections frees its buffers when it goes, but the C library
// keeps freed blocks for reuse, and a page that still holds one small live
// block cannot go back at all; a server crowded once would hold that peak
// for ever. What a connection holds in bulk therefore comes straight from
// the system and goes straight back, what lives on after it is made where
// it does not pin the crowd's pages, and the pages a crowd freed are handed
// back as it leaves. (Pages of its own for each connection, mapped and
// unmapped with it, cost every thread of the server a flush of its address
// map at each close: a flood of short connections then slowed every other
// client.)

#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <memory>

namespace vornsrv {

// Once per process: blocks from a few MiB on (a large upload, a long
// script's text) are mapped apart and go back at once; smaller ones come
// from the heap, whose free top goes back past a small threshold. Left to
// itself, the C library raises both thresholds after freeing a large
// block, and each worker's arena could then keep tens of MiB. (Mapping
// apart every block from a file chunk's size on made each large text
// built on the way, a run page's, a string of mappings, page faults and
// unmappings: four times slower.)
void keepLargeBlocksApart();

// The room of a file's chunk. One of a full chunk's size is mapped on its
// own and unmapped when let go: each of a crowd of slow readers holds one,
// which the heap would keep after they leave. Smaller ones come from the
// heap.
class ChunkBuffer {
public:
  ChunkBuffer() = default;
  ~ChunkBuffer() { release(); }
  ChunkBuffer(const ChunkBuffer&) = delete;
  ChunkBuffer& operator=(const ChunkBuffer&) = delete;

  // Room for `bytes`; what it held is not kept.
  void resize(std::size_t bytes);
  void release();
  char* data() { return mData; }
  std::size_t size() const { return mSize; }

private:
  char* mData = nullptr;
  std::size_t mSize = 0;
  bool mMapped = false;
};

// Room inside an object for the first block it allocates, for what each of
// a crowd of connections keeps while it lives (its read buffer): a block of
// the usual size is then part of the object and goes with it, never a
// small block of its own that a thread's cache keeps on a page otherwise
// free.
template <std::size_t Size> struct InlineRoom {
  alignas(std::max_align_t) char bytes[Size];
  bool taken = false;
};

template <class T, std::size_t Size> class InlineFirstAllocator {
public:
  using value_type = T;
  template <class U> struct rebind { using other = InlineFirstAllocator<U, Size>; };
  explicit InlineFirstAllocator(InlineRoom<Size>& room) : mRoom(&room) {}
  template <class U>
  InlineFirstAllocator(const InlineFirstAllocator<U, Size>& other) : mRoom(other.room()) {}
  T* allocate(std::size_t n) {
    if (mRoom->taken || n * sizeof(T) > Size)
      return std::allocator<T>().allocate(n);
    mRoom->taken = true;
    return reinterpret_cast<T*>(mRoom->bytes);
  }
  void deallocate(T* block, std::size_t n) {
    if (reinterpret_cast<char*>(block) == mRoom->bytes)
      mRoom->taken = false;
    else
      std::allocator<T>().deallocate(block, n);
  }
  InlineRoom<Size>* room() const { return mRoom; }
  template <class U> bool operator==(const InlineFirstAllocator<U, Size>& other) const {
    return mRoom == other.room();
  }

private:
  InlineRoom<Size>* mRoom;
};

// Asio makes the lock of each group of strands the first time a strand of
// that group is made, and keeps it: made among the first connections of a
// crowd, these locks would each pin a page the crowd used. Made once at
// start, they sit together.
void makeStrandLocksEarly(boost::asio::io_context& io);

// Asio keeps the state of each socket it watches in a pool that only grows,
// and makes each state as its socket opens: among that connection's own
// blocks, so that once a crowd has gone nearly every page it used still
// holds a state. Made ahead in runs, the states fill pages of their own and
// the crowd's pages come free whole.
class SocketStateReserve {
public:
  explicit SocketStateReserve(boost::asio::io_context& io) : mIo(io) {}
  // Before each accept, with the count of open connections: keeps states
  // ready for more than that.
  void keepAhead(std::size_t open);

private:
  boost::asio::io_context& mIo;
  std::size_t mMade = 0;
};

// Pages that came free in the middle of the heap still count as the
// server's until they are handed back, which takes a walk over the whole
// heap: this says when a crowd has gone, so that the walk is made a few
// times as it leaves and never for the usual coming and going.
class CrowdWatch {
public:
  void opened(std::size_t open);
  // True when the free pages should go back now.
  bool closed(std::size_t open);

private:
  std::size_t mPeak = 0; // since the last release
  bool mLeaving = false; // released once already as a crowd was leaving
};

// Hands the whole free pages of every heap back to the system.
void releaseFreePages();

} // namespace vornsrv
