/*
 * Counts each head byte against the limit and ends the head at the first line holding nothing but
 * an optional CR.
 */
#include "server/head_scanner.h"

namespace vornsrv {

void HeadScanner::reset() {
  mInHead = true;
  mOverLimit = false;
  mHeadBytes = 0;
  mLineBytes = 0;
}

size_t HeadScanner::scan(std::string_view bytes) {
  size_t used = 0;
  while (used < bytes.size() && inHead()) {
    const char c = bytes[used++];
    if (++mHeadBytes > mMaxHead) {
      mOverLimit = true;
      break;
    }
    if (c == '\n') {
      // A line of only "\r" leaves mLineBytes at 0, so its LF ends the head.
      mInHead = mLineBytes != 0;
      mLineBytes = 0;
    } else if (c != '\r') {
      ++mLineBytes;
    }
  }
  return used;
}

} // namespace vornsrv
