// The models library over HTTP: the list, one model, and the demo's seed
// with the pictures its models need.
#include "server/endpoints/http_server.h"
#include "server/pages/models.h"
#include "server/seed/demo_seed.h"
#include "server/store/files.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

namespace {

using srv_test::AuthoringServer;

class ModelsTest : public ::testing::Test {
protected:
  void SetUp() override { server.account("ana", "segredo"); }

  std::string call(const std::string& script, const std::string& rest = "",
                   const std::string& login = "ana") {
    return server.get(script, login, rest);
  }

  AuthoringServer server;
};

TEST_F(ModelsTest, AnEmptyLibraryListsNothing) {
  EXPECT_EQ(call("scpLsMds.php"), "Ok");
}

// The reply's second line names the model; a model without pictures ends
// at the files marker. Blank lines inside the text are kept.
TEST_F(ModelsTest, AModelComesBackInItsParts) {
  const auto& layout = server.store().layout();
  vornsrv::writeModel(
      layout,
      {"sala", {"Uma sala.", "", "Duas linhas."}, {"  texto Oi", "", "  fim"}, {"a.png", "b.gif"}});
  vornsrv::writeModel(layout, {"corredor", {"Passagem."}, {"  fim"}, {}});
  EXPECT_EQ(call("scpLsMds.php"), "Ok\r\ncorredor\r\nsala");
  EXPECT_EQ(call("scpGtMds.php", "&Nome=sala"),
            "Ok\r\nsala\r\nUma sala.\r\n\r\nDuas linhas.\r\n|-script\r\n  texto Oi\r\n\r\n  fim\r\n"
            "|-arquiv\r\na.png\r\nb.gif");
  EXPECT_EQ(call("scpGtMds.php", "&Nome=corredor"),
            "Ok\r\ncorredor\r\nPassagem.\r\n|-script\r\n  fim\r\n|-arquiv");
}

// Names that are no model, or that would reach outside the models' folder,
// find nothing; a login that does not match gets the login refusal.
TEST_F(ModelsTest, RefusesUnknownNamesAndBadLogins) {
  vornsrv::writeModel(server.store().layout(), {"sala", {"d"}, {"  fim"}, {}});
  vornsrv::writeFileAtomic(server.dataDir() + "/segredo.txt", "nada\r\n");
  for (const char* name : {"", "Sala", "sal", "../segredo", "..%2Fsegredo", "sala.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(call("scpGtMds.php", std::string("&Nome=") + name), "Modelo não encontrado!");
  }
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpLsMds.php?Login=ana&Senha=errada"),
            vornsrv::texts::kBadLogin);
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpGtMds.php?Login=ana&Senha=errada&Nome=sala"),
            vornsrv::texts::kBadLogin);
}

// The demo's models are listed, and every picture that a model names is in
// the picture library, where the client downloads it from.
TEST_F(ModelsTest, TheDemoSeedGivesModelsWithTheirPictures) {
  ASSERT_EQ(srv_test::runVornsrv({"seed-demo", "--data", server.dataDir(), "--login", "ana"}), 0);
  const auto names = server_test::lines(call("scpLsMds.php"));
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Ok");
  size_t pictures = 0;
  for (size_t i = 1; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto reply = server_test::lines(call("scpGtMds.php", "&Nome=" + names[i]));
    const auto files = std::find(reply.begin(), reply.end(), "|-arquiv");
    ASSERT_NE(files, reply.end());
    EXPECT_EQ(reply[1], names[i]);
    for (auto file = files + 1; file != reply.end(); ++file, ++pictures) {
      const auto served = server_test::get(server.process(), "/vornnc/arqs/" + *file);
      EXPECT_EQ(served.status, 200) << *file;
      EXPECT_EQ(served.body.substr(1, 3), "PNG") << *file;
    }
  }
  EXPECT_GE(pictures, 2u);
  // A second seed changes nothing.
  const std::string before = call("scpGtMds.php", "&Nome=" + names[1]);
  ASSERT_EQ(srv_test::runVornsrv({"seed-demo", "--data", server.dataDir(), "--login", "ana"}), 0);
  EXPECT_EQ(call("scpGtMds.php", "&Nome=" + names[1]), before);
}

} // namespace
