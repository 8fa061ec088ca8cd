/*
 * Tests readWholeNumber, which accepts at most one sign followed by decimal digits filling the
 * whole text and fitting in an int. readWideWholeNumber keeps the same rule for long long.
 */
#include "client/core/whole_number.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(WholeNumberTest, OneSignThenDigitsAndNothingElse) {
  // Leading zeros and "-0" are accepted, and both int bounds are exact. A blank anywhere, a dot,
  // an exponent, a hex prefix, a second sign, or one past either bound gives no number.
  const struct {
    const char* text;
    std::optional<int> number;
  } cases[] = {
      {"15", 15},
      {"-4", -4},
      {"+5", 5},
      {"007", 7},
      {"-0", 0},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      // A second sign, where a reader of its own sign would take "-5".
      {"+-5", {}},
      {"-+5", {}},
      {"++5", {}},
      {"--5", {}},
      {"", {}},
      {"+", {}},
      {"-", {}},
      {" 3", {}},
      {"3 ", {}},
      {"+ 3", {}},
      {"3.0", {}},
      {"1e3", {}},
      {"0x10", {}},
      {"2147483648", {}},
      {"-2147483649", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readWholeNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(WholeNumberTest, TheWideReadingTakesWhatAnIntCannotHold) {
  // "9999999999", beyond int, is read here. Twenty digits exceed long long and are refused, and a
  // second sign is still refused.
  EXPECT_EQ(readWideWholeNumber("9999999999"), 9999999999LL);
  EXPECT_EQ(readWideWholeNumber("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(readWideWholeNumber("99999999999999999999"), std::nullopt);
  EXPECT_EQ(readWideWholeNumber("+-9999999999"), std::nullopt);
}

} // namespace
