#pragma once

// How QV script text is read: trimmed lines, statements cut into a keyword
// and operands, numbers, and texts cut by characters (UTF-8).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace checker {

// Without the characters of code 32 or below at both ends (blanks, tabs,
// control characters); bytes of UTF-8 letters are never taken away.
std::string_view trimLine(std::string_view line);

// A statement read at most this many operands deep; text after the comma
// that ends the last of them is not looked at.
inline constexpr int kOperandCount = 13;

// The keyword is everything before the first blank; the rest after that
// blank is cut at commas. Operands are kept unchanged (a blank after a
// comma belongs to the next operand); missing ones are empty.
struct Statement {
  std::string_view keyword;
  std::array<std::string_view, kOperandCount> operands;
};
Statement splitStatement(std::string_view line);

// A number is optional leading blanks, an optional sign and decimal digits,
// nothing else, within the 32-bit signed range.
std::optional<std::int32_t> qvNumber(std::string_view text);

// The first `count` characters of a UTF-8 text; a letter of several bytes
// is kept whole or left out whole.
std::string firstCharacters(std::string_view text, std::size_t count);

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view text);

} // namespace checker
