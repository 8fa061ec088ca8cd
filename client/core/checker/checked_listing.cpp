/*
 * Converts script text into lines for checkScript, and prints the checked lines one per row as the
 * kind, a tab and the text.
 */
#include "client/core/checker/checked_listing.h"

namespace checker {

std::vector<std::string> linesOfText(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    lines.emplace_back(line);
    // Text that ends in a line feed leaves an empty rest, so no empty last line is added.
    if (end == std::string_view::npos)
      break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string checkedListing(const std::vector<CheckedLine>& lines) {
  std::string listing;
  for (const CheckedLine& line : lines) {
    listing += kindName(line.kind);
    listing += '\t';
    listing += line.text;
    listing += '\n';
  }
  return listing;
}

} // namespace checker
