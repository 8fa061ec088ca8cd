/*
 * Turns a red-first hexadecimal colour text into a value with red in the low byte, falling back to
 * the default grey when the text is empty or not hexadecimal.
 */
#include "client/core/colors.h"

#include <cctype>

namespace {

// Up to two characters from a zero-based start, as far as the text goes.
std::string pair(const std::string& s, std::size_t start) {
  return start < s.size() ? s.substr(start, 2) : std::string();
}

} // namespace

std::uint32_t htmlColorToColor(const std::string& s) {
  if (s.empty())
    return kDefaultColor;
  // The pairs are taken last first, so "A1B2C3" becomes "C3B2A1", read as 0xC3B2A1; a shorter text
  // gives fewer digits.
  const std::string digits = pair(s, 4) + pair(s, 2) + pair(s, 0);
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return kDefaultColor;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}
