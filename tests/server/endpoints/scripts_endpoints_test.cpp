// The script endpoints over HTTP: read, create, store, delete, rename.
#include "server/endpoints/http_server.h"
#include "server/store/script_template.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

namespace {

using srv_test::AuthoringServer;

// This refusal covers any name a file path would read as a folder or a step out of one.
constexpr const char* kPathLike =
    "Nome de script inválido! Ele não pode ser \".\" nem \"..\" nem conter \"/\" ou \"\\\".";

// Ana owns "cas" with scripts "inicio" and "sala". Rui has an account but no rights, so every
// refusal can be tried with his login.
class ScriptsTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner = server.account("ana", "segredo");
    server.account("rui", "outra");
    server.ownedAdventure(owner, "cas", "A_Casa");
    server.store().putScript("cas", "inicio", "  fim");
    server.store().putScript("cas", "sala", "  texto sala");
  }

  // Every request goes to adventure "cas". The rest of the query is appended as given, unescaped.
  std::string call(const std::string& script, const std::string& rest,
                   const std::string& login = "ana") {
    return server.get(script, login, "&Pfx=cas" + rest);
  }
  // The name goes through AuthoringServer::pair, so names with special characters reach the server
  // whole.
  std::string store(const std::string& name, const std::string& text,
                    const std::string& login = "ana") {
    return server.post("qncPtScp.php", login, "&Pfx=cas" + AuthoringServer::pair("Scp", name),
                       "texto", text);
  }

  AuthoringServer server;
  vornsrv::Account owner;
};

TEST_F(ScriptsTest, CreatesAScriptFromTheTemplate) {
  EXPECT_EQ(call("mobNwScp.php", "&Scp=porao&Idx=" + owner.idx), "Ok");
  // A new script is built from the template: a header line with its name, a "retscp=" line naming
  // it, and "fim".
  EXPECT_EQ(call("qncGtScp.php", "&Scp=porao"),
            "Ok\r\n//=== Script: porao ==============================\r\n  retscp= porao\r\n"
            "  fim\r\n");
  EXPECT_EQ(call("mobNwScp.php", "&Scp=porao&Idx=1"), "Já existe este script!");
  // The existence test is exact, letter case included.
  EXPECT_EQ(call("mobNwScp.php", "&Scp=Porao&Idx=1"), "Ok");
  // The list is in byte order, so "Porao" sorts before "inicio".
  EXPECT_EQ(call("qncLsScp.php", ""), "Ok\r\nPorao\r\ninicio\r\nporao\r\nsala");
}

TEST_F(ScriptsTest, StoresTheTextByteForByte) {
  const std::vector<std::string> texts = {
      "//=== Script: sala\r\n  texto Olá, ação e útil!\r\n\r\n  fim",
      "linha com quebra no fim\r\n",
      "só LF\nmisturado\r\nCR\rfim",
      std::string("Latin-1: \xE7\xE3o\r\n\x01\x7F bytes"),
      "",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_EQ(store("sala", text), "Ok");
    EXPECT_EQ(*server.store().script("cas", "sala"), text);
    // An empty script reads back as "Ok" alone, with no line break after it.
    EXPECT_EQ(call("qncGtScp.php", "&Scp=sala"), text.empty() ? "Ok" : "Ok\r\n" + text);
  }
}

TEST_F(ScriptsTest, StoresIntoAnExistingScriptForAnEditorOnly) {
  // Storing never creates a script. A missing one is refused and nothing is written.
  EXPECT_EQ(store("nova", "  fim"),
            "Script não encontrado! Ele foi renomeado ou apagado; o texto não foi gravado.");
  EXPECT_FALSE(server.store().script("cas", "nova"));
  EXPECT_EQ(call("mobNwScp.php", "&Scp=nova&Idx=1"), "Ok");
  EXPECT_EQ(store("nova", "  fim"), "Ok");
  EXPECT_EQ(*server.store().script("cas", "nova"), "  fim");
  EXPECT_EQ(store("nova", "  outro", "rui"), vornsrv::texts::kNotEditor);
  EXPECT_EQ(*server.store().script("cas", "nova"), "  fim");
  // A body without the text field does not blank the script.
  EXPECT_EQ(server.post("qncPtScp.php", "ana", "&Pfx=cas&Scp=nova", "Texto", "x"),
            "Nenhum texto recebido!");
  EXPECT_EQ(*server.store().script("cas", "nova"), "  fim");
}

TEST_F(ScriptsTest, DeletesAScript) {
  EXPECT_EQ(call("scpDtScp.php", "&Scp=sala"), "Ok");
  EXPECT_FALSE(server.store().script("cas", "sala"));
  EXPECT_EQ(call("scpDtScp.php", "&Scp=sala"), "Script não encontrado!");
  EXPECT_EQ(call("qncGtScp.php", "&Scp=sala"), "Script não encontrado!");
}

TEST_F(ScriptsTest, RenamesButNotOntoAnExistingName) {
  EXPECT_EQ(call("scpRnScp.php", "&Nvs=inicio&Scp=sala"), "Já existe este script!");
  // Renaming onto its own name counts as onto an existing script.
  EXPECT_EQ(call("scpRnScp.php", "&Nvs=sala&Scp=sala"), "Já existe este script!");
  EXPECT_EQ(call("scpRnScp.php", "&Nvs=x&Scp=nada"), "Script não encontrado!");
  EXPECT_EQ(call("scpRnScp.php", "&Nvs=quarto&Scp=sala"), "Ok");
  EXPECT_EQ(*server.store().script("cas", "quarto"), "  texto sala");
  EXPECT_FALSE(server.store().script("cas", "sala"));
  // The start script follows its rename.
  EXPECT_EQ(call("scpRnScp.php", "&Nvs=entrada&Scp=inicio"), "Ok");
  // Renaming the start script also rewrites the adventure's start-script parameter.
  EXPECT_EQ(server.store().adventure("cas")->params.startScript, "entrada");
}

TEST_F(ScriptsTest, OnlyEditorsTouchScripts) {
  const std::vector<std::pair<std::string, std::string>> requests = {
      {"qncGtScp.php", "&Scp=sala"}, {"mobNwScp.php", "&Scp=novo&Idx=1"},
      {"scpDtScp.php", "&Scp=sala"}, {"scpRnScp.php", "&Nvs=novo&Scp=sala"},
      {"qncLsScp.php", ""},
  };
  for (const auto& [script, rest] : requests) {
    SCOPED_TRACE(script);
    EXPECT_EQ(call(script, rest, "rui"), vornsrv::texts::kNotEditor);
    EXPECT_EQ(server.getRaw("/vornnc/fkolm/" + script + "?Login=ana&Senha=x&Pfx=cas" + rest),
              vornsrv::texts::kBadLogin);
  }
  // None of rui's or the bad-login requests created, deleted or renamed anything.
  EXPECT_EQ(server.store().scriptNames("cas"), (std::vector<std::string>{"inicio", "sala"}));
}

// Names are kept as sent when they are usable and refused with a text
// otherwise; the server keeps answering either way. The client names local
// copies after scripts, so nothing that a file name takes for a folder goes.
TEST_F(ScriptsTest, HostileNames) {
  const std::vector<std::string> kept = {
      "a'b\"c", "x'); DROP TABLE scripts; --", "nome com blanks",
      "ação",   std::string(99, 'n'),          "..a",
      "a.b",
  };
  for (const auto& name : kept) {
    SCOPED_TRACE(name);
    const std::string scp = AuthoringServer::pair("Scp", name);
    ASSERT_EQ(call("mobNwScp.php", scp + "&Idx=1"), "Ok");
    EXPECT_EQ(store(name, "texto de " + name), "Ok");
    EXPECT_EQ(call("qncGtScp.php", scp), "Ok\r\ntexto de " + name);
    EXPECT_EQ(call("scpRnScp.php", AuthoringServer::pair("Nvs", name + "2") + scp), "Ok");
    EXPECT_TRUE(server.store().script("cas", name + "2"));
  }
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "Defina um nome para o script!"},
      {std::string(101, 'n'), "Nome de script muito longo!"},
      {"a\r\nb", "Nome de script inválido!"},
      {std::string("\xFF\xFE\xE7\x80", 4), "Nome de script inválido!"},
      {std::string("a\0b", 3), "Nome de script inválido!"},
      {"tab\there", "Nome de script inválido!"},
      {".", kPathLike},
      {"..", kPathLike},
      {"../../etc/passwd", kPathLike},
      {"sub/sala", kPathLike},
      {"sub\\sala", kPathLike},
  };
  for (const auto& [name, error] : refused) {
    SCOPED_TRACE(name);
    const std::string scp = AuthoringServer::pair("Scp", name);
    EXPECT_EQ(call("mobNwScp.php", scp + "&Idx=1"), error);
    EXPECT_EQ(store(name, "x"), error);
    EXPECT_EQ(call("scpRnScp.php", AuthoringServer::pair("Nvs", name) + "&Scp=sala"), error);
    // Creating, storing, renaming and the "scpNkScp.php" post all apply the same name checks and
    // give the same texts.
    EXPECT_EQ(server.post("scpNkScp.php", "ana", "&Pfx=cas" + scp, "texto", "x"), error);
  }
  // Each kept name was created and then renamed to its name plus "2", leaving one new script per
  // name. With 7 kept names that is 2 + 7 = 9.
  EXPECT_EQ(server.store().scriptNames("cas").size(), 2 + kept.size());
  EXPECT_TRUE(server.store().script("cas", "sala"));
}

} // namespace

namespace {

// Names with the characters that would cut or change an unescaped address,
// sent escaped as the client sends them, come back whole.
TEST_F(ScriptsTest, EscapedNamesWithAnyCharacterArriveWhole) {
  const struct {
    const char* name;
    const char* sent;
  } cases[] = {{"sala#2", "sala%232"}, {"a&b", "a%26b"},     {"50%", "50%25"},
               {"a+b", "a%2Bb"},       {"x=y?", "x%3Dy%3F"}, {"ação 1", "a%C3%A7%C3%A3o%201"}};
  for (const auto& c : cases) {
    EXPECT_EQ(call("mobNwScp.php", std::string("&Scp=") + c.sent + "&Idx=1"), "Ok") << c.name;
    EXPECT_TRUE(server.store().script("cas", c.name)) << c.name;
  }
}

} // namespace
