// The list and record endpoints over HTTP, on the seeded demo adventure.
#include "server/endpoints/http_server.h"
#include "server/seed/demo_seed.h"
#include "server/store/plays.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using srv_test::AuthoringServer;

using server_test::lines;

// ana owns the demo adventure that seedDemo builds. rui has an account but no right to it until
// OnlyEditorsSeeTheAdventure adds him.
class ListsTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner = server.account("ana", "segredo");
    stranger = server.account("rui", "outra");
    vornsrv::seedDemo(server.store(), "ana");
  }

  // Sends a script request as the given login, with "&Pfx=demo" appended to the query.
  std::string pfxRequest(const std::string& script, const std::string& login = "ana") {
    return server.get(script, login, "&Pfx=demo");
  }

  AuthoringServer server;
  vornsrv::Account owner, stranger;
};

TEST_F(ListsTest, ListsTheAdventuresPieces) {
  // Replies are "Ok" followed by one name per line, joined by CRLF. The script names come back in
  // alphabetical order.
  EXPECT_EQ(pfxRequest("qncLsScp.php"), "Ok\r\ncozinha\r\ninicio\r\nporao\r\nsala");
  EXPECT_EQ(pfxRequest("qncLsObj.php"), "Ok\r\nchave_velha\r\nlanterna");
  // Every line after "Ok" must carry the "demo-" prefix, so files of other adventures never show
  // up in the list.
  const auto files = lines(pfxRequest("mobLsArq.php"));
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files[0], "Ok");
  EXPECT_NE(std::find(files.begin(), files.end(), "demo-sala.png"), files.end());
  EXPECT_NE(std::find(files.begin(), files.end(), "demo-porta.mp3"), files.end());
  for (size_t i = 1; i < files.size(); ++i)
    EXPECT_TRUE(files[i].starts_with("demo-")) << files[i];
}

// rui may list sounds too, since the library is not tied to the adventure. A category with no
// sounds gives a bare "Ok". An empty category is refused, and so is one whose %2F decodes to a
// slash.
TEST_F(ListsTest, ListsLibrarySoundsOfOneCategory) {
  EXPECT_EQ(server.get("mobLsSom.php", "ana", "&Cat=agua"), "Ok\r\nagua-goteira.mp3");
  EXPECT_EQ(server.get("mobLsSom.php", "rui", "&Cat=porta"), "Ok\r\nporta-rangido.mp3");
  EXPECT_EQ(server.get("mobLsSom.php", "ana", "&Cat=monstro"), "Ok");
  EXPECT_EQ(server.get("mobLsSom.php", "ana", "&Cat=..%2Fx"), "Categoria inválida!");
  EXPECT_EQ(server.get("mobLsSom.php", "ana", "&Cat="), "Categoria inválida!");
  // The listed name is where the client downloads it from.
  EXPECT_EQ(server.getRaw("/html/brenvo/pags/sons/agua-goteira.mp3").substr(0, 2), "\xFF\xFB");
}

// Fields are recorded with the player's idx first, but each line lists it last. For example, the
// recorded "2001,...,porao" becomes "...|porao|2001".
TEST_F(ListsTest, ListsPlayersWithSevenFields) {
  vornsrv::recordPlay(
      server.store().layout(), "demo",
      {"2001", "2024-01-02 10:00", "2024-01-02 11:00", "7", "porao", "10.0.0.9", "porao"});
  server.store().setRegister("demo", "3003", 0, "5");
  const auto reply = lines(pfxRequest("scpLsUsr.php"));
  // There are four lines: "Ok", the recorded play, the owner's play from the seed, and 3003. 3003
  // has registers but no play, so its six play fields come out empty.
  ASSERT_EQ(reply.size(), 4u);
  EXPECT_EQ(reply[0], "Ok");
  EXPECT_EQ(reply[1], "2024-01-02 10:00|2024-01-02 11:00|7|porao|10.0.0.9|porao|2001");
  EXPECT_TRUE(reply[2].ends_with("|sala|127.0.0.1|sala|" + owner.idx)) << reply[2];
  EXPECT_EQ(reply[3], "||||||3003"); // registers but no recorded play
}

// Both Nome spellings find chave_velha. One uses a blank (%20) and the other an underscore.
TEST_F(ListsTest, ShowsAnObjectInSixLines) {
  const std::string expected = "Ok\r\nsala\r\nchave.png\r\nUma chave velha e enferrujada.\r\n"
                               "sala\r\nchave.png\r\nUma chave velha e enferrujada.";
  // Asked back as the list shows it (blank), or as the list sent it.
  EXPECT_EQ(server.get("scpGtObj.php", "ana", "&Pfx=demo&Idx=1&Nome=chave%20velha"), expected);
  EXPECT_EQ(server.get("scpGtObj.php", "ana", "&Pfx=demo&Idx=1&Nome=chave_velha"), expected);
  EXPECT_EQ(server.get("scpGtObj.php", "ana", "&Pfx=demo&Idx=1&Nome=nada"),
            "Objeto não encontrado!");
  // Empty fields still give six lines, the last one too.
  server.store().putObject("demo", {"pedra", "", "", "", "", "", ""});
  const auto reply = lines(server.get("scpGtObj.php", "ana", "&Pfx=demo&Idx=1&Nome=pedra"));
  EXPECT_EQ(reply.size(), 7u);
}

// rui's register 0 is set to 999, yet ana's own values come back even though Idx names rui. With
// regCount raised to 6, six values follow "Ok", one more than the five registers that SeedDemoTest
// counts for ana.
TEST_F(ListsTest, RegistersOfTheAccountsOwnPlay) {
  server.store().setRegister("demo", stranger.idx, 0, "999");
  auto adventure = *server.store().adventure("demo");
  adventure.params.regCount = "6";
  server.store().setAdventureParams("demo", adventure.params);
  // The query's Idx cannot pick another player's registers.
  EXPECT_EQ(server.get("scpGtReg.php", "ana", "&Pfx=demo&Idx=" + stranger.idx),
            "Ok\r\n1\r\n0\r\n3\r\nsala\r\n42\r\n0");
}

TEST_F(ListsTest, AdventureDataHasTwentyLines) {
  const auto reply = lines(server.get("scpDados.php", "ana", "&Adv=Demo_A_Casa_Velha"));
  ASSERT_EQ(reply.size(), 21u);
  EXPECT_EQ(reply[0], "Ok");
  EXPECT_EQ(reply[1], "demo");
  EXPECT_EQ(reply[2], "920");
  EXPECT_EQ(reply[15], ""); // no panel picture
  EXPECT_EQ(reply[16], "inicio");
  EXPECT_EQ(reply[20], "R");
  // A name typed with blanks finds it too; an empty last field keeps its line.
  auto adventure = *server.store().adventure("demo");
  adventure.params.typeLetter = "";
  // typeLetter is cleared so the last field is empty. The count must still be 21, so the empty
  // line at the end is kept.
  server.store().setAdventureParams("demo", adventure.params);
  EXPECT_EQ(lines(server.get("scpDados.php", "ana", "&Adv=Demo%20A%20Casa%20Velha")).size(), 21u);
  EXPECT_EQ(server.get("scpDados.php", "ana", "&Adv=Nenhuma"), vornsrv::texts::kNoAdventure);
}

// Every adventure endpoint answers only the owner and authorised editors.
TEST_F(ListsTest, OnlyEditorsSeeTheAdventure) {
  // Each script takes the query key it looks the adventure up by: Pfx for most, and Adv for
  // scpDados.php.
  const std::vector<std::pair<std::string, std::string>> requests = {
      {"qncLsScp.php", "&Pfx=demo"},
      {"qncLsObj.php", "&Pfx=demo"},
      {"mobLsArq.php", "&Pfx=demo"},
      {"scpLsUsr.php", "&Pfx=demo"},
      {"scpGtObj.php", "&Pfx=demo&Idx=1&Nome=lanterna"},
      {"scpGtReg.php", "&Pfx=demo&Idx=1"},
      {"scpDados.php", "&Adv=Demo_A_Casa_Velha"},
  };
  // Each script gets three refusals: rui as a non-editor, ana with a wrong password, and a key
  // that names no adventure. Setting both Pfx and Adv to zzz misses for every script, whichever
  // key it reads.
  for (const auto& [script, rest] : requests) {
    SCOPED_TRACE(script);
    EXPECT_EQ(server.get(script, "rui", rest), vornsrv::texts::kNotEditor);
    EXPECT_EQ(server.getRaw("/vornnc/fkolm/" + script + "?Login=ana&Senha=errada" + rest),
              vornsrv::texts::kBadLogin);
    EXPECT_EQ(server.get(script, "ana", "&Pfx=zzz&Adv=zzz"), vornsrv::texts::kNoAdventure);
  }
  // Once rui is added as an editor, the same requests that refused him must all begin with "Ok".
  server.store().addEditor("demo", stranger.id);
  for (const auto& [script, rest] : requests)
    EXPECT_TRUE(server.get(script, "rui", rest).starts_with("Ok")) << script;
}

// Maps each regular file to its contents. Files ending in ".db" or containing ".db-" are left out,
// so the database is compared through Store reads instead.
std::map<std::string, std::string> folderContents(const std::string& root) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && !entry.path().string().ends_with(".db") &&
        entry.path().string().find(".db-") == std::string::npos)
      contents[entry.path().string()] = test_support::readFile(entry.path().string());
  return contents;
}

TEST(SeedDemoTest, SecondRunChangesNothing) {
  test_support::TempDir dir("vornsrv-seed");
  ASSERT_EQ(srv_test::runVornsrv(
                {"add-account", "--data", dir.path(), "--login", "ana", "--password", "pw"}),
            0);
  ASSERT_EQ(srv_test::runVornsrv({"seed-demo", "--data", dir.path(), "--login", "ana"}), 0);
  const auto firstFiles = folderContents(dir.path());
  std::string firstScripts;
  {
    vornsrv::Store store(dir.path());
    for (const auto& name : store.scriptNames("demo"))
      firstScripts += name + "=" + *store.script("demo", name) + ";";
  }
  // A second seed run over the same folder must leave the files, the scripts, the five registers
  // and the two objects as the first run made them.
  ASSERT_EQ(srv_test::runVornsrv({"seed-demo", "--data", dir.path(), "--login", "ana"}), 0);
  EXPECT_EQ(folderContents(dir.path()), firstFiles);
  vornsrv::Store store(dir.path());
  std::string secondScripts;
  for (const auto& name : store.scriptNames("demo"))
    secondScripts += name + "=" + *store.script("demo", name) + ";";
  EXPECT_EQ(secondScripts, firstScripts);
  EXPECT_EQ(store.registers("demo", store.account("ana")->idx).size(), 5u);
  EXPECT_EQ(store.objectNames("demo").size(), 2u);
  // The seed also writes the demo's picture into the adventure's folder under its prefixed name.
  EXPECT_TRUE(firstFiles.count(dir.path() + "/html/brenvo/demo/demo-sala.png"));
  EXPECT_EQ(firstFiles.at(dir.path() + "/html/brenvo/demo/demo-sala.png").substr(1, 3), "PNG");
  // A missing account is an error, not a half-made adventure.
  EXPECT_NE(srv_test::runVornsrv({"seed-demo", "--data", dir.path(), "--login", "ninguem"}), 0);
}

// Every "$name" destination of the demo leads to a demo script.
TEST(SeedDemoTest, DestinationsNameDemoScripts) {
  test_support::TempDir dir("vornsrv-seed");
  vornsrv::Store store(dir.path());
  store.addAccount("ana", "pw");
  vornsrv::seedDemo(store, "ana");
  const auto names = store.scriptNames("demo");
  int destinations = 0;
  for (const auto& name : names) {
    const std::string text = *store.script("demo", name);
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
      // Takes the text after '$' up to the next comma, CR or LF. For example, "$sala,x" with at=0
      // finds 5 and takes 5-0-1=4 chars, giving "sala". If none of those characters follows, npos
      // makes the length huge, and substr keeps the rest of the text.
      const std::string target = text.substr(at + 1, text.find_first_of(",\r\n", at) - at - 1);
      EXPECT_NE(std::find(names.begin(), names.end(), target), names.end()) << target;
      ++destinations;
    }
  }
  // At least six destinations must be found, so a seed whose scripts lose their '$' links fails
  // even when every remaining destination matches a script.
  EXPECT_GE(destinations, 6);
}

} // namespace
