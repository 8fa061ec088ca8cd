/*
 * Converts values to and from percent-encoding. The encoder passes only unreserved ASCII bytes
 * through and writes every other byte as three characters. The decoder reverses this and also
 * reads "+" as a blank. The helpers classify a byte and read one hexadecimal digit, with -1
 * marking a non-digit.
 */
#include "client/core/percent_encoding.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

} // namespace

std::string percentEncode(const std::string& value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  // Three characters per byte is the most the output can grow to.
  encoded.reserve(value.size() * 3);
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      encoded += ch;
      continue;
    }
    encoded += '%';
    // The high nibble goes first, then the low one, so a blank (0x20) becomes "%20".
    encoded += kDigits[c >> 4];
    encoded += kDigits[c & 0x0F];
  }
  return encoded;
}

std::string percentDecode(const std::string& value) {
  std::string decoded;
  decoded.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '+') {
      decoded += ' ';
      continue;
    }
    // A "%" needs two more characters, both hexadecimal digits; otherwise high or low stays -1 and
    // the "%" is copied as an ordinary byte, so "%4" and "%G1" pass through unchanged.
    const int high = c == '%' && i + 2 < value.size() ? hexValue(value[i + 1]) : -1;
    const int low = high >= 0 ? hexValue(value[i + 2]) : -1;
    if (low < 0) {
      decoded += c;
      continue;
    }
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}
