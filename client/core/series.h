#pragma once

// The series page's scripts, without any window: the numbers of the range,
// each script's name and its lines.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the series page holds when "Produzir a série..." is pressed.
struct SeriesForm {
  std::string commonName;             // Edit1
  std::string first = "1";            // Edit2, as typed
  std::string last = "2";             // Edit3, as typed
  std::string screenName;             // Edit4: the picture's name before the number
  std::string screenPattern = ".png"; // Edit5: its name after the number
  bool markPlace = true;              // Cb1: the "setpos=" line
  bool markReturn = true;             // Cb2: the "retscp=" line
  std::string commonText;             // Memo6, as the editor holds it
};

// A whole number as typed: an optional sign and decimal digits that fit
// 32 bits; nothing else (blanks, decimals, letters) is one.
std::optional<int32_t> wholeNumber(const std::string& typed);

// The numbers of the series, first to last; empty when first is greater.
// A number that is not whole falls back to 1 (first) or 2 (last). The
// bounds are 64-bit, so a range that ends at the largest number ends.
struct SeriesRange {
  int64_t first, last;
};
SeriesRange seriesRange(const SeriesForm& form);

// The common name followed by the number in decimal.
std::string seriesScriptName(const SeriesForm& form, int64_t number);

// The lines of one script of the series: the header, the screen picture
// (when a name is given), the place and return marks (when ticked), the
// common text's lines (an empty text gives one empty line) and "  fim".
std::vector<std::string> seriesScriptLines(const SeriesForm& form, int64_t number);

// The status of a store the server did not take: the script's name and the
// server's reply (or what failed). The models page tells its stores so too.
std::string scriptNotStored(const std::string& scriptName, const std::string& reply);
