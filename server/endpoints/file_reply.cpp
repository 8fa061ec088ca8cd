/*
 * Reads an HTTP Range header naming one byte range and answers with the file: the whole file with
 * 200, one slice with 206 and a Content-Range, or 416 when the range starts past the end. A header
 * it cannot read, or one with several ranges, gives the whole file.
 */
#include "server/endpoints/file_reply.h"

#include <charconv>

namespace vornsrv {

namespace {

// Only text made of digits alone gives a number; empty text, trailing characters or a value past
// 64 bits give nothing.
std::optional<uint64_t> number(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// The end is clamped to the last byte: first 10, last 999, size 100 gives 90 bytes from 10.
RangeRequest part(uint64_t first, uint64_t last, uint64_t size) {
  if (first >= size)
    return {RangeRequest::Kind::Unsatisfiable};
  last = std::min(last, size - 1);
  return {RangeRequest::Kind::Part, first, last - first + 1};
}

} // namespace

RangeRequest readRange(std::string_view header, uint64_t size) {
  constexpr std::string_view unit = "bytes=";
  if (!header.starts_with(unit) || header.find(',') != std::string_view::npos)
    return {};
  const std::string_view spec = header.substr(unit.size());
  const size_t dash = spec.find('-');
  if (dash == std::string_view::npos)
    return {};
  const auto first = number(spec.substr(0, dash));
  const auto last = number(spec.substr(dash + 1));
  // The form "-N" asks for the last N bytes: "-500" of a 100-byte file gives all 100 bytes, and
  // "-0" is unsatisfiable.
  if (!first && last) // the last `last` bytes
    return *last == 0 ? RangeRequest{RangeRequest::Kind::Unsatisfiable}
                      : part(size - std::min(*last, size), UINT64_MAX, size);
  // An end before its start, or text after the dash that is not a number, drops the header.
  if (!first || (last && *last < *first) || (!last && dash + 1 != spec.size()))
    return {};
  return part(*first, last.value_or(UINT64_MAX), size);
}

void replyWithFile(OpenFile file, std::string_view rangeHeader, HttpResponse& response) {
  const uint64_t size = file.size;
  const RangeRequest range = readRange(rangeHeader, size);
  response.headers.clear();
  response.setHeader("Accept-Ranges", "bytes");
  const std::string total = "/" + std::to_string(size);
  if (range.kind == RangeRequest::Kind::Unsatisfiable) {
    response.setContent("Range Not Satisfiable", "text/plain");
    response.status = 416;
    response.setHeader("Content-Range", "bytes *" + total);
    return;
  }
  response.body.clear();
  response.contentType = contentTypeFor(file.realPath);
  response.status = 200;
  FileSlice slice{std::move(file.fd), 0, size};
  if (range.kind == RangeRequest::Kind::Part) {
    response.status = 206;
    slice.offset = range.first;
    slice.length = range.length;
    // The range's end is inclusive: first 10, length 90, size 100 gives "bytes 10-99/100".
    response.setHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                            std::to_string(range.first + range.length - 1) + total);
  }
  response.file = std::move(slice);
}

} // namespace vornsrv
