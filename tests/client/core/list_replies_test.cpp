/*
 * Checks the readers of the server's list replies: each reads a reply whose first line is exactly
 * Ok and gives the lines after it, some of them changed or filtered; playerCells splits one player
 * line into seven cells, and objectDetails reads two sets of place, picture and description.
 */
#include "client/core/list_replies.h"

#include <functional>
#include <gtest/gtest.h>

using Items = std::vector<std::string>;

namespace {

// --- Reading the replies

TEST(ListRepliesTest, ItemsOfEachList) {
  struct Case {
    const char* what;
    // A std::function lets one table hold the different readers, since each of them takes the
    // reply and gives the items.
    std::function<Items(const std::string&)> read;
    std::string reply;
    Items items;
  };
  // plainItems keeps lines as sent, empty ones too; objectItems turns underscores into blanks;
  // pictureItems keeps .png, .gif and .jpg and soundItems keeps .mp3 and .ogg, matched in
  // lowercase only, and both drop the text up to and including the first dash, while a name with
  // no dash, such as logo.gif, stays whole.
  const Case cases[] = {
      {"scripts as sent", plainItems, "Ok\r\ninicio\r\n\r\nsala_2\r\n", {"inicio", "", "sala_2"}},
      {"refused", plainItems, "Senha errada!\r\ninicio", {}},
      {"Ok alone", plainItems, "Ok", {}},
      {"empty reply", plainItems, "", {}},
      {"ok is case-sensitive", plainItems, "ok\ninicio", {}},
      {"objects with blanks", objectItems, "Ok\nchave_velha\n_porta_", {"chave velha", " porta "}},
      {"pictures cut at the first dash",
       pictureItems,
       "Ok\nabc-mapa-1.png\nabc-som.mp3\nabc-foto.PNG\nabc-fundo.bmp\nlogo.gif\nabc-f.jpeg\nabc-x."
       "jpg",
       {"mapa-1.png", "logo.gif", "x.jpg"}},
      {"sounds",
       soundItems,
       "Ok\nabc-som.mp3\nabc-mapa-1.png\nabc-agua.ogg\nabc-b.MP3",
       {"som.mp3", "agua.ogg"}},
      {"server files refused", pictureItems, "Tente novamente!\nabc-a.png", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.read(c.reply), c.items) << c.what;
}

TEST(ListRepliesTest, PlayerLineSplitsIntoSevenCells) {
  struct Case {
    std::string line;
    PlayerCells cells;
  };
  // Parts split at | fill the cells from the front, except that the last part always lands in cell
  // seven, with any cells between left empty; anything past the sixth bar stays joined in cell
  // seven, as "7|8" does.
  const Case cases[] = {
      {"1|2|3|4|5|6|7", {"1", "2", "3", "4", "5", "6", "7"}},
      {"a|b", {"a", "", "", "", "", "", "b"}},
      {"1|2|3|4|5|6|7|8", {"1", "2", "3", "4", "5", "6", "7|8"}},
      {"solo", {"", "", "", "", "", "", "solo"}},
      {"", {"", "", "", "", "", "", ""}},
      {"||", {"", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(playerCells(c.line), c.cells) << c.line;
}

TEST(ListRepliesTest, ObjectDetailsNeedSixTrimmedLines) {
  // After Ok, six lines give place, picture and description for index 0 and then for index 1, each
  // trimmed of blanks and tabs; five lines, a bare Ok, an empty reply or a first line other than
  // Ok gives nothing.
  const auto details = objectDetails("Ok\n sala \nchave.png\t\n uma chave\nbolso\n\nsumiu ");
  ASSERT_TRUE(details);
  EXPECT_EQ(details->place[0], "sala");
  EXPECT_EQ(details->picture[0], "chave.png");
  EXPECT_EQ(details->description[0], "uma chave");
  EXPECT_EQ(details->place[1], "bolso");
  EXPECT_EQ(details->picture[1], "");
  EXPECT_EQ(details->description[1], "sumiu");
  EXPECT_FALSE(objectDetails("Ok\nsala\nchave.png\numa chave\nbolso\nx"));
  EXPECT_FALSE(objectDetails("Ok"));
  EXPECT_FALSE(objectDetails(""));
  EXPECT_FALSE(objectDetails("Erro\n1\n2\n3\n4\n5\n6"));
}

} // namespace
