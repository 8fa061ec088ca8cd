// The server's multipart/form-data reader. Whatever the body, it must not
// crash, and every part it finds must lie inside the body and carry the
// name it is filed under.
#include "server/http/multipart.h"

#include "fuzz_require.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto parts = vornsrv::parseMultipart(body, "XyZ");
  if (!parts)
    return 0;
  for (const auto& [name, part] : *parts) {
    fuzzRequire(name == part.name);
    fuzzRequire(part.content.size() <= body.size());
    fuzzRequire(body.find(part.content) != std::string_view::npos);
  }
  return 0;
}
