#pragma once

// A crowd of connections frees its buffers when it goes, but the C library
// keeps freed blocks for reuse, and a page that still holds one small live
// block cannot go back at all; a server crowded once would hold that peak
// for ever. What a connection holds in bulk therefore comes straight from
// the system and goes straight back.

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace vornsrv {

// Once per process: blocks of a file chunk's size and more are mapped on
// their own and unmapped when freed.
void mapLargeBlocksApart();

// Gives each object pages of its own, for what is made by the thousand and
// dropped together (a connection), so the small blocks that outlive it
// cannot pin the pages it was made among.
template <class T> struct PageAllocator {
  using value_type = T;
  PageAllocator() = default;
  template <class U> PageAllocator(const PageAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* pages =
        ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
      throw std::bad_alloc();
    return static_cast<T*>(pages);
  }
  void deallocate(T* pointer, std::size_t n) { ::munmap(pointer, n * sizeof(T)); }
  template <class U> bool operator==(const PageAllocator<U>&) const { return true; }
};

} // namespace vornsrv
