#pragma once

#include <cstddef>
#include <string_view>

namespace vornsrv {

// Follows the bytes of one request head (request line and headers) as they
// arrive, in pieces of any size: where the head ends (its first empty line,
// CR LF or a bare LF) and whether it grew past its limit. Knows nothing of
// sockets, so it can be fed any bytes.
class HeadScanner {
public:
  explicit HeadScanner(size_t maxHead) : mMaxHead(maxHead) {}

  // The next bytes start a new head.
  void reset();
  // Looks at bytes from the start of `bytes` up to the end of the head;
  // returns how many of them belong to the head. Stops at the limit, so
  // the rest of an endless line is never looked at.
  size_t scan(std::string_view bytes);
  bool inHead() const { return mInHead && !mOverLimit; }
  // More than maxHead bytes arrived without an empty line.
  bool overLimit() const { return mOverLimit; }
  size_t headBytes() const { return mHeadBytes; }

private:
  size_t mMaxHead;
  bool mInHead = true;
  bool mOverLimit = false;
  size_t mHeadBytes = 0;
  size_t mLineBytes = 0; // of the current line, CR left out
};

} // namespace vornsrv
