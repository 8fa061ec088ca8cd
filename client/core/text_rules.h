#pragma once

// Two small rules that the client's texts share: blanks off both ends of a
// text, and lines joined as the server and the local files store them.
// Header-only, so that the checker, which the rest of client/core links,
// keeps to the same rule without linking back.

#include <string>
#include <string_view>
#include <vector>

// A blank is the space and every control byte below it. Bytes of UTF-8
// letters are above 127, so a trim never cuts into a letter.
inline bool isBlankByte(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

// The text without its leading and trailing blanks, as a view of it.
inline std::string_view trimmedView(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && isBlankByte(text[first]))
    ++first;
  while (end > first && isBlankByte(text[end - 1]))
    --end;
  return text.substr(first, end - first);
}

inline std::string trimBlanks(std::string_view text) {
  return std::string(trimmedView(text));
}

// Every line followed by CR LF, the last one too; no lines give no text.
inline std::string crLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}
