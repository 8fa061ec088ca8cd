/*
 * Checks the names authors type. isCleanText decodes the string one UTF-8 sequence at a time
 * through nextCodePoint and stops at the first invalid sequence, control character or
 * bidirectional control. isPathLike and isReservedPrefix are single string tests, and no check
 * keeps state.
 */
#include "server/names.h"

#include <algorithm>
#include <cctype>

namespace vornsrv {

namespace {

// These are the Arabic letter mark, the left-to-right and right-to-left marks, the embeddings and
// overrides, and the isolates.
bool isBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Decodes one UTF-8 sequence at `i`; false for an invalid one (overlong,
// surrogate, past U+10FFFF, cut short).
bool nextCodePoint(const std::string& text, size_t& i, char32_t& c) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t extra;
  if (lead < 0x80) {
    c = lead;
    extra = 0;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    c = lead & 0x1F;
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    c = lead & 0x0F;
    extra = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    c = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (i + extra >= text.size())
    return false;
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80)
      return false;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // This is the smallest value each length may carry: E0 80 80 decodes to 0, below 0x800, and is
  // refused as overlong, as leads C0 and C1 were above.
  static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return false;
  i += extra + 1;
  return true;
}

} // namespace

bool isCleanText(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    char32_t c;
    if (!nextCodePoint(text, i, c) || isControl(c) || isBidiControl(c))
      return false;
  }
  return true;
}

bool isPathLike(const std::string& name) {
  return name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos;
}

// The prefix is lowered first, so "PAGS" and "Pags" are reserved as well.
bool isReservedPrefix(const std::string& pfx) {
  std::string lower = pfx;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "pags";
}

} // namespace vornsrv
