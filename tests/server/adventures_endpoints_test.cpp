// New accounts, the adventure lists and new adventures over HTTP.
#include "server/http_server.h"
#include "server/script_template.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using srv_test::AuthoringServer;

// Builds the sign-up request by hand, since AuthoringServer fills in only logins it has added;
// each value is percent-encoded so accents and blanks arrive as typed.
std::string newAccount(AuthoringServer& server, const std::string& login,
                       const std::string& password, const std::string& email = "a@b.br") {
  return server.getRaw("/vornnc/fkolm/mobNwUsr.php?Login=" + vornsrv::percentEncode(login) +
                       "&Senha=" + vornsrv::percentEncode(password) +
                       "&Email=" + vornsrv::percentEncode(email));
}

TEST(NewAccountTest, CreatesAnAccountThatLogsInAtOnce) {
  AuthoringServer server;
  EXPECT_EQ(newAccount(server, "joão", "senha 1"), "Conta criada! Já pode logar.");
  // The path carries by hand the escapes of "joão" and "senha 1"; a reply opening with Ok and the
  // login shows the new account logs in at once.
  EXPECT_TRUE(server.getRaw("/vornnc/fkolm/scpLog.php?Login=jo%C3%A3o&Senha=senha%201")
                  .starts_with("Ok\r\njoão\r\n"));
  EXPECT_EQ(server.store().account("joão")->email, "a@b.br");
  // A taken login is refused whatever the password.
  EXPECT_EQ(newAccount(server, "joão", "outra"), "Este login já existe!");
}

TEST(NewAccountTest, RefusesBadLoginsAndPasswords) {
  AuthoringServer server;
  // Each case breaks one rule: seventeen letters are one over the sixteen allowed, sixty-five
  // characters one over the sixty-four, and the tab is a control character.
  const struct {
    std::string login, password, reply;
  } cases[] = {
      {"", "pw", "Defina um login!"},
      {"abcdefghijklmnopq", "pw", "Login muito longo! Use até 16 caracteres."},
      {"a&b", "pw", "Login inválido! Use letras, algarismos, \".\", \"-\", \"_\" ou \"@\"."},
      {"com blank", "pw", "Login inválido! Use letras, algarismos, \".\", \"-\", \"_\" ou \"@\"."},
      {"ana", "", "Defina uma senha!"},
      {"ana", "a\tb", "Senha inválida! Use até 64 caracteres, sem caracteres de controle."},
      {"ana", std::string(65, 'p'),
       "Senha inválida! Use até 64 caracteres, sem caracteres de controle."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(newAccount(server, c.login, c.password), c.reply) << c.login << " " << c.password;
  // None of the refused "ana" sign-ups left an account behind.
  EXPECT_FALSE(server.store().account("ana"));
  // Sixteen accented letters are sixteen characters, not thirty-two bytes.
  EXPECT_EQ(newAccount(server, "ááááááááááááááá.", "pw"), "Conta criada! Já pode logar.");
}

// Adds ana and rui straight to the store; the server keeps their passwords so get() can send each
// one's login pair.
class AdventuresTest : public ::testing::Test {
protected:
  void SetUp() override {
    ana = server.account("ana", "pw1");
    rui = server.account("rui", "pw2");
  }

  // Sends the prefix and the name escaped, with Idx fixed at 1.
  std::string newAdventure(const std::string& pfx, const std::string& name,
                           const std::string& login = "ana") {
    return server.get("scpNwAdv.php", login,
                      AuthoringServer::pair("Pfx", pfx) + "&Idx=1" +
                          AuthoringServer::pair("Nom", name));
  }
  std::string list(const std::string& tip, const std::string& login = "ana") {
    return server.get("scpList.php", login, "&Tip=" + tip);
  }

  AuthoringServer server;
  vornsrv::Account ana, rui;
};

TEST_F(AdventuresTest, NewAdventureIsOwnedAndReadyToOpen) {
  EXPECT_EQ(newAdventure("cast", "Minha_aventura"), "Ok");
  // An empty Tip lists only the caller's own adventures, by name.
  EXPECT_EQ(list(""), "Ok\r\nMinha_aventura");
  const auto adventure = server.store().adventure("cast");
  ASSERT_TRUE(adventure);
  EXPECT_EQ(adventure->ownerId, ana.id);
  // Creating the adventure also makes its folder under html/brenvo, named by the prefix.
  EXPECT_TRUE(std::filesystem::is_directory(server.dataDir() + "/html/brenvo/cast"));
  EXPECT_EQ(server.get("qncGtScp.php", "ana", "&Pfx=cast&Scp=inicio"),
            "Ok\r\n" + vornsrv::newScriptText("inicio"));
  // The whole data block of a new adventure is compared as one string, so any change to its
  // defaults must change this text.
  EXPECT_EQ(server.get("scpDados.php", "ana", "&Adv=Minha_aventura"),
            "Ok\r\ncast\r\n920\r\n600\r\n0\r\n0\r\n920\r\n440\r\n0\r\n440\r\n920\r\n160\r\n"
            "000000\r\nFFFFFF\r\nFFFF00\r\n\r\ninicio\r\nArial\r\n50\r\n*\r\nR");
  // Blanks that reach the server anyway are stored as the lists send them.
  EXPECT_EQ(newAdventure("dois", "Duas palavras"), "Ok");
  // The blank is stored as an underscore.
  EXPECT_EQ(server.store().adventure("dois")->name, "Duas_palavras");
  // rui neither owns nor edits cast.
  EXPECT_EQ(server.get("qncLsScp.php", "rui", "&Pfx=cast"), vornsrv::texts::kNotEditor);
}

TEST_F(AdventuresTest, RefusesBadOrTakenPrefixesAndNames) {
  // ana takes prefix "abc" and name "Primeira", and every case below is rui's, so the clashes are
  // with another account's adventure; the "ABC" case shows prefixes clash regardless of case.
  ASSERT_EQ(newAdventure("abc", "Primeira"), "Ok");
  const struct {
    std::string pfx, name, reply;
  } cases[] = {
      {"ab", "Curta", "Entre 3 e 6 letras ou algarismos para o prefixo!"},
      {"abcdefg", "Longa", "Entre 3 e 6 letras ou algarismos para o prefixo!"},
      {"", "Vazia", "Entre 3 e 6 letras ou algarismos para o prefixo!"},
      {"a/b", "Barra", "Entre 3 e 6 letras ou algarismos para o prefixo!"},
      {"abc", "Outra", "Já existe uma aventura com este prefixo!"},
      {"ABC", "Outra", "Já existe uma aventura com este prefixo!"},
      {"xyz", "Primeira", "Já existe uma aventura com este nome!"},
      {"xyz", "", "Defina um nome para a aventura!"},
      {"xyz", "linha\nquebrada", "Nome de aventura inválido!"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(newAdventure(c.pfx, c.name, "rui"), c.reply) << c.pfx << " " << c.name;
  // No refused attempt left rui an adventure.
  EXPECT_EQ(list("", "rui"), "Ok");
  // The same kind of request with a wrong password gets the login refusal instead of Ok.
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpNwAdv.php?Login=rui&Senha=x&Pfx=xyz&Idx=1&Nom=N"),
            vornsrv::texts::kBadLogin);
}

TEST_F(AdventuresTest, ListsTheThreeKinds) {
  ASSERT_EQ(newAdventure("anaA", "Da_Ana"), "Ok");
  ASSERT_EQ(newAdventure("ruiA", "Do_Rui", "rui"), "Ok");
  ASSERT_EQ(newAdventure("ruiB", "Outra_do_Rui", "rui"), "Ok");
  // ana becomes an editor of rui's ruiA but not of ruiB.
  server.store().addEditor("ruiA", ana.id);
  vornsrv::Adventure mobile;
  mobile.pfx = "mob";
  mobile.name = "Movel";
  mobile.ownerId = rui.id;
  mobile.mobile = true;
  server.store().addAdventure(mobile);
  // ana's own list leaves out ruiA though she edits it; "E" adds it but not ruiB, and "M" shows
  // ana the mobile adventure rui owns.
  EXPECT_EQ(list(""), "Ok\r\nDa_Ana");
  EXPECT_EQ(list("E"), "Ok\r\nDa_Ana\r\nDo_Rui");
  EXPECT_EQ(list("M"), "Ok\r\nMovel");
  // Any other Tip is refused.
  EXPECT_EQ(list("X"), "Tipo de lista inválido!");
}

} // namespace
