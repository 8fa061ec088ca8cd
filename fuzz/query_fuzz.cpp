// The server's query parser and its value decoding. None may crash or
// raise; decoding never makes a text longer, the pairs never hold more bytes
// than the query, and decoding what the server encodes gives back the text.
#include "server/http/query.h"

#include "fuzz_require.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string_view query = vornsrv::rawQuery(text);
  fuzzRequire(query.size() <= text.size());
  fuzzRequire(text.ends_with(query));

  size_t held = 0;
  const vornsrv::QueryPairs pairs = vornsrv::parseQuery(query);
  for (const auto& [key, value] : pairs)
    held += key.size() + value.size() + 1;
  fuzzRequire(held <= query.size() + 1);
  fuzzRequire(pairs.size() <= query.size() / 2 + 1);

  const std::string decoded = vornsrv::percentDecode(text);
  fuzzRequire(decoded.size() <= text.size());
  fuzzRequire(vornsrv::formDecode(text).size() == decoded.size());
  if (text.find('%') == std::string_view::npos)
    fuzzRequire(decoded == text);

  const std::string encoded = vornsrv::percentEncode(text);
  fuzzRequire(encoded.size() <= 3 * text.size());
  fuzzRequire(vornsrv::percentDecode(encoded) == text);
  fuzzRequire(vornsrv::formDecode(encoded) == text);
  const vornsrv::QueryPairs one = vornsrv::parseQuery("v=" + encoded);
  fuzzRequire(one.size() == 1 && one[0].first == "v" && one[0].second == text);
  return 0;
}
