// The server's multipart/form-data reader. Whatever the body, it must not
// crash, and every part it finds must lie inside the body and carry the
// name it is filed under.
#include "server/multipart.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
  if (!condition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto parts = vornsrv::parseMultipart(body, "XyZ");
  if (!parts)
    return 0;
  for (const auto& [name, part] : *parts) {
    require(name == part.name);
    require(part.content.size() <= body.size());
    require(body.find(part.content) != std::string_view::npos);
  }
  return 0;
}
