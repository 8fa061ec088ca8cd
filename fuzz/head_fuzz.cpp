// The server's reader of request heads. Fed the same bytes in one piece and
// in pieces of the sizes the first byte picks, it must find the same end
// and the same limit, never claim more bytes than it was given, and never
// let a head grow past its limit.
#include "server/head_scanner.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr size_t kMaxHead = 512; // small, so the fuzzer reaches it

void require(bool condition) {
  if (!condition)
    std::abort();
}

// Where a head of `bytes` ends by the plain rule: just after the first
// empty line; 0 when there is none.
size_t plainHeadEnd(std::string_view bytes) {
  size_t lineStart = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n')
      continue;
    const std::string_view line = bytes.substr(lineStart, i - lineStart);
    if (line.find_first_not_of('\r') == std::string_view::npos)
      return i + 1;
    lineStart = i + 1;
  }
  return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const size_t piece = data[0] % 17 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  vornsrv::HeadScanner whole(kMaxHead);
  const size_t used = whole.scan(bytes);
  require(used <= bytes.size());
  require(whole.headBytes() <= kMaxHead + 1);
  if (whole.inHead())
    require(used == bytes.size());

  const size_t end = plainHeadEnd(bytes);
  if (end != 0 && end <= kMaxHead)
    require(!whole.inHead() && !whole.overLimit() && used == end);
  else
    require(whole.overLimit() == (bytes.size() > kMaxHead));

  vornsrv::HeadScanner pieces(kMaxHead);
  size_t fed = 0;
  while (fed < bytes.size() && pieces.inHead())
    fed += pieces.scan(bytes.substr(fed, piece));
  require(fed == used && pieces.overLimit() == whole.overLimit() &&
          pieces.inHead() == whole.inHead());

  // After a reset the next head is read afresh.
  pieces.reset();
  require(pieces.scan(bytes) == used && pieces.headBytes() == whole.headBytes());
  return 0;
}
