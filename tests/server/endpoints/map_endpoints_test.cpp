// The map compile's endpoints over HTTP: the free-name test and the store
// that creates or overwrites.
#include "server/endpoints/http_server.h"
#include "tests/server/authoring_server.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using srv_test::AuthoringServer;

class MapEndpointsTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner = server.account("ana", "segredo");
    server.account("rui", "outra");
    server.ownedAdventure(owner, "cas", "A_Casa");
    server.store().putScript("cas", "sala", "  texto sala");
  }

  std::string test(const std::string& name, const std::string& login = "ana") {
    return server.get("scpTmScp.php", login, "&Pfx=cas" + AuthoringServer::pair("Scp", name));
  }
  std::string store(const std::string& name, const std::string& text,
                    const std::string& login = "ana", const std::string& field = "texto") {
    return server.post("scpNkScp.php", login, "&Pfx=cas" + AuthoringServer::pair("Scp", name),
                       field, text);
  }

  AuthoringServer server;
  vornsrv::Account owner;
};

TEST_F(MapEndpointsTest, OkOnlyForANameTheAdventureLacks) {
  EXPECT_EQ(test("hall"), "Ok");
  EXPECT_EQ(test("sala"), "Já existe este script!");
  // Exact, letter case included.
  EXPECT_EQ(test("Sala"), "Ok");
  // Asking stores nothing.
  EXPECT_FALSE(server.store().script("cas", "hall"));
}

TEST_F(MapEndpointsTest, StoresANewScriptOrOverwritesByteForByte) {
  const std::string text = "//=== posição: hall =============================\r\n"
                           "  setpos= hall\r\n  fim\r\n";
  EXPECT_EQ(store("hall", text), "Ok");
  EXPECT_EQ(*server.store().script("cas", "hall"), text);
  EXPECT_EQ(test("hall"), "Já existe este script!");
  EXPECT_EQ(store("sala", text), "Ok");
  EXPECT_EQ(*server.store().script("cas", "sala"), text);
  // A body without the text field does not blank the script.
  EXPECT_EQ(store("sala", "x", "ana", "Texto"), "Nenhum texto recebido!");
  EXPECT_EQ(*server.store().script("cas", "sala"), text);
}

TEST_F(MapEndpointsTest, RefusesOthersAndBadNames) {
  EXPECT_EQ(test("hall", "rui"), vornsrv::texts::kNotEditor);
  EXPECT_EQ(store("hall", "  fim", "rui"), vornsrv::texts::kNotEditor);
  EXPECT_EQ(store("sala", "  fim", "rui"), vornsrv::texts::kNotEditor);
  for (const char* script : {"scpTmScp.php", "scpNkScp.php"}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(server.getRaw(std::string("/vornnc/fkolm/") + script +
                            "?Login=ana&Senha=x&Pfx=cas&Scp=hall"),
              vornsrv::texts::kBadLogin);
    EXPECT_EQ(server.get(script, "ana", "&Pfx=zzz&Scp=hall"), vornsrv::texts::kNoAdventure);
  }
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "Defina um nome para o script!"},
      {std::string(101, 'n'), "Nome de script muito longo!"},
      {"a\r\nb", "Nome de script inválido!"},
  };
  for (const auto& [name, error] : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test(name), error);
    EXPECT_EQ(store(name, "  fim"), error);
  }
  EXPECT_EQ(server.store().scriptNames("cas"), (std::vector<std::string>{"sala"}));
  EXPECT_EQ(*server.store().script("cas", "sala"), "  texto sala");
}

// Names stored before the rules of new names (a blank at an end, blanks
// alone, an invisible character, a decomposed accent) stay the compile's
// targets: the test finds them taken, and the store writes into them
// instead of refusing the name or making a second script.
TEST_F(MapEndpointsTest, AStoredNameTheNewNameRulesRefuseIsStillCompiledInto) {
  const std::vector<std::string> storedNames = {"hall ", "  ", "sa\u200Bla", "zoe\u0301"};
  for (const std::string& name : storedNames)
    server.store().putScript("cas", name, "  antes");
  for (const std::string& name : storedNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test(name), "Já existe este script!");
    EXPECT_EQ(store(name, "  depois " + name), "Ok");
    EXPECT_EQ(server.store().script("cas", name), "  depois " + name);
  }
  std::vector<std::string> expected = storedNames;
  expected.push_back("sala");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(server.store().scriptNames("cas"), expected);
}

} // namespace
