/*
 * Checks how StringList splits text at CR LF, lone CR or lone LF, how text() joins lines ending
 * each with CR LF, and the exception raised for an index past the end.
 */
#include "platform/core/string_list.h"

#include <gtest/gtest.h>

namespace {

using platform::ListIndexError;
using platform::StringList;

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

// A break ends a line rather than starting one, so a final break adds no line. CR LF counts as one
// break and LF CR as two: "Ok\r\n\r\n" gives "Ok" and one empty line.
const SplitCase kSplitCases[] = {
    {"empty", "", {}},
    {"one line without break", "Ok", {"Ok"}},
    {"final CR LF adds nothing", "a\r\n", {"a"}},
    {"break alone is one empty line", "\r\n", {""}},
    {"CR CR is two breaks", "a\r\rb", {"a", "", "b"}},
    {"LF and CR alone", "a\nb\rc", {"a", "b", "c"}},
    {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
    {"two final breaks keep one empty line", "Ok\r\n\r\n", {"Ok", ""}},
    {"blanks are kept", " a \r\n b", {" a ", " b"}},
};

TEST(StringListTest, SplitsAtEveryKindOfLineBreak) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StringList(c.text).lines(), c.lines);
  }
}

TEST(StringListTest, TextEndsEveryLineWithCrLf) {
  StringList list("a\nb");
  EXPECT_EQ(list.text(), "a\r\nb\r\n");
  list.add("");
  EXPECT_EQ(list.text(), "a\r\nb\r\n\r\n");
  EXPECT_EQ(StringList().text(), "");
}

TEST(StringListTest, ReadingPastTheEndRaisesTheListIndexError) {
  StringList reply("Ok");
  EXPECT_EQ(reply[0], "Ok");
  try {
    (void)reply[1];
    FAIL() << "no error raised";
  } catch (const ListIndexError& error) {
    // The message carries the bad index in parentheses.
    EXPECT_STREQ(error.what(), "List index out of bounds (1)");
  }
  // Empty text has no lines, so even index 0 throws.
  EXPECT_THROW((void)StringList("")[0], ListIndexError);
}

} // namespace
