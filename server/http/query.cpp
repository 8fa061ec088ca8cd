/*
 * Decodes and encodes the percent-escaped text of request targets: rawQuery cuts off the query,
 * parseQuery splits it on "&" and "=" and form-decodes each side, and percentEncode escapes every
 * byte outside letters, digits and "-._~" as two uppercase hex digits.
 */
#include "server/http/query.h"

#include <cctype>

namespace vornsrv {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

std::string_view rawQuery(std::string_view target) {
  const size_t mark = target.find('?');
  return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after "%": for "%41", i is 0 and 2 < 3, giving "A"; for a
    // trailing "%4" the test fails and both characters are copied as they are.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string formDecode(std::string_view text) {
  std::string plus(text);
  for (char& c : plus)
    if (c == '+')
      c = ' ';
  return percentDecode(plus);
}

QueryPairs parseQuery(std::string_view query) {
  QueryPairs pairs;
  size_t start = 0;
  // An empty query gives no pairs; a trailing "&" sets start to the size, which yields an empty
  // item that is skipped, as are empty items between "&&".
  while (start <= query.size() && !query.empty()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos)
      end = query.size();
    const std::string_view item = query.substr(start, end - start);
    if (!item.empty()) {
      const size_t eq = item.find('=');
      if (eq == std::string_view::npos)
        pairs.emplace_back(formDecode(item), std::string());
      else
        pairs.emplace_back(formDecode(item.substr(0, eq)), formDecode(item.substr(eq + 1)));
    }
    start = end + 1;
  }
  return pairs;
}

std::string percentEncode(std::string_view text) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

} // namespace vornsrv
