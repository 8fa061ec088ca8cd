/*
 * Checks the editor's text helpers: finding a key's line, reading script and register replies that
 * must start with a bare Ok line, dropping trailing blank lines, moving between editor lines and
 * saved text, toggling the right panel's width and choosing a free local copy name. Replies and
 * saved files use CR LF breaks, while the editor's joined text uses LF alone.
 */
#include "client/core/editor_text.h"

#include <gtest/gtest.h>
#include <set>

using Lines = std::vector<std::string>;

namespace {

TEST(EditorTextTest, FindKeyLine) {
  struct Case {
    const char* what;
    Lines lines;
    std::string key;
    std::string result;
  };
  // findKeyLine takes the first line that contains the key anywhere, comment lines included, trims
  // it and gives what follows its first blank, or the whole trimmed line when it has no blank;
  // with no match it gives an empty string, and matching is case-sensitive.
  const Case cases[] = {
      {"a comment mentioning the key wins over the statement below",
       {"// muda a tela com telpos= depois", "telpos= sala.png"},
       "telpos=",
       "muda a tela com telpos= depois"},
      {"the statement's operand", {"inicio", "  telpos= sala.png  "}, "telpos=", "sala.png"},
      {"no line with the key", {"msg= ola", "fim"}, "telpos=", ""},
      {"empty text", {}, "telpos=", ""},
      {"case-sensitive", {"TELPOS= sala.png"}, "telpos=", ""},
      {"a line without a blank gives the line",
       {"  telpos=sala.png"},
       "telpos=",
       "telpos=sala.png"},
      {"only the first blank splits", {"telpos= a b  c"}, "telpos=", "a b  c"},
      {"the key at the very start of the text", {"telpos= a", "b"}, "telpos=", "a"},
      {"the key at the very end of the text", {"a", "x telpos="}, "telpos=", "telpos="},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findKeyLine(joinEditorLines(c.lines), c.key), c.result) << c.what;
  // Lines end at CR LF and at a lone CR too, as a reply or a file has them.
  EXPECT_EQ(findKeyLine("um\r\n  telpos= a.png\r\nfim", "telpos="), "a.png");
  EXPECT_EQ(findKeyLine("um\rtelpos= a.png\rfim", "telpos="), "a.png");
}

TEST(EditorTextTest, AScriptReplyGivesItsLinesAfterTheOkLine) {
  // The reply must start with exactly Ok followed by a break or the end; the lines after it are
  // joined with LF and a final break adds no line, so "Ok\rum\rdois\r\n\r\n" keeps one empty last
  // line and gives "um\ndois\n". A lowercase ok, a blank after Ok or any other first line gives no
  // text.
  const struct {
    const char* reply;
    std::optional<std::string> text;
  } cases[] = {
      {"Ok\r\na\r\nb", "a\nb"},
      {"Ok\r\nfim\r\n", "fim"},
      {"Ok\n\n\nfim", "\n\nfim"},
      {"Ok\rum\rdois\r\n\r\n", "um\ndois\n"},
      {"Ok", ""},
      {"Ok\r\n", ""},
      {"Ok\r\n\r\n", ""},
      {"", std::nullopt},
      {"ok\r\nfim", std::nullopt},
      {"Ok \r\nfim", std::nullopt},
      {"Sem conexão!!!", std::nullopt},
      {"Script não encontrado!\r\nfim", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scriptReplyText(c.reply), c.text) << c.reply;
}

TEST(EditorTextTest, FindKeyLineKeepsAtMostAHundredCharacters) {
  // The operand is cut to 100 characters counted in UTF-8: 120 "é" (240 bytes) are cut to 100
  // characters, which are 200 bytes.
  const std::string operand(150, 'x');
  EXPECT_EQ(findKeyLine("telpos= " + operand, "telpos="), std::string(100, 'x'));
  // Accented letters count as one character each and are never cut in two.
  std::string accented;
  for (int i = 0; i < 120; ++i)
    accented += "é";
  const std::string found = findKeyLine("telpos= " + accented, "telpos=");
  EXPECT_EQ(found.size(), 200u);
  EXPECT_EQ(found, accented.substr(0, 200));
}

TEST(EditorTextTest, TrailingBlankLinesAreDroppedButNeverTheFirst) {
  struct Case {
    const char* what;
    Lines lines;
    Lines kept;
  };
  // A blank line is empty or holds only whitespace, tab and CR included; blank lines are dropped
  // from the end, except that the first line stays even when blank, and an empty list stays empty.
  const Case cases[] = {
      {"three empty lines and a line of blanks",
       {"msg= ola", "fim", "", "", "", "    "},
       {"msg= ola", "fim"}},
      {"one blank line stays", {"  "}, {"  "}},
      {"only blank lines keep the first", {" ", "", "\t"}, {" "}},
      {"blank lines inside stay", {"a", "", "b", "\t\r"}, {"a", "", "b"}},
      {"nothing to drop", {"a", "b"}, {"a", "b"}},
      {"empty editor", {}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dropTrailingBlankLines(c.lines), c.kept) << c.what;
}

TEST(EditorTextTest, EditorLinesAndTheSavedText) {
  // editorLines splits at LF, so a trailing LF yields a final empty line ("a\n\n" gives three
  // lines) while empty text gives none; scriptFileText ends every line with CR LF, the last one
  // included.
  EXPECT_EQ(editorLines(""), Lines{});
  EXPECT_EQ(editorLines("a\n\n"), (Lines{"a", "", ""}));
  EXPECT_EQ(joinEditorLines({"a", "", "b"}), "a\n\nb");
  EXPECT_EQ(scriptFileText({"olá", "fim"}), "olá\r\nfim\r\n");
  EXPECT_EQ(scriptFileText({}), "");
}

TEST(EditorTextTest, RegisterRows) {
  // Each line after Ok becomes "Reg: N = value", numbered from 0 and kept even when empty; a bare
  // Ok gives an empty list, while an empty, refused or lowercase ok reply gives no list at all.
  EXPECT_EQ(registerRows("Ok\r\n5\r\n\r\nabc\r\n"),
            (Lines{"Reg: 0 = 5", "Reg: 1 = ", "Reg: 2 = abc"}));
  EXPECT_EQ(registerRows("Ok"), Lines{});
  EXPECT_FALSE(registerRows(""));
  EXPECT_FALSE(registerRows("Senha errada!\r\n1"));
  EXPECT_FALSE(registerRows("ok\n1"));
  // A row is selected only when it lies in the range from 0 up to the count: row 5 of 6 is
  // selected, while row 5 of 3, any row of none and a negative row give -1.
  EXPECT_EQ(rowToSelect(5, 3), -1);
  EXPECT_EQ(rowToSelect(5, 6), 5);
  EXPECT_EQ(rowToSelect(0, 0), -1);
  EXPECT_EQ(rowToSelect(-1, 3), -1);
}

TEST(EditorTextTest, RightPanelToggleAndHelpAddresses) {
  // The width flips between 930 and 1185, and any other width goes to 930.
  EXPECT_EQ(toggledEditorWidth(930), 1185);
  EXPECT_EQ(toggledEditorWidth(1185), 930);
  EXPECT_EQ(toggledEditorWidth(800), 930);
  EXPECT_TRUE(isHelpAddress("http://x/html/brenvo/pags/instrucs/msg.htm"));
  EXPECT_FALSE(isHelpAddress("http://example.org/"));
}

TEST(EditorTextTest, NextLocalCopyRefillsTheFirstGap) {
  // exists looks in the set instead of on disk, so the test can add and remove names; the plain
  // name comes first, then (1), (2) and so on, and the lowest free number is reused once a gap
  // opens.
  std::set<std::string> files;
  auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  for (const char* expected : {"d/inicio.scp", "d/inicio(1).scp", "d/inicio(2).scp"}) {
    const std::string path = nextLocalCopyPath("d/", "inicio", exists);
    EXPECT_EQ(path, expected);
    files.insert(path);
  }
  files.erase("d/inicio(1).scp");
  EXPECT_EQ(nextLocalCopyPath("d/", "inicio", exists), "d/inicio(1).scp");
  // Each slash and each backslash becomes an underscore while the dots stay, so "../sala/2\x"
  // gives ".._sala_2_x".
  EXPECT_EQ(localCopyName("../sala/2\\x"), ".._sala_2_x");
}

} // namespace
