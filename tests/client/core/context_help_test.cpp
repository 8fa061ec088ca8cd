/*
 * Checks the context help helpers: which modifier keys ask for help, which blank-delimited word
 * the caret is on, which help page that word opens, and how a page name becomes an address.
 * helpPageAtCaret gives no page for a blank line and otherwise maps the keyword, or the operand
 * under the caret, to a page name.
 */
#include "client/core/context_help.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(ContextHelpTest, OnlyCtrlAndAltTogetherAskForHelp) {
  const struct {
    // Help is asked only for Ctrl together with Alt while Shift and Meta are both up; of the
    // twelve rows, only the first expects true.
    bool shift, ctrl, alt, meta, asks;
  } cases[] = {
      {false, true, true, false, true},   {true, true, true, false, false},
      {false, true, true, true, false},   {true, true, true, true, false},
      {false, true, false, false, false}, {false, false, true, false, false},
      {true, false, false, false, false}, {false, false, false, false, false},
      {true, true, false, false, false},  {true, false, true, false, false},
      {false, false, false, true, false}, {false, true, false, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(asksForContextHelp(c.shift, c.ctrl, c.alt, c.meta), c.asks)
        << c.shift << c.ctrl << c.alt << c.meta;
}

// Columns count the line as it stands, indentation included.
TEST(ContextHelpTest, ThePageOfTheWordAtTheCaret) {
  // On the keyword the keyword's own page opens, while an operand of goto and an unknown word such
  // as xyz give naoeh; the first operand of cmd= opens its own page with a leading 0, and some
  // keywords map to other names, such as reg. to regpt. A negative column reads the first word.
  const struct {
    const char* line;
    int column;
    std::optional<std::string> page;
  } cases[] = {
      {"", 0, std::nullopt},
      {"   \t ", 3, std::nullopt},
      {"  goto lab1", 6, "goto"},
      {"  goto lab1", 2, "goto"},
      {"  goto lab1", 9, "naoeh"},
      {"  goto lab1", 7, "naoeh"},
      {"  fim", 0, "fim"},
      {"  fim", 1, "fim"},
      {"  cmd= fig,10,10,50,50,a.jpg,$b", 9, "0fig"},
      {"  cmd= fig,10,10,50,50,a.jpg,$b", 4, "cmd="},
      {"  cmd= fig,10,10,50,50,a.jpg,$b", 6, "cmd="},
      {"reg. 1,2", 2, "regpt"},
      {"ifreg> 1,2,x", 3, "ifreg+"},
      {"tem?? a,b", 3, "tenhointint"},
      {"tem? a,b", 0, "ifobjjog="},
      {"reg7 1", 4, "0reg"},
      {"xyz", 3, "naoeh"},
      // Inside the trailing blanks, or past the end: the last word.
      {"  goto lab1   ", 13, "naoeh"},
      {"  fim   ", 7, "fim"},
      {"  fim", 99, "fim"},
      {"ifreg# 1,2,x", -5, "ifreg#"},
      // A tab in the indentation is trimmed like a blank.
      {"\taquitem? a,b", 3, "aquitem?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(helpPageAtCaret(c.line, c.column), c.page) << c.line << " @" << c.column;
}

TEST(ContextHelpTest, TheWordRunsBetweenBlanksNotCommas) {
  // The word stretches to the nearest blank on each side, so commas stay inside it; a caret
  // between two blanks gives an empty word, column 4 of "goto lab1", just after goto, still takes
  // goto, and column 5 takes lab1.
  EXPECT_EQ(wordAtCaret("  cmd= fig,1,2 x", 8), "fig,1,2");
  EXPECT_EQ(wordAtCaret("a  b", 2), "");
  EXPECT_EQ(wordAtCaret("goto lab1", 5), "lab1");
  EXPECT_EQ(wordAtCaret("goto lab1", 4), "goto");
}

// "#" and "?" would end the path and open the page before them.
TEST(ContextHelpTest, TheAddressCarriesThePageNameEncoded) {
  // Besides # and ?, the = and + signs are percent-encoded as %3D and %2B; a plain name is joined
  // to the base unchanged, with .htm appended.
  const std::string base = "http://h/vornnc/fkolm/";
  const struct {
    const char* page;
    const char* address;
  } cases[] = {
      {"goto", "http://h/vornnc/fkolm/goto.htm"},
      {"ifreg#", "http://h/vornnc/fkolm/ifreg%23.htm"},
      {"aquitem?", "http://h/vornnc/fkolm/aquitem%3F.htm"},
      {"cmd=", "http://h/vornnc/fkolm/cmd%3D.htm"},
      {"ifreg+", "http://h/vornnc/fkolm/ifreg%2B.htm"},
      {"naoeh", "http://h/vornnc/fkolm/naoeh.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(helpAddress(base, c.page), c.address) << c.page;
}

} // namespace
