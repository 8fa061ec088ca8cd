#include "client/core/context_help.h"

#include "client/core/percent_encoding.h"
#include "script_words/help_pages.h"

#include <algorithm>

namespace {

bool isTrimmed(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

bool asksForContextHelp(bool shift, bool ctrl, bool alt, bool meta) {
  return ctrl && alt && !shift && !meta;
}

std::string wordAtCaret(std::string_view line, int column) {
  std::size_t lead = 0;
  while (lead < line.size() && isTrimmed(line[lead]))
    ++lead;
  std::size_t end = line.size();
  while (end > lead && isTrimmed(line[end - 1]))
    --end;
  const std::string_view trimmed = line.substr(lead, end - lead);
  const long caret = std::clamp<long>(static_cast<long>(column) - static_cast<long>(lead), 0,
                                      static_cast<long>(trimmed.size()));
  // The character just before the caret is the first one looked at.
  std::size_t start = static_cast<std::size_t>(caret);
  while (start > 0 && trimmed[start - 1] != ' ')
    --start;
  const std::size_t stop = trimmed.find(' ', start);
  return std::string(trimmed.substr(start, stop == std::string_view::npos ? stop : stop - start));
}

std::optional<std::string> helpPageAtCaret(std::string_view line, int column) {
  if (std::all_of(line.begin(), line.end(), isTrimmed))
    return std::nullopt;
  return checker::helpPageName(wordAtCaret(line, column));
}

std::string helpAddress(const std::string& baseUrl, const std::string& page) {
  return baseUrl + percentEncode(page) + ".htm";
}
