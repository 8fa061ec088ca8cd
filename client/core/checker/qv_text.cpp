/*
 * Reads QV script text for the checker: it trims lines, splits a statement into a keyword and
 * comma operands, parses signed 32-bit numbers, and cuts or counts UTF-8 text by letters, which it
 * tells apart by skipping continuation bytes.
 */
#include "client/core/checker/qv_text.h"

#include "client/core/text_rules.h"

namespace checker {

namespace {

// A UTF-8 continuation byte belongs to the letter begun before it.
bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string_view trimLine(std::string_view line) {
  return trimmedView(line);
}

Statement splitStatement(std::string_view line) {
  Statement statement;
  const std::size_t blank = line.find(' ');
  statement.keyword = line.substr(0, blank);
  if (blank == std::string_view::npos)
    return statement;
  std::string_view rest = line.substr(blank + 1);
  // Each pass fills one operand and stops at the first piece without a comma. With more than 13
  // pieces, the 13th ends at its comma and the rest is dropped.
  for (std::string_view& operand : statement.operands) {
    const std::size_t comma = rest.find(',');
    operand = rest.substr(0, comma);
    if (comma == std::string_view::npos)
      break;
    rest.remove_prefix(comma + 1);
  }
  return statement;
}

std::optional<std::int32_t> qvNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  // Empty text, only blanks, or a lone sign is not a number.
  if (i == text.size())
    return std::nullopt;
  // One past the largest magnitude is enough to tell what fits.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Stopping once past 2^31 keeps a long run of digits from overflowing the sum.
    if (value > kLimit)
      return std::nullopt;
  }
  if (negative)
    value = -value;
  // 2147483648 survives the loop, but only its negative fits: "-2147483648" is accepted and
  // "2147483648" is refused.
  if (value >= kLimit)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i]))
      continue;
    // The cut falls before the lead byte of letter count+1, so that letter's continuation bytes go
    // with it.
    if (seen == count)
      return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    count += isContinuation(c) ? 0 : 1;
  return count;
}

} // namespace checker
