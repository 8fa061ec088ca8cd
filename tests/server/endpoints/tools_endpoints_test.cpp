// The tools page's scripts over HTTP: the fixed IDx, the banner account
// stand-in and the global variables.
#include "server/store/store_tools.h"
#include "tests/server/authoring_server.h"
#include "tests/support/reply_texts.h"

#include <gtest/gtest.h>

namespace {

using srv_test::AuthoringServer;

using test_support::kBadLogin;
using test_support::kNotEditor;

// Ana owns "cast" and lets Rui edit it; Eva edits nothing.
class ToolsEndpointsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ana = server.account("ana", "pw1");
    rui = server.account("rui", "pw2");
    eva = server.account("eva", "pw3");
    server.ownedAdventure(ana, "cast", "Minha_aventura");
    server.store().addEditor("cast", rui.id);
  }
  std::string variables(const std::string& login, const std::string& rest) {
    return server.get("scpGtVrs.php", login, rest);
  }
  std::string storeVariables(const std::string& login, const std::string& rest,
                             const std::string& text, const std::string& field = "texto") {
    return server.post("scpPtVrs.php", login, rest, field, text);
  }
  AuthoringServer server;
  vornsrv::Account ana, rui, eva;
};

TEST_F(ToolsEndpointsTest, TheFixedIdxIsAWholeNumberNoOtherAccountHas) {
  const struct {
    std::string typed, reply;
  } cases[] = {
      {"4321", "Ok"},
      {"4321", "Ok"}, // the account's own again
      {rui.idx, "Este IDx já pertence a outra conta!"},
      {"", "IDx inválido! Use um número inteiro."},
      {"12a", "IDx inválido! Use um número inteiro."},
      {"-5", "IDx inválido! Use um número inteiro."},
      {"0042", "IDx inválido! Use um número inteiro."},
      {"1234567890", "IDx inválido! Use um número inteiro."},
      {"987654321", "Ok"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(server.get("scpNaIdx.php", "ana", AuthoringServer::pair("Idx", c.typed)), c.reply)
        << c.typed;
  EXPECT_EQ(server.store().account("ana")->idx, "987654321");
  EXPECT_EQ(server.store().account("rui")->idx, rui.idx);
  // The next login sends the new IDx.
  EXPECT_EQ(server.get("scpNaIdx.php", "eva", AuthoringServer::pair("Idx", "987654321")),
            "Este IDx já pertence a outra conta!");
}

// A chosen IDx never blocks the next account, and never hands over the
// plays and register values recorded under an IDx its owner left.
TEST_F(ToolsEndpointsTest, AChosenIdxKeepsNewAccountsAndOldRecordsApart) {
  const std::string next = std::to_string(1000 + eva.id + 1);
  ASSERT_EQ(server.get("scpNaIdx.php", "ana", AuthoringServer::pair("Idx", next)), "Ok");
  const vornsrv::Account bia = server.account("bia", "pw4");
  EXPECT_NE(bia.idx, next);
  EXPECT_EQ(server.store().account("bia")->idx, bia.idx);

  server.store().setRegister("cast", rui.idx, 1, "ouro");
  const std::string ruisOld = rui.idx;
  ASSERT_EQ(server.get("scpNaIdx.php", "rui", AuthoringServer::pair("Idx", "777")), "Ok");
  EXPECT_EQ(server.get("scpNaIdx.php", "eva", AuthoringServer::pair("Idx", ruisOld)),
            "Este IDx já pertence a outra conta!");
  EXPECT_EQ(server.store().account("eva")->idx, eva.idx);
}

TEST_F(ToolsEndpointsTest, EveryScriptWantsTheLoginPair) {
  for (const char* script : {"scpNaIdx.php", "mktLog.php", "mktNew.php", "scpPtVrs.php"})
    EXPECT_EQ(server.getRaw(std::string("/vornnc/fkolm/") + script +
                            "?Login=ana&Senha=errada&Idx=55&Pfx=cast&Cmd=1"),
              kBadLogin)
        << script;
  EXPECT_EQ(server.store().account("ana")->idx, ana.idx);
  EXPECT_FALSE(vornsrv::bannerAccount(server.store().layout(), ana.id));
}

TEST_F(ToolsEndpointsTest, TheBannerAccountIsMadeOnceAndThenFound) {
  EXPECT_EQ(server.get("mktLog.php", "ana", ""), "Você não tem conta no PLOM banner!");
  const std::string created = server.get("mktNew.php", "ana", "");
  ASSERT_TRUE(created.starts_with("Ok\r\nPB" + ana.idx + "\r\n")) << created;
  EXPECT_EQ(server.get("mktLog.php", "ana", ""), created);
  EXPECT_EQ(server.get("mktNew.php", "ana", ""), created);
  // One account's banner account is not another's.
  EXPECT_EQ(server.get("mktLog.php", "eva", ""), "Você não tem conta no PLOM banner!");
}

// The texts are kept byte for byte, each set apart; an editor may read and
// store them as the owner does.
TEST_F(ToolsEndpointsTest, VariablesAreStoredAndReadBackBySet) {
  EXPECT_EQ(variables("ana", "&Pfx=cast&Cmd=1"), "");
  EXPECT_EQ(storeVariables("ana", "&Pfx=cast&Cmd=1", "vidas=3\r\nouro=0\r\n"), "Ok");
  EXPECT_EQ(storeVariables("rui", "&Pfx=cast&Cmd=2", "vidas=1\nouro=75"), "Ok");
  EXPECT_EQ(variables("rui", "&Pfx=cast&Cmd=1"), "vidas=3\r\nouro=0\r\n");
  EXPECT_EQ(variables("ana", "&Pfx=cast&Cmd=2"), "vidas=1\nouro=75");
  EXPECT_EQ(storeVariables("ana", "&Pfx=cast&Cmd=2", ""), "Ok");
  EXPECT_EQ(variables("ana", "&Pfx=cast&Cmd=2"), "");
  EXPECT_EQ(variables("ana", "&Pfx=cast&Cmd=1"), "vidas=3\r\nouro=0\r\n");
}

// A refused read answers with an error status, so no refusal text can pass
// for the variables; a refused store answers its text.
TEST_F(ToolsEndpointsTest, RefusalsChangeNothing) {
  ASSERT_EQ(storeVariables("ana", "&Pfx=cast&Cmd=1", "vidas=3"), "Ok");
  const struct {
    const char *login, *rest, *readReply, *storeReply;
  } cases[] = {
      {"eva", "&Pfx=cast&Cmd=1", "<status 403>", kNotEditor},
      {"ana", "&Pfx=nada&Cmd=1", "<status 403>", "Aventura não encontrada!"},
      {"ana", "&Pfx=cast&Cmd=3", "<status 403>", "Comando inválido! Use Cmd=1 ou Cmd=2."},
      {"ana", "&Pfx=cast", "<status 403>", "Comando inválido! Use Cmd=1 ou Cmd=2."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(variables(c.login, c.rest), c.readReply) << c.login << c.rest;
    EXPECT_EQ(storeVariables(c.login, c.rest, "roubado"), c.storeReply) << c.login << c.rest;
  }
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpGtVrs.php?Login=ana&Senha=errada&Pfx=cast&Cmd=1"),
            "<status 403>");
  EXPECT_EQ(storeVariables("ana", "&Pfx=cast&Cmd=1", "x", "outro"), "Nenhum texto recebido!");
  EXPECT_EQ(storeVariables("ana", "&Pfx=cast&Cmd=1", std::string(256 * 1024 + 1, 'v')),
            "Texto grande demais! Nada foi gravado.");
  EXPECT_EQ(variables("ana", "&Pfx=cast&Cmd=1"), "vidas=3");
}

} // namespace
