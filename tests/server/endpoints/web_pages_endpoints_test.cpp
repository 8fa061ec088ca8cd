// The adventures' web pages over HTTP: the default page, the author's store,
// and what the administrator alone may list, activate and order.
#include "server/endpoints/http_server.h"
#include "tests/server/authoring_server.h"
#include "tests/support/reply_texts.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using srv_test::AuthoringServer;
using Pairs = std::vector<std::pair<std::string, std::string>>;

using test_support::kNotEditor;

// The six pairs every store sends, blanks already turned into "_".
Pairs authorPairs(const std::string& pfx) {
  return {{"Pfx", pfx},   {"Tit", "Casa_da_Colina"}, {"Stx", "Em_teste"}, {"Icn", "icone 1.png"},
          {"Tip", "jog"}, {"Qrc", "qr.png"}};
}

Pairs withAdminPairs(Pairs pairs, const std::string& active, const std::string& order) {
  const std::string pfx = pairs.front().second;
  pairs.insert(pairs.end(), {{"Atv", active}, {"Dta", pfx}, {"Atr", "Equipe"}, {"Pri", order}});
  return pairs;
}

// Ana owns "cast", which Rui may edit; Eva owns "outra"; the administrator
// has the fixed account number.
class WebPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ana = server.account("ana", "pw1");
    rui = server.account("rui", "pw2");
    eva = server.account("eva", "pw3");
    server.account("chefe", "pw4", "482");
    server.ownedAdventure(ana, "cast", "Minha_aventura");
    server.ownedAdventure(eva, "outra", "Da_Eva");
    server.store().addEditor("cast", rui.id);
  }

  std::string load(const std::string& login, const std::string& pfx) {
    return server.get("scpGtPag.php", login, AuthoringServer::pair("Pfx", pfx));
  }
  std::string store(const std::string& login, const Pairs& pairs, const std::string& text) {
    return server.post("scpPtPag.php", login, AuthoringServer::pairs(pairs), "Texto", text);
  }

  AuthoringServer server;
  vornsrv::Account ana, rui, eva;
};

TEST_F(WebPagesTest, APageNeverStoredReadsAsANewInactivePage) {
  EXPECT_EQ(load("ana", "cast"),
            "Ok\r\n-\r\nana\r\n0\r\nMinha aventura\r\n\r\n\r\nadv\r\nPágina nova");
  EXPECT_EQ(load("rui", "cast"), load("ana", "cast"));
}

// Title and status come back with blanks, picture names as sent, the
// description line by line without its empty end; the author's store keeps
// the activation, author and order.
TEST_F(WebPagesTest, TheAuthorsStoreIsReadBack) {
  ASSERT_EQ(store("rui", authorPairs("cast"), "Primeira linha\r\n\r\nTerceira\r\n\r\n"), "Ok");
  EXPECT_EQ(load("ana", "cast"), "Ok\r\n-\r\nana\r\n0\r\nCasa da Colina\r\nicone 1.png\r\n"
                                 "qr.png\r\njog\r\nEm teste\r\nPrimeira linha\r\n\r\nTerceira");
  ASSERT_EQ(store("ana", authorPairs("cast"), ""), "Ok");
  EXPECT_EQ(load("ana", "cast").find("Em teste\r\n"), std::string::npos) << load("ana", "cast");
}

TEST_F(WebPagesTest, TheAdministratorListsActivatesAndOrdersAnyPage) {
  EXPECT_EQ(server.get("scpLsPag.php", "chefe", ""), "Ok\r\ncast\r\noutra");
  EXPECT_EQ(load("chefe", "outra").rfind("Ok\r\n-\r\neva\r\n", 0), 0u);
  ASSERT_EQ(store("chefe", withAdminPairs(authorPairs("outra"), "*", "5"), "x"), "Ok");
  EXPECT_EQ(load("eva", "outra").rfind("Ok\r\n*\r\nEquipe\r\n5\r\n", 0), 0u);
  // Eva's own store later leaves what the administrator set.
  ASSERT_EQ(store("eva", authorPairs("outra"), "y"), "Ok");
  EXPECT_EQ(load("eva", "outra").rfind("Ok\r\n*\r\nEquipe\r\n5\r\n", 0), 0u);
}

// Every refusal leaves the page as it was.
TEST_F(WebPagesTest, RefusedRequestsChangeNothing) {
  ASSERT_EQ(store("ana", authorPairs("cast"), "antes"), "Ok");
  const std::string before = load("ana", "cast");
  Pairs noTitle = authorPairs("cast");
  noTitle.erase(noTitle.begin() + 1);
  Pairs badType = authorPairs("cast");
  badType[4].second = "xyz";
  Pairs badIcon = authorPairs("cast");
  badIcon[3].second = "../x.png";
  Pairs otherDta = withAdminPairs(authorPairs("cast"), "*", "1");
  otherDta[7].second = "outra";
  const struct {
    const char* login;
    Pairs pairs;
    const char* reply;
  } cases[] = {
      {"eva", authorPairs("cast"), kNotEditor},
      {"ana", withAdminPairs(authorPairs("cast"), "*", "1"),
       "Só o administrador pode ativar ou ordenar as páginas!"},
      {"ana", noTitle, "Dados da página incompletos! Nada foi gravado."},
      {"ana", badType, "Tipo de página inválido! Nada foi gravado."},
      {"ana", badIcon, "Nome de arquivo inválido!"},
      {"chefe", withAdminPairs(authorPairs("cast"), "*", "6"),
       "Ordem inválida! Use um número de 0 a 5."},
      {"chefe", withAdminPairs(authorPairs("cast"), "+", "1"), "Ativação inválida! Use * ou -."},
      {"chefe", otherDta, "Dta e Pfx nomeiam páginas diferentes! Nada foi gravado."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(store(c.login, c.pairs, "depois"), c.reply) << c.login;
  EXPECT_EQ(load("ana", "cast"), before);
  EXPECT_EQ(load("eva", "cast"), kNotEditor);
  EXPECT_EQ(load("ana", "nada"), "Aventura não encontrada!");
  EXPECT_EQ(server.get("scpLsPag.php", "ana", ""), "Só o administrador pode listar as páginas!");
}

// The author stores the page while the administrator activates and orders
// it, both at once, the one sent first changing with each pair: both answer
// "Ok", the activation and the order stay, and the text is one whole store's.
TEST_F(WebPagesTest, AnAuthorsStoreAtTheSameMomentKeepsTheActivationAndOrder) {
  constexpr int kPairs = 120;
  const Pairs reset = withAdminPairs(authorPairs("cast"), "-", "0");
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    ASSERT_EQ(store("chefe", reset, "antes"), "Ok");
    const std::string order = std::to_string(i % 5 + 1);
    std::string byAuthor, byAdmin;
    const std::function<void()> requests[] = {
        [&] { byAuthor = store("rui", authorPairs("cast"), "do autor"); },
        [&] {
          byAdmin = store("chefe", withAdminPairs(authorPairs("cast"), "*", order), "do chefe");
        },
    };
    std::thread first(requests[i % 2]);
    requests[1 - i % 2]();
    first.join();
    ASSERT_EQ(byAuthor, "Ok");
    ASSERT_EQ(byAdmin, "Ok");
    const std::string page = load("ana", "cast");
    ASSERT_EQ(page.rfind("Ok\r\n*\r\nEquipe\r\n" + order + "\r\n", 0), 0u) << page;
    const std::string text = page.substr(page.rfind("\r\n") + 2);
    ASSERT_TRUE(text == "do autor" || text == "do chefe") << page;
  }
}

} // namespace
