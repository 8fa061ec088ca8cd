#pragma once

// The one reading of a whole number for every number the author types or a
// file holds: an optional sign, "+" or "-", then decimal digits and nothing
// else. A second sign ("+-5"), blanks, a point or no digit at all is no
// whole number.

#include <optional>
#include <string_view>

// Nothing when the text is not a whole number or does not fit an int.
std::optional<int> readWholeNumber(std::string_view text);
// As readWholeNumber, for numbers that may not fit an int.
std::optional<long long> readWideWholeNumber(std::string_view text);
