#include "client/core/context_help.h"

#include "client/core/percent_encoding.h"
#include "client/core/text_rules.h"
#include "script_words/help_pages.h"

#include <algorithm>

bool asksForContextHelp(bool shift, bool ctrl, bool alt, bool meta) {
  return ctrl && alt && !shift && !meta;
}

std::string wordAtCaret(std::string_view line, int column) {
  const std::string_view trimmed = trimmedView(line);
  // The trimmed text is a view into the line, so its start is the lead.
  const std::size_t lead = static_cast<std::size_t>(trimmed.data() - line.data());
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
  if (std::all_of(line.begin(), line.end(), isBlankByte))
    return std::nullopt;
  return checker::helpPageName(wordAtCaret(line, column));
}

std::string helpAddress(const std::string& baseUrl, const std::string& page) {
  return baseUrl + percentEncode(page) + ".htm";
}
