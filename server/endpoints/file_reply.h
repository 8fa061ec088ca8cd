#pragma once

#include "server/http/http_message.h"
#include "server/store/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vornsrv {

// What a Range header asks of a file of `size` bytes.
struct RangeRequest {
  enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
  uint64_t first = 0;
  uint64_t length = 0;
};

// One range ("bytes=10-19", "bytes=10-", "bytes=-5") is served as asked;
// no header, one that cannot be read and several ranges get the whole
// file (several would each cost a part of their own).
RangeRequest readRange(std::string_view header, uint64_t size);

// Fills `response` with the part of the file to stream (200, 206 or 416).
void replyWithFile(OpenFile file, std::string_view rangeHeader, HttpResponse& response);

} // namespace vornsrv
