#include "client/core/text_rules.h"

#include <gtest/gtest.h>

namespace {

struct TrimCase {
  const char* name;
  std::string_view text;
  std::string_view trimmed;
};

// Every byte up to the blank is trimmed, control bytes and DEL's neighbour
// below it alike; nothing above it, so letters of UTF-8 and the no-break
// space stay whole.
const TrimCase kTrimCases[] = {
    {"empty", "", ""},
    {"only blanks", " \t\r\n", ""},
    {"both ends", "  sala \t", "sala"},
    {"inner blanks stay", " a b ", "a b"},
    {"control bytes", "\x01\x1f goto fim \x1f\n", "goto fim"},
    {"NUL byte", std::string_view("\0x\0", 3), "x"},
    {"DEL is no blank", "\x7fx\x7f", "\x7fx\x7f"},
    {"letters stay", "\xc3\xa9", "\xc3\xa9"},
    {"no-break space stays", "\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},
};

TEST(TextRules, TrimsBlanksAtBothEnds) {
  for (const TrimCase& c : kTrimCases) {
    EXPECT_EQ(trimmedView(c.text), c.trimmed) << c.name;
    EXPECT_EQ(trimBlanks(c.text), std::string(c.trimmed)) << c.name;
  }
}

TEST(TextRules, TrimmedViewStaysInsideTheText) {
  const std::string_view text = "  ab ";
  EXPECT_EQ(trimmedView(text).data(), text.data() + 2);
}

struct JoinCase {
  const char* name;
  std::vector<std::string> lines;
  std::string text;
};

TEST(TextRules, EndsEveryLineWithCrLf) {
  const JoinCase cases[] = {
      {"no lines", {}, ""},
      {"one empty line", {""}, "\r\n"},
      {"last line ended too", {"a", "  fim"}, "a\r\n  fim\r\n"},
      {"empty lines kept", {"  fim", "", "x"}, "  fim\r\n\r\nx\r\n"},
  };
  for (const JoinCase& c : cases)
    EXPECT_EQ(crLfText(c.lines), c.text) << c.name;
}

} // namespace
