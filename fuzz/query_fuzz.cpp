// The server's query parser and its value decoding. None may crash or
// raise; decoding never makes a text longer, the pairs never hold more bytes
// than the query, and decoding what the server encodes gives back the text.
#include "server/query.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
  if (!condition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string_view query = vornsrv::rawQuery(text);
  require(query.size() <= text.size());
  require(text.ends_with(query));

  size_t held = 0;
  const vornsrv::QueryPairs pairs = vornsrv::parseQuery(query);
  for (const auto& [key, value] : pairs)
    held += key.size() + value.size() + 1;
  require(held <= query.size() + 1);
  require(pairs.size() <= query.size() / 2 + 1);

  const std::string decoded = vornsrv::percentDecode(text);
  require(decoded.size() <= text.size());
  require(vornsrv::formDecode(text).size() == decoded.size());
  if (text.find('%') == std::string_view::npos)
    require(decoded == text);

  const std::string encoded = vornsrv::percentEncode(text);
  require(encoded.size() <= 3 * text.size());
  require(vornsrv::percentDecode(encoded) == text);
  require(vornsrv::formDecode(encoded) == text);
  const vornsrv::QueryPairs one = vornsrv::parseQuery("v=" + encoded);
  require(one.size() == 1 && one[0].first == "v" && one[0].second == text);
  return 0;
}
