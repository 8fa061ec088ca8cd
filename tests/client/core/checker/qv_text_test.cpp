/*
 * Pins down the checker's text helpers with literal inputs and exact results: trimming, strict
 * 32-bit number reading, splitting a statement into a keyword and a fixed operand array, and
 * counting and cutting UTF-8 text by characters rather than bytes.
 */
#include "client/core/checker/qv_text.h"

#include <gtest/gtest.h>

using namespace checker;

namespace {

TEST(QvTextTest, TrimTakesCodesUpToBlankAndKeepsLetters) {
  // Bytes from 0x01 up to the blank, tab and CR included, are trimmed from both ends; the
  // non-breaking space and accented letters are kept, since their bytes lie above that range.
  EXPECT_EQ(trimLine(" \t\r\x01 goto fim \x1f\n"), "goto fim");
  EXPECT_EQ(trimLine("   "), "");
  EXPECT_EQ(trimLine(""), "");
  EXPECT_EQ(trimLine("é"), "é");
  EXPECT_EQ(trimLine("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");
}

TEST(QvTextTest, Numbers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Only leading spaces, one optional sign and decimal digits are read, and the value must fit in
  // int32; leading zeros do not count toward overflow ("0002147483647" fits), while a trailing
  // blank, a tab, a hex prefix, an exponent or a full-width digit makes the whole text unreadable.
  const Case cases[] = {
      {"0", 0},
      {"+7", 7},
      {"-0", 0},
      {"   42", 42},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0002147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"10 ", std::nullopt},
      {"\t10", std::nullopt},
      {"1 0", std::nullopt},
      {"0x10", std::nullopt},
      {"$10", std::nullopt},
      {"1e3", std::nullopt},
      {"１", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(QvTextTest, SplitKeepsOperandsUnchanged) {
  // The keyword ends at the first blank; operands split at commas and keep their own leading
  // blanks, an empty operand between two commas stays empty, and slots past the last operand read
  // as empty.
  const Statement s = splitStatement("ifreg=  1, 5,fim2,,x");
  EXPECT_EQ(s.keyword, "ifreg=");
  EXPECT_EQ(s.operands[0], " 1");
  EXPECT_EQ(s.operands[1], " 5");
  EXPECT_EQ(s.operands[2], "fim2");
  EXPECT_EQ(s.operands[3], "");
  EXPECT_EQ(s.operands[4], "x");
  EXPECT_EQ(s.operands[5], "");
  const Statement bare = splitStatement("fim");
  EXPECT_EQ(bare.keyword, "fim");
  EXPECT_EQ(bare.operands[0], "");
}

TEST(QvTextTest, SplitReadsThirteenOperandsAtMost) {
  // Fifteen values are given, but only kOperandCount slots exist, so each slot holds its own index
  // as text and the values past the array are dropped.
  const Statement s = splitStatement("k 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14");
  for (int i = 0; i < kOperandCount; ++i)
    EXPECT_EQ(s.operands[i], std::to_string(i));
}

TEST(QvTextTest, CharactersAreCountedAndCutWhole) {
  // "ação" is six bytes but four characters; firstCharacters never splits a multi-byte sequence,
  // gives the whole text when asked for more, and keeps a four-byte emoji whole as the second
  // character.
  EXPECT_EQ(characterCount("ação"), 4u);
  EXPECT_EQ(firstCharacters("ação", 2), "aç");
  EXPECT_EQ(firstCharacters("ação", 3), "açã");
  EXPECT_EQ(firstCharacters("ação", 9), "ação");
  EXPECT_EQ(firstCharacters("ação", 0), "");
  EXPECT_EQ(firstCharacters("a\xF0\x9F\x98\x80z", 2), "a\xF0\x9F\x98\x80");
}

} // namespace
