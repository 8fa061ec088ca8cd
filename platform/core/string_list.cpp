/*
 * Splits a text into lines at CR, LF or CR LF and keeps them in a StringList, which joins them
 * back with CR LF after every line and reads a line only within bounds, raising ListIndexError
 * otherwise.
 */
#include "platform/core/string_list.h"

namespace platform {

ListIndexError::ListIndexError(std::size_t index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break; CR CR is two.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // With "a\r\nb\n" start ends at 5, the text's size, so no empty last line is added; an empty
  // text gives no lines.
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

void StringList::setText(const std::string& text) {
  mLines = splitLines(text);
}

std::string StringList::text() const {
  std::string joined;
  for (const std::string& line : mLines) {
    joined += line;
    joined += "\r\n";
  }
  return joined;
}

const std::string& StringList::operator[](std::size_t index) const {
  if (index >= mLines.size())
    throw ListIndexError(index);
  return mLines[index];
}

} // namespace platform
