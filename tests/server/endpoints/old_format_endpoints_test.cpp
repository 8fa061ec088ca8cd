// The converter's endpoints over HTTP: old-format adventures, positions and
// links, and the converted scripts filed in the adventure of the same name.
#include "server/endpoints/http_server.h"
#include "server/seed/demo_seed.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

namespace {

using srv_test::AuthoringServer;
using vornsrv::OldPosition;

// Ana owns both the new adventure cas, named A_Casa, and the old adventures A_Casa and Floresta;
// Rui owns only the old Do_Rui.
class OldFormatTest : public ::testing::Test {
protected:
  void SetUp() override {
    ana = server.account("ana", "segredo");
    rui = server.account("rui", "outra");
    server.ownedAdventure(ana, "cas", "A_Casa");
    server.store().putOldAdventure("A_Casa", ana.id);
    server.store().putOldAdventure("Floresta", ana.id);
    server.store().putOldAdventure("Do_Rui", rui.id);
    // Sala gets two link strings and porao none; porao's fifth field is empty, which the position
    // reply shows as a blank.
    server.store().putOldPosition(
        "A_Casa", {"sala", "sala.png", "Uma sala", "5", "-3", {"1,2,10,20,110,70,porao", "0,0,1"}});
    server.store().putOldPosition("A_Casa", {"porao", "porao.png", "Escuro", "0", "", {}});
  }

  std::string call(const std::string& script, const std::string& rest,
                   const std::string& login = "ana") {
    return server.get(script, login, rest);
  }

  AuthoringServer server;
  vornsrv::Account ana, rui;
};

TEST_F(OldFormatTest, ListsTheAccountsOldAdventuresPositionsAndLinks) {
  EXPECT_EQ(call("scpQvl.php", ""), "Ok\r\nA_Casa\r\nFloresta");
  EXPECT_EQ(call("scpQvl.php", "", "rui"), "Ok\r\nDo_Rui");
  // The name comes as the list shows it, blanks sent as "_" or not.
  EXPECT_EQ(call("scpQVpos.php", "&Adv=A_Casa"), "Ok\r\nporao\r\nsala");
  // "%20" decodes to a blank, and "A Casa" still finds the adventure listed as A_Casa.
  EXPECT_EQ(call("scpQVpos.php", "&Adv=A%20Casa"), "Ok\r\nporao\r\nsala");
  // An old adventure without positions answers a bare Ok.
  EXPECT_EQ(call("scpQVpos.php", "&Adv=Floresta"), "Ok");
  EXPECT_EQ(call("scpGtPos.php", "&Nome=A_Casa&Psc=sala"), "Ok\r\nsala.png\r\nUma sala\r\n5\r\n-3");
  // An empty last line is sent as a blank, so the reply keeps its four lines.
  EXPECT_EQ(call("scpGtPos.php", "&Nome=A_Casa&Psc=porao"), "Ok\r\nporao.png\r\nEscuro\r\n0\r\n ");
  EXPECT_EQ(call("scpLsLnk.php", "&Nome=A_Casa&Psc=sala"), "Ok\r\n1,2,10,20,110,70,porao\r\n0,0,1");
  // A position without links also answers a bare Ok.
  EXPECT_EQ(call("scpLsLnk.php", "&Nome=A_Casa&Psc=porao"), "Ok");
}

TEST_F(OldFormatTest, RefusesMissingAndOtherAccountsAdventures) {
  const struct {
    const char* script;
    const char* rest;
    const char* login;
    std::string reply;
  } cases[] = {
      {"scpQVpos.php", "&Adv=Nenhuma", "ana", vornsrv::texts::kNoAdventure},
      {"scpQVpos.php", "&Adv=A_Casa", "rui", vornsrv::texts::kNotEditor},
      {"scpGtPos.php", "&Nome=A_Casa&Psc=sala", "rui", vornsrv::texts::kNotEditor},
      {"scpGtPos.php", "&Nome=A_Casa&Psc=cozinha", "ana", "Posição não encontrada!"},
      {"scpLsLnk.php", "&Nome=A_Casa&Psc=cozinha", "ana", "Posição não encontrada!"},
      {"scpDtPos.php", "&Nome=A_Casa&Psc=sala", "rui", vornsrv::texts::kNotEditor},
      {"scpMdPos.php", "&Nome=A_Casa&Tip=sm", "rui", vornsrv::texts::kNotEditor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + c.rest + " " + c.login);
    EXPECT_EQ(call(c.script, c.rest, c.login), c.reply);
  }
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpQvl.php?Login=ana&Senha=errada"),
            vornsrv::texts::kBadLogin);
  // After all the refusals sala is still stored and the mode is still "**", the value the fixture
  // starts with.
  EXPECT_TRUE(server.store().oldPosition("A_Casa", "sala"));
  EXPECT_EQ(server.store().oldEditMode("A_Casa"), "**");
}

TEST_F(OldFormatTest, DeletesAPositionWithItsLinks) {
  EXPECT_EQ(call("scpDtPos.php", "&Nome=A_Casa&Psc=sala"), "Ok");
  EXPECT_FALSE(server.store().oldPosition("A_Casa", "sala"));
  EXPECT_EQ(call("scpDtPos.php", "&Nome=A_Casa&Psc=sala"), "Posição não encontrada!");
  // A position made again under the name starts without the old links.
  server.store().putOldPosition("A_Casa", {"sala", "sala.png", "Nova", "0", "0", {}});
  // Links go with their position: the remade sala lists none of the old two.
  EXPECT_EQ(call("scpLsLnk.php", "&Nome=A_Casa&Psc=sala"), "Ok");
  EXPECT_EQ(call("scpQVpos.php", "&Adv=A_Casa"), "Ok\r\nporao\r\nsala");
}

TEST_F(OldFormatTest, SetsTheEditModeToOneOfTheTwo) {
  EXPECT_EQ(call("scpMdPos.php", "&Nome=A_Casa&Tip=sm"), "Ok");
  EXPECT_EQ(server.store().oldEditMode("A_Casa"), "sm");
  EXPECT_EQ(call("scpMdPos.php", "&Nome=A_Casa&Tip=**"), "Ok");
  EXPECT_EQ(server.store().oldEditMode("A_Casa"), "**");
  // Only "sm" and "**" are accepted; any other value is refused and the mode keeps its last
  // setting.
  EXPECT_EQ(call("scpMdPos.php", "&Nome=A_Casa&Tip=xx"), "Modo inválido! Use sm ou **.");
  EXPECT_EQ(server.store().oldEditMode("A_Casa"), "**");
}

TEST_F(OldFormatTest, ConvertedScriptsGoToTheAdventureOfTheSameName) {
  // Nome=A_Casa matches the new adventure cas by its name, so the script is made there.
  EXPECT_EQ(call("scpNwScp.php", "&Nome=A_Casa&Scp=sala&Idx=" + ana.idx), "Ok");
  EXPECT_EQ(server.post("scpGrScp.php", "ana", "&Nome=A_Casa&Scp=sala", "texto", "  a\r\n  b\r\n"),
            "Ok");
  // The posted text is stored as sent, CR LF pairs included.
  EXPECT_EQ(*server.store().script("cas", "sala"), "  a\r\n  b\r\n");
  // A script already there is not made again, and so not blanked.
  EXPECT_EQ(call("scpNwScp.php", "&Nome=A%20Casa&Scp=sala&Idx=" + ana.idx),
            "Já existe este script!");
  EXPECT_EQ(*server.store().script("cas", "sala"), "  a\r\n  b\r\n");
}

TEST_F(OldFormatTest, ConvertedScriptsAreRefusedWithoutTheRightToEdit) {
  // Rui owns the new adventure named Floresta; Ana's old adventure of that name gives her no right
  // on it.
  server.ownedAdventure(rui, "flo", "Floresta");
  EXPECT_EQ(call("scpNwScp.php", "&Nome=Floresta&Scp=sala&Idx=1"), vornsrv::texts::kNotEditor);
  EXPECT_EQ(call("scpNwScp.php", "&Nome=Nenhuma&Scp=sala&Idx=1"), vornsrv::texts::kNoAdventure);
  EXPECT_EQ(server.post("scpGrScp.php", "ana", "&Nome=Floresta&Scp=inicio", "texto", "x"),
            vornsrv::texts::kNotEditor);
  // An authorised editor may.
  server.store().addEditor("flo", ana.id);
  // Once Ana is an editor of flo, the same request succeeds and the script lands in flo.
  EXPECT_EQ(call("scpNwScp.php", "&Nome=Floresta&Scp=sala&Idx=1"), "Ok");
  EXPECT_TRUE(server.store().script("flo", "sala"));
}

TEST_F(OldFormatTest, AStoreNeedsTheScriptAndTheText) {
  // scpGrScp.php only writes into a script that exists; it does not create one.
  EXPECT_EQ(server.post("scpGrScp.php", "ana", "&Nome=A_Casa&Scp=nova", "texto", "x"),
            "Script não encontrado! O texto não foi gravado.");
  EXPECT_FALSE(server.store().script("cas", "nova"));
  server.store().putScript("cas", "nova", "  fim");
  // The field name is matched with its case, so "Texto" counts as no text and the script keeps "
  // fim".
  EXPECT_EQ(server.post("scpGrScp.php", "ana", "&Nome=A_Casa&Scp=nova", "Texto", "x"),
            "Nenhum texto recebido!");
  EXPECT_EQ(*server.store().script("cas", "nova"), "  fim");
  EXPECT_EQ(call("scpNwScp.php", "&Nome=A_Casa&Scp=&Idx=1"), "Defina um nome para o script!");
}

// The demo gets one old adventure, named as the demo adventure so its
// positions convert into it, and a second seeding keeps what was changed.
TEST(SeedOldAdventureTest, TheDemoHasOneOldAdventureWithLinkedPositions) {
  // A fresh folder, so the seed runs on an empty store with one account.
  test_support::TempDir dir("vornsrv-seed");
  ASSERT_EQ(srv_test::runVornsrv(
                {"add-account", "--data", dir.path(), "--login", "ana", "--password", "pw"}),
            0);
  ASSERT_EQ(srv_test::runVornsrv({"seed-demo", "--data", dir.path(), "--login", "ana"}), 0);
  // Opened on the folder after the command runs, and it reads their results.
  vornsrv::Store store(dir.path());
  const auto names = store.oldAdventures(store.account("ana")->id);
  ASSERT_EQ(names.size(), 1u);
  // The old adventure takes the demo adventure's name, so its converted scripts are filed in the
  // demo adventure.
  EXPECT_EQ(names[0], store.adventure(vornsrv::kDemoPfx)->name);
  const auto positions = store.oldPositionNames(names[0]);
  ASSERT_FALSE(positions.empty());
  for (const auto& name : positions) {
    const OldPosition position = *store.oldPosition(names[0], name);
    for (const auto& link : position.links) {
      // The part after a link's last comma names its target, which must be a position of the same
      // adventure.
      const std::string dest = link.substr(link.rfind(',') + 1);
      EXPECT_TRUE(store.oldPosition(names[0], dest)) << link;
    }
  }
  // Changed through the store before the second seeding, to show that seeding leaves an existing
  // old adventure as it is.
  store.setOldEditMode(names[0], "sm");
  ASSERT_EQ(srv_test::runVornsrv({"seed-demo", "--data", dir.path(), "--login", "ana"}), 0);
  EXPECT_EQ(store.oldEditMode(names[0]), "sm");
  EXPECT_EQ(store.oldPositionNames(names[0]), positions);
}

} // namespace
