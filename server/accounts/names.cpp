/*
 * Checks and reshapes the names authors type. The hand-written UTF-8 decoder nextCodePoint walks
 * the text for isCleanText and nameFault, and both reject text at its first invalid sequence.
 * composedForm passes only valid text to ICU's NFC normalizer. ICU character properties decide
 * what counts as invisible. The remaining helpers are plain byte tests and replacements with no
 * shared state.
 */
#include "server/accounts/names.h"

#include <algorithm>
#include <cctype>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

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
  // The last continuation byte sits at i + extra, so a lead byte cut off at the end of the text
  // fails here.
  if (i + extra >= text.size())
    return false;
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80)
      return false;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // This is the smallest value each length may carry, so overlong forms fail: E0 80 AF decodes to
  // 0x2F, which is under 0x800.
  static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return false;
  i += extra + 1;
  return true;
}

bool isValidUtf8(const std::string& text) {
  size_t i = 0;
  char32_t c;
  while (i < text.size())
    if (!nextCodePoint(text, i, c))
      return false;
  return true;
}

// Shows as nothing, or as a blank that is not the plain one.
bool isInvisible(char32_t c) {
  // The plain blank is a space separator too, so it is let through before the category test.
  if (c == ' ')
    return false;
  switch (u_charType(static_cast<UChar32>(c))) {
  case U_CONTROL_CHAR:
  case U_FORMAT_CHAR:
  case U_LINE_SEPARATOR:
  case U_PARAGRAPH_SEPARATOR:
  case U_SPACE_SEPARATOR:
    return true;
  default:
    // Hangul fillers, variation selectors and the like: letters or marks
    // by category, nothing on the screen.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  }
}

} // namespace

std::string composedForm(const std::string& text) {
  if (!isValidUtf8(text))
    return text;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  std::string composed;
  icu::StringByteSink<std::string> sink(&composed);
  if (U_SUCCESS(status))
    nfc->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                       nullptr, status);
  return U_SUCCESS(status) ? composed : text;
}

NameFault nameFault(const std::string& name, std::string_view shownBlanks) {
  // An empty name has no byte outside the blanks either, so it counts as Blank.
  if (name.find_first_not_of(shownBlanks) == std::string::npos)
    return NameFault::Blank;
  size_t i = 0;
  char32_t c;
  while (i < name.size())
    if (!nextCodePoint(name, i, c) || isInvisible(c))
      return NameFault::Invisible;
  const auto shownBlank = [&](char end) { return shownBlanks.find(end) != std::string::npos; };
  // One-byte blanks never match a byte of a multi-byte character, since those bytes are all 0x80
  // or above. With shownBlanks " _", "_ab" is BlankAtAnEnd.
  if (shownBlank(name.front()) || shownBlank(name.back()))
    return NameFault::BlankAtAnEnd;
  return NameFault::None;
}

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

bool isReservedPrefix(const std::string& pfx) {
  std::string lower = pfx;
  // std::tolower works byte by byte, so only ASCII letters fold: "PAGS" matches, "pags2" does not.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "pags";
}

std::string blanksToUnderscores(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

std::string underscoresToBlanks(std::string text) {
  // Every "_" becomes a blank, including any the text already had, so "a_b c" passed through
  // blanksToUnderscores and back comes out as "a b c".
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

} // namespace vornsrv
