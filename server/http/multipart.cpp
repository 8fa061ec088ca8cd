/*
 * Splits a multipart/form-data body into named parts: multipartBoundary takes the boundary from
 * the Content-Type, and parseMultipart walks the body from delimiter to delimiter, reading each
 * part's header lines through readPartHeaders and parameter. Any break in the expected layout
 * makes the whole parse return nothing, never a partial map.
 */
#include "server/http/multipart.h"

#include <strings.h>

namespace vornsrv {

namespace {

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && ::strncasecmp(text.data(), start.data(), start.size()) == 0;
}

// The value of `key` among "; key=value" parameters, quotes taken off.
std::optional<std::string> parameter(std::string_view header, std::string_view key) {
  // Each item runs from one semicolon to the next, so the text before the first semicolon (the
  // type, or "form-data") is never taken as a key; for "form-data; name=\"f\"; filename=\"a.txt\""
  // and key "filename", the third item yields a.txt.
  size_t start = header.find(';');
  while (start != std::string_view::npos) {
    const size_t end = header.find(';', start + 1);
    const std::string_view item = trimmed(header.substr(start + 1, end - start - 1));
    const size_t eq = item.find('=');
    // Checking the trimmed key's size first turns the prefix compare into an exact, case-blind
    // match, so "name" does not match "filename".
    if (eq != std::string_view::npos && trimmed(item.substr(0, eq)).size() == key.size() &&
        startsWithNoCase(trimmed(item.substr(0, eq)), key)) {
      std::string_view value = trimmed(item.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    start = end;
  }
  return std::nullopt;
}

// Reads a part's header lines into `part`; false without a name.
bool readPartHeaders(std::string_view headers, FormPart& part) {
  bool named = false;
  size_t start = 0;
  while (start < headers.size()) {
    size_t end = headers.find("\r\n", start);
    if (end == std::string_view::npos)
      end = headers.size();
    const std::string_view line = headers.substr(start, end - start);
    if (startsWithNoCase(line, "Content-Disposition:")) {
      const auto name = parameter(line, "name");
      // A later Content-Disposition line overwrites the name and filename taken from an earlier
      // one.
      named = name.has_value();
      part.name = name.value_or("");
      part.filename = parameter(line, "filename").value_or("");
    } else if (startsWithNoCase(line, "Content-Type:")) {
      part.contentType = std::string(trimmed(line.substr(line.find(':') + 1)));
    }
    start = end + 2;
  }
  return named;
}

} // namespace

std::optional<std::string> multipartBoundary(std::string_view contentType) {
  if (!startsWithNoCase(trimmed(contentType), "multipart/form-data"))
    return std::nullopt;
  auto boundary = parameter(contentType, "boundary");
  if (!boundary || boundary->empty())
    return std::nullopt;
  return boundary;
}

std::optional<std::multimap<std::string, FormPart>> parseMultipart(std::string_view body,
                                                                   const std::string& boundary) {
  // With boundary "XY", delimiter is "\r\n--XY" and opening "--XY"; a body starting with "--XY" is
  // read from right after it, otherwise from just after the first "\r\n--XY" found.
  const std::string delimiter = "\r\n--" + boundary;
  // The first delimiter may open the body without a line break before it.
  const std::string opening = delimiter.substr(2);
  size_t at = opening.size();
  if (!body.starts_with(opening)) {
    at = body.find(delimiter);
    if (at == std::string_view::npos)
      return std::nullopt;
    at += delimiter.size();
  }
  std::multimap<std::string, FormPart> parts;
  for (;;) {
    // After a delimiter, "--" ends the body with the parts gathered so far, and anything other
    // than a line break is malformed.
    if (body.substr(at, 2) == "--")
      return parts;
    if (body.substr(at, 2) != "\r\n")
      return std::nullopt;
    const size_t headersEnd = body.find("\r\n\r\n", at + 2);
    if (headersEnd == std::string_view::npos)
      return std::nullopt;
    FormPart part;
    if (!readPartHeaders(body.substr(at + 2, headersEnd - at - 2), part))
      return std::nullopt;
    const size_t contentStart = headersEnd + 4;
    // A part's content stops at the next delimiter, so the line break before that delimiter is not
    // kept in the content.
    const size_t next = body.find(delimiter, contentStart);
    if (next == std::string_view::npos)
      return std::nullopt;
    part.content = std::string(body.substr(contentStart, next - contentStart));
    std::string name = part.name;
    parts.emplace(std::move(name), std::move(part));
    at = next + delimiter.size();
  }
}

} // namespace vornsrv
