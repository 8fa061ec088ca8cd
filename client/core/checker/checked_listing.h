#pragma once

// Scripts and checked lines as plain text files: what the benchmark's file
// mode prints and what the golden files of the checker hold.

#include "client/core/checker/syntax_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace checker {

// The lines of a text file: each ends at a line feed, a carriage return
// before it is dropped, and a last line without a line feed counts too.
std::vector<std::string> linesOfText(std::string_view text);

// One line a checked line: the kind's name, a tab and the text.
std::string checkedListing(const std::vector<CheckedLine>& lines);

} // namespace checker
