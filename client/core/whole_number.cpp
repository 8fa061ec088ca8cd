#include "client/core/whole_number.h"

#include <charconv>

namespace {

template <typename Number> std::optional<Number> readSigned(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
    digits.remove_prefix(1);
  // from_chars takes a minus of its own, so after a plus it would read
  // "+-5" as -5: only a digit may follow the one sign.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9')
    return std::nullopt;
  // A minus is read with the digits, so the most negative number fits.
  const char* begin = text.front() == '-' ? text.data() : digits.data();
  const char* end = text.data() + text.size();
  Number value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

} // namespace

std::optional<int> readWholeNumber(std::string_view text) {
  return readSigned<int>(text);
}

std::optional<long long> readWideWholeNumber(std::string_view text) {
  return readSigned<long long>(text);
}
