// The parameters page over HTTP: title and parameters, the register count,
// and the authorised editors.
#include "server/endpoints/http_server.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

namespace {

using srv_test::AuthoringServer;

// The reply that reading or storing the editor list gets from anyone but the owner. An editor such
// as rui gets this text, not kNotEditor, once the owner has named them.
const char* const kOwnerOnly = "Só o dono da aventura pode ver ou mudar os editores!";

// The pairs after the login, in the client's order, with blanks as "_"
// where it turns them.
std::vector<std::pair<std::string, std::string>> pagePairs(const std::string& title) {
  // The pairs carry no screen mode and no register count, so a store must keep the stored "F" and
  // "120". "Pan" must stay last, because the refusal test drops it with pop_back to build an
  // incomplete request.
  return {{"Pfx", "cast"},      {"Nome", title},
          {"Scp", "sala"},      {"Fonte", "Times_New_Roman"},
          {"CorFnd", "102030"}, {"CorTxt", "EEEEEE"},
          {"CorLnk", "00FF00"}, {"JWd", "800"},
          {"JHt", "500"},       {"TWd", "780"},
          {"THt", "400"},       {"TPx", "10"},
          {"TPy", "5"},         {"MWd", "700"},
          {"MHt", "90"},        {"MPx", "11"},
          {"MPy", "410"},       {"Tip", "P"},
          {"Pan", "painel.png"}};
}

// Ana owns "cast" and eva owns "outra", which supplies a title already taken. Rui starts with no
// rights and only gains them through the editor list.
class ParametersTest : public ::testing::Test {
protected:
  void SetUp() override {
    ana = server.account("ana", "pw1");
    rui = server.account("rui", "pw2");
    eva = server.account("eva", "pw3");
    addAdventure("cast", "Minha_aventura", ana.id);
    addAdventure("outra", "Da_Eva", eva.id);
    // A screen mode of its own, which no request of the page sends.
    auto params = server.store().adventure("cast")->params;
    // These two values differ from anything pagePairs sends. The data reply shows "120" and "F"
    // near its end only if the store leaves them alone.
    params.screenMode = "F";
    params.regCount = "120";
    server.store().setAdventureParams("cast", params);
    // Storing a script's text needs a script that already exists, so "inicio" is created here for
    // rui's store in the editor test.
    server.store().putScript("cast", "inicio", "fim\r\n");
  }

  void addAdventure(const std::string& pfx, const std::string& name, int64_t owner) {
    vornsrv::Adventure adventure;
    adventure.pfx = pfx;
    adventure.name = name;
    adventure.ownerId = owner;
    server.store().addAdventure(adventure);
  }

  // The parameters travel as query pairs on a GET, escaped by AuthoringServer::pairs.
  std::string store(const std::vector<std::pair<std::string, std::string>>& pairs,
                    const std::string& login = "ana") {
    return server.get("scpPtPrm.php", login, AuthoringServer::pairs(pairs));
  }
  // The lookup goes by adventure name, not prefix. After a rename, the old name answers
  // kNoAdventure.
  std::string data(const std::string& name) {
    return server.get("scpDados.php", "ana", "&Adv=" + name);
  }
  // The whole editor list goes as one posted body in the "texto" field, one login per line.
  std::string storeEditors(const std::string& text, const std::string& login = "ana") {
    return server.post("mobPtLib.php", login, "&Pfx=cast", "texto", text);
  }
  std::string readEditors(const std::string& login = "ana") {
    return server.get("mobLsLib.php", login, "&Pfx=cast");
  }

  AuthoringServer server;
  vornsrv::Account ana, rui, eva;
};

TEST_F(ParametersTest, StoresTitleAndParametersKeepingScreenModeAndRegisters) {
  EXPECT_EQ(store(pagePairs("Nova_aventura_da_Ana")), "Ok");
  // The reply order is not the order sent. After "Ok" and the prefix come JWd, JHt, TPx, TPy, TWd,
  // THt, MPx, MPy, MWd and MHt, then the colours, panel, script and font. The font arrives with
  // blanks in place of "_", then come the kept register count and screen mode, and last the type.
  EXPECT_EQ(data("Nova_aventura_da_Ana"),
            "Ok\r\ncast\r\n800\r\n500\r\n10\r\n5\r\n780\r\n400\r\n11\r\n410\r\n700\r\n90\r\n"
            "102030\r\nEEEEEE\r\n00FF00\r\npainel.png\r\nsala\r\nTimes New Roman\r\n120\r\nF\r\nP");
  // Ana's listing shows only the new title: "outra" belongs to eva.
  EXPECT_EQ(server.get("scpList.php", "ana", "&Tip="), "Ok\r\nNova_aventura_da_Ana");
  EXPECT_EQ(data("Minha_aventura"), vornsrv::texts::kNoAdventure);
  // A second store with a second title, and one that keeps its own title.
  EXPECT_EQ(store(pagePairs("Segundo_nome")), "Ok");
  // Storing the title the adventure already has is not taken as a clash with an existing name.
  EXPECT_EQ(store(pagePairs("Segundo_nome")), "Ok");
  EXPECT_EQ(server.store().adventure("cast")->name, "Segundo_nome");
  // Blanks that reach the server anyway are stored as the lists send them.
  EXPECT_EQ(store(pagePairs("Com brancos")), "Ok");
  // A blank that arrives is turned into "_" in the stored title, the opposite of what the font
  // shows on reading.
  EXPECT_EQ(server.store().adventure("cast")->name, "Com_brancos");
}

TEST_F(ParametersTest, RefusesAndLeavesEverythingAsItWas) {
  auto missingPanel = pagePairs("Titulo_novo");
  missingPanel.pop_back();
  // This copies the full page and replaces one value, so each case fails for a single reason.
  auto withValue = [](const std::string& key, const std::string& value) {
    auto pairs = pagePairs("Titulo_novo");
    for (auto& [k, v] : pairs)
      if (k == key)
        v = value;
    return pairs;
  };
  const struct {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string login, reply;
  } cases[] = {
      {withValue("Nome", ""), "ana", "Defina um nome para a aventura!"},
      {withValue("Nome", "___"), "ana", "Defina um nome para a aventura!"},
      {withValue("Nome", "Da_Eva"), "ana", "Já existe uma aventura com este nome!"},
      {withValue("Nome", "Da Eva"), "ana", "Já existe uma aventura com este nome!"},
      {withValue("Nome", std::string(81, 'n')), "ana", "Nome de aventura inválido!"},
      {withValue("Nome", "linha\nquebrada"), "ana", "Valor inválido em Nome! Nada foi gravado."},
      {withValue("CorFnd", "10\r\n20"), "ana", "Valor inválido em CorFnd! Nada foi gravado."},
      {withValue("Scp", ""), "ana", "Defina um nome para o script!"},
      {withValue("Tip", "X"), "ana", "Tipo de aventura inválido! Use R, P, A ou -."},
      {missingPanel, "ana", "Parâmetros incompletos! Nada foi gravado."},
      {withValue("Pfx", "nada"), "ana", vornsrv::texts::kNoAdventure},
      {pagePairs("Titulo_novo"), "rui", vornsrv::texts::kNotEditor},
  };
  // This snapshot is taken once before the loop. Every refusal, checked after each case, must
  // leave both the name and every data line as they were.
  const auto before = server.store().adventure("cast");
  for (const auto& c : cases) {
    EXPECT_EQ(store(c.pairs, c.login), c.reply) << AuthoringServer::pairs(c.pairs);
    const auto now = server.store().adventure("cast");
    EXPECT_EQ(now->name, before->name) << AuthoringServer::pairs(c.pairs);
    EXPECT_EQ(now->dataLines(), before->dataLines()) << AuthoringServer::pairs(c.pairs);
  }
  // A wrong password is checked through getRaw, which sends no valid login of its own.
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpPtPrm.php?Login=ana&Senha=errada" +
                          AuthoringServer::pairs(pagePairs("Titulo_novo"))),
            vornsrv::texts::kBadLogin);
}

TEST_F(ParametersTest, RegisterCountIsAWholeNumberUpToAThousand) {
  const struct {
    std::string sent, reply, stored;
  } cases[] = {
      {"0", "Ok", "0"}, {"1000", "Ok", "1000"}, {"0075", "Ok", "75"}, {"1001", "", "75"},
      {"-1", "", "75"}, {"+5", "", "75"},       {"12.5", "", "75"},   {" 5", "", "75"},
      {"", "", "75"},   {"abc", "", "75"},      {"99999", "", "75"},
  };
  const std::string refused = "Total de registradores inválido! Use um número inteiro de 0 a 1000.";
  for (const auto& c : cases) {
    EXPECT_EQ(server.get("scpPtReg.php", "ana", "&Pfx=cast" + AuthoringServer::pair("Reg", c.sent)),
              c.reply.empty() ? refused : c.reply)
        << c.sent;
    EXPECT_EQ(server.store().adventure("cast")->params.regCount, c.stored) << c.sent;
  }
  EXPECT_EQ(server.get("scpPtReg.php", "rui", "&Pfx=cast&Reg=10"), vornsrv::texts::kNotEditor);
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpPtReg.php?Login=ana&Senha=x&Pfx=cast&Reg=10"),
            vornsrv::texts::kBadLogin);
  EXPECT_EQ(server.store().adventure("cast")->params.regCount, "75");
  // The register endpoint touches only the count, never the screen mode set in SetUp.
  EXPECT_EQ(server.store().adventure("cast")->params.screenMode, "F");
}

TEST_F(ParametersTest, OwnerReadsAndStoresEditorsWhoThenMayEdit) {
  // The list reply gives the other accounts, then "-+-", then the chosen editors. None are chosen
  // yet.
  EXPECT_EQ(readEditors(), "Ok\r\neva\r\nrui\r\n-+-");
  const std::string putScript = "&Pfx=cast&Scp=inicio";
  EXPECT_EQ(server.post("qncPtScp.php", "rui", putScript, "texto", "x"),
            vornsrv::texts::kNotEditor);
  // The owner, the empty line and the repeated "rui" are dropped. Only one "rui" follows "-+-".
  EXPECT_EQ(storeEditors("rui\r\nana\r\n\r\nrui\r\n"), "Ok");
  EXPECT_EQ(readEditors(), "Ok\r\neva\r\nrui\r\n-+-\r\nrui");
  EXPECT_EQ(server.post("qncPtScp.php", "rui", putScript, "texto", "pelo rui"), "Ok");
  EXPECT_EQ(*server.store().script("cast", "inicio"), "pelo rui");
  // Type "E" lists the adventures the login edits, which rui now does.
  EXPECT_EQ(server.get("scpList.php", "rui", "&Tip=E"), "Ok\r\nMinha_aventura");
  // An editor edits, but does not choose editors.
  EXPECT_EQ(readEditors("rui"), kOwnerOnly);
  EXPECT_EQ(storeEditors("eva\r\n", "rui"), kOwnerOnly);
  // An empty list takes the right away again.
  EXPECT_EQ(storeEditors(""), "Ok");
  EXPECT_EQ(readEditors(), "Ok\r\neva\r\nrui\r\n-+-");
  EXPECT_EQ(server.post("qncPtScp.php", "rui", putScript, "texto", "x"),
            vornsrv::texts::kNotEditor);
}

const char* const kBadEditorList = "Lista de editores inválida! Nada foi gravado.";

TEST_F(ParametersTest, EditorStoresAreAllOrNothing) {
  // "eva" is set first, so every refused case below must leave exactly "-+-" then "eva".
  ASSERT_EQ(storeEditors("eva\r\n"), "Ok");
  const struct {
    std::string login, field, text, reply;
  } cases[] = {
      {"ana", "texto", "rui\r\nzé\r\n", "Login não encontrado: zé! Nada foi gravado."},
      {"ana", "texto", "rui\r\nRUI\r\n", "Login não encontrado: RUI! Nada foi gravado."},
      {"ana", "outro", "rui\r\n", "Nenhum texto recebido!"},
      // Every login there exists; the NUL must not be cut away, nor the
      // list be refused naming a login cut short.
      {"ana", "texto", std::string("rui\0eva\r\n", 9), kBadEditorList},
      {"ana", "texto", "rui\teva\r\n", kBadEditorList},
      {"rui", "texto", "rui\r\n", vornsrv::texts::kNotEditor},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(server.post("mobPtLib.php", c.login, "&Pfx=cast", c.field, c.text), c.reply)
        << c.text;
    EXPECT_EQ(readEditors(), "Ok\r\neva\r\nrui\r\n-+-\r\neva") << c.text;
  }
  EXPECT_EQ(server.get("mobLsLib.php", "rui", "&Pfx=cast"), vornsrv::texts::kNotEditor);
  EXPECT_EQ(server.get("mobLsLib.php", "ana", "&Pfx=nada"), vornsrv::texts::kNoAdventure);
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/mobLsLib.php?Login=ana&Senha=x&Pfx=cast"),
            vornsrv::texts::kBadLogin);
}

} // namespace
