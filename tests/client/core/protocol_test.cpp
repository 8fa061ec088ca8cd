/*
 * Checks the reply readers and the request builder. isOkReply reads a reply split into lines,
 * isOkText compares the whole text, and firstLine takes the leading line. requestUrl joins base,
 * page and query, the blank converters swap blanks and underscores, and isNewVersion compares
 * versions.
 */
#include "client/core/protocol.h"

#include <gtest/gtest.h>

namespace {

// dataLines counts the lines after the Ok line, as StringList splits them.
struct ReplyCase {
  const char* reply;
  bool okData;   // read as a data reply
  bool okAction; // compared whole with "Ok"
  std::size_t dataLines;
};

// Only a bare "Ok" passes isOkText; with a line break after it, the line reader still accepts the
// reply. For "Ok\r\n\r\nb\r\n" there are two data lines: the empty line is kept and the final
// break adds none.
const ReplyCase kReplies[] = {
    {"Ok", true, true, 0},
    {"Ok\r\n", true, false, 0},
    {"Ok\n", true, false, 0},
    {"Ok\r\na\r\nb", true, false, 2},
    {"Ok\r\n\r\nb\r\n", true, false, 2},
    {"ok", false, false, 0},
    {" Ok", false, false, 0},
    {"Ok ", false, false, 0},
    {"Login ou senha inválidos!", false, false, 0},
    {"Tente novamente!", false, false, 0},
    {"", false, false, 0},
};

TEST(ProtocolTest, OkRepliesForBothReaders) {
  for (const ReplyCase& c : kReplies) {
    const platform::StringList lines(c.reply);
    EXPECT_EQ(isOkReply(lines), c.okData) << c.reply;
    EXPECT_EQ(isOkText(c.reply), c.okAction) << c.reply;
    if (c.okData) {
      // count() - 1 leaves out the Ok line itself.
      EXPECT_EQ(lines.count() - 1, c.dataLines) << c.reply;
    }
  }
}

TEST(ProtocolTest, FirstLineOfAnEmptyReplyIsEmpty) {
  EXPECT_EQ(firstLine(platform::StringList("")), "");
  EXPECT_EQ(firstLine(platform::StringList("Erro!\r\nmais")), "Erro!");
}

// The values, the login pair included, are encoded; base, script and keys
// are not.
TEST(ProtocolTest, RequestAddressCarriesEveryValueWhole) {
  // The page gets ".php", Login and Senha always come first, and the extra pairs follow in the
  // order given.
  EXPECT_EQ(requestUrl("http://s/vornnc/fkolm/", "qncLsScp", "ana", "p w", {{"Pfx", "abc"}}),
            "http://s/vornnc/fkolm/qncLsScp.php?Login=ana&Senha=p%20w&Pfx=abc");
  EXPECT_EQ(requestUrl("b/", "scpOut", "", ""), "b/scpOut.php?Login=&Senha=");
  EXPECT_EQ(requestUrl("http://s/f/", "qncPtScp", "a&b", "50%+#=?",
                       {{"Pfx", "x y"}, {"Scp", "sala#2"}, {"Dsc", "ação"}}),
            "http://s/f/qncPtScp.php?Login=a%26b&Senha=50%25%2B%23%3D%3F&Pfx=x%20y&Scp=sala%232"
            "&Dsc=a%C3%A7%C3%A3o");
}

TEST(ProtocolTest, BlankConvertersNeverTrim) {
  EXPECT_EQ(spaceToUnderscore("  a  b "), "__a__b_");
  EXPECT_EQ(underscoreToSpace("_a__b_"), " a  b ");
  EXPECT_EQ(spaceToUnderscore(""), "");
  EXPECT_EQ(underscoreToSpace(""), "");
}

// An update is offered whenever the reply differs at all from the current version, so a trailing
// break, a change of case or a leading blank all count; an empty reply never offers one.
TEST(ProtocolTest, VersionCheckTable) {
  struct {
    const char* reply;
    bool offer;
  } cases[] = {{"0.2c", false}, {"0.2c\r\n", true}, {"0.2C", true},
               {"0.3a", true},  {"", false},        {" 0.2c", true}};
  for (const auto& c : cases)
    EXPECT_EQ(isNewVersion(c.reply, "0.2c"), c.offer) << '"' << c.reply << '"';
}

} // namespace
