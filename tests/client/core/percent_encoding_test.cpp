/*
 * Checks that percentEncode keeps ASCII letters, digits and -._~ and turns every other byte into %
 * and two upper-case hex digits, and that percentDecode reads such text back.
 */
#include "client/core/percent_encoding.h"

#include <gtest/gtest.h>

namespace {

// Each pair must round-trip both ways; UTF-8 letters are encoded byte by byte, so "ç" becomes
// %C3%A7.
TEST(PercentEncodingTest, OnlyUnreservedCharactersStayAsTheyAre) {
  const struct {
    std::string value, encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"%&#+=?", "%25%26%23%2B%3D%3F"},
      {"/\\:;@!$'()*,", "%2F%5C%3A%3B%40%21%24%27%28%29%2A%2C"},
      {"ação", "a%C3%A7%C3%A3o"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
      {"\r\n", "%0D%0A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentEncode(c.value), c.encoded) << c.value;
    EXPECT_EQ(percentDecode(c.encoded), c.value) << c.encoded;
  }
}

// Decoding turns + into a blank and reads each escape once; a % not followed by two hex digits
// stays as text, so "%%41" gives "%A" and "%2525" gives "%25". Lower-case hex digits decode as
// well.
TEST(PercentEncodingTest, DecodingReadsAQueryValueOnce) {
  const struct {
    const char* value;
    std::string decoded;
  } cases[] = {
      {"a+b", "a b"},       {"a%2Bb", "a+b"}, {"50%", "50%"},   {"50%2", "50%2"},
      {"%zz", "%zz"},       {"%4", "%4"},     {"%2525", "%25"}, {"%e7%C3", "\xe7\xc3"},
      {"a%20b+c", "a b c"}, {"%%41", "%A"},   {"ação", "ação"}, {"%00", std::string(1, '\0')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(percentDecode(c.value), c.decoded) << c.value;
}

} // namespace
