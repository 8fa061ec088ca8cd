#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised when a line past the end of a StringList is read.
class ListIndexError : public std::out_of_range {
public:
  explicit ListIndexError(std::size_t index);
};

// Lines of a text, split at CR, LF or CR LF; a break at the very end adds no
// empty line. This is how every reply and the settings file are read.
class StringList {
public:
  StringList() = default;
  explicit StringList(const std::string& text) { setText(text); }

  void setText(const std::string& text);
  // Joins the lines, each followed by CR LF.
  std::string text() const;

  std::size_t count() const { return mLines.size(); }
  bool empty() const { return mLines.empty(); }
  // Bounds-checked: an index past the end raises ListIndexError.
  const std::string& operator[](std::size_t index) const;
  void add(std::string line) { mLines.push_back(std::move(line)); }
  void clear() { mLines.clear(); }
  const std::vector<std::string>& lines() const { return mLines; }

private:
  std::vector<std::string> mLines;
};

std::vector<std::string> splitLines(const std::string& text);

} // namespace platform
