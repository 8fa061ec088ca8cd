#include "server/memory_release.h"

#include "server/http_limits.h"

#include <malloc.h>
#include <mutex>

namespace vornsrv {

void mapLargeBlocksApart() {
  // Setting the threshold at all also stops glibc raising it after the
  // first large blocks are freed.
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, static_cast<int>(limits::kFileChunk)); });
}

} // namespace vornsrv
