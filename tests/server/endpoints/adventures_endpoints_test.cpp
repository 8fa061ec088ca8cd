// New accounts, the adventure lists and new adventures over HTTP; an
// editor's right, which is to the adventures that authorised them one by
// one.
#include "server/endpoints/http_server.h"
#include "server/store/script_template.h"
#include "server/store/store_tools.h"
#include "tests/server/authoring_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <httplib.h>
#include <set>

namespace {

using srv_test::AuthoringServer;

// The sign-up goes out by hand with no stored login pair, since the account does not exist yet;
// every value is escaped for the wire.
std::string newAccount(AuthoringServer& server, const std::string& login,
                       const std::string& password, const std::string& email = "a@b.br") {
  return server.getRaw("/vornnc/fkolm/mobNwUsr.php?Login=" + vornsrv::percentEncode(login) +
                       "&Senha=" + vornsrv::percentEncode(password) +
                       "&Email=" + vornsrv::percentEncode(email));
}

TEST(NewAccountTest, CreatesAnAccountThatLogsInAtOnce) {
  AuthoringServer server;
  EXPECT_EQ(newAccount(server, "joão", "senha 1"), "Conta criada! Já pode logar.");
  // %C3%A3 and %20 are the escapes of "ã" and the blank; a reply opening with Ok and the login
  // shows the account logs in with no further step.
  EXPECT_TRUE(server.getRaw("/vornnc/fkolm/scpLog.php?Login=jo%C3%A3o&Senha=senha%201")
                  .starts_with("Ok\r\njoão\r\n"));
  EXPECT_EQ(server.store().account("joão")->email, "a@b.br");
  // A second sign-up of the same login is refused.
  EXPECT_EQ(newAccount(server, "joão", "outra"), "Este login já existe!");
}

TEST(NewAccountTest, RefusesBadLoginsAndPasswords) {
  AuthoringServer server;
  // One broken rule per case: the login one letter over sixteen, the password one character over
  // sixty-four, and a tab as a control character.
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
  // The refused "ana" cases left no account behind.
  EXPECT_FALSE(server.store().account("ana"));
  // Sixteen accented letters are sixteen characters, not thirty-two bytes.
  EXPECT_EQ(newAccount(server, "ááááááááááááááá.", "pw"), "Conta criada! Já pode logar.");
}

// Both accounts go straight into the store, and AuthoringServer keeps their passwords for the
// login pair of each get().
class AdventuresTest : public ::testing::Test {
protected:
  void SetUp() override {
    ana = server.account("ana", "pw1");
    rui = server.account("rui", "pw2");
  }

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
  // The empty Tip gives the caller's own adventures.
  EXPECT_EQ(list(""), "Ok\r\nMinha_aventura");
  const auto adventure = server.store().adventure("cast");
  ASSERT_TRUE(adventure);
  EXPECT_EQ(adventure->ownerId, ana.id);
  // The new adventure's folder is named by its prefix.
  EXPECT_TRUE(std::filesystem::is_directory(server.dataDir() + "/html/brenvo/cast"));
  EXPECT_EQ(server.get("qncGtScp.php", "ana", "&Pfx=cast&Scp=inicio"),
            "Ok\r\n" + vornsrv::newScriptText("inicio"));
  // Compared as one string, so changing any default of a new adventure means changing this text.
  EXPECT_EQ(server.get("scpDados.php", "ana", "&Adv=Minha_aventura"),
            "Ok\r\ncast\r\n920\r\n600\r\n0\r\n0\r\n920\r\n440\r\n0\r\n440\r\n920\r\n160\r\n"
            "000000\r\nFFFFFF\r\nFFFF00\r\n\r\ninicio\r\nArial\r\n50\r\n*\r\nR");
  // Blanks that reach the server anyway are stored as the lists send them.
  EXPECT_EQ(newAdventure("dois", "Duas palavras"), "Ok");
  // The blank reaches the store as an underscore.
  EXPECT_EQ(server.store().adventure("dois")->name, "Duas_palavras");
  // rui has no right to ana's adventure.
  EXPECT_EQ(server.get("qncLsScp.php", "rui", "&Pfx=cast"), vornsrv::texts::kNotEditor);
}

TEST_F(AdventuresTest, RefusesBadOrTakenPrefixesAndNames) {
  // Every case below is rui's, against ana's "abc" and "Primeira"; the "ABC" case shows the prefix
  // clash ignores case.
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
  // Nothing refused left rui an adventure.
  EXPECT_EQ(list("", "rui"), "Ok");
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpNwAdv.php?Login=rui&Senha=x&Pfx=xyz&Idx=1&Nom=N"),
            vornsrv::texts::kBadLogin);
}

TEST_F(AdventuresTest, ListsTheThreeKinds) {
  ASSERT_EQ(newAdventure("anaA", "Da_Ana"), "Ok");
  ASSERT_EQ(newAdventure("ruiA", "Do_Rui", "rui"), "Ok");
  ASSERT_EQ(newAdventure("ruiB", "Outra_do_Rui", "rui"), "Ok");
  // Makes ana an editor of ruiA alone, so "E" lists it and leaves out ruiB, while her own list
  // still excludes it.
  server.store().addEditor("ruiA", ana.id);
  vornsrv::Adventure mobile;
  mobile.pfx = "mob";
  mobile.name = "Movel";
  mobile.ownerId = rui.id;
  mobile.mobile = true;
  server.store().addAdventure(mobile);
  EXPECT_EQ(list(""), "Ok\r\nDa_Ana");
  EXPECT_EQ(list("E"), "Ok\r\nDa_Ana\r\nDo_Rui");
  // "M" shows ana the mobile adventure that rui owns.
  EXPECT_EQ(list("M"), "Ok\r\nMovel");
  EXPECT_EQ(list("X"), "Tipo de lista inválido!");
}

} // namespace

// An editor of one adventure is refused every endpoint of another, which
// then stays as it was.
namespace editor_rights_test {

using server_test::Pairs;

// A request of the editor's to adventure B: its script, its pairs after the
// login, and for a POST the multipart field it carries.
struct EndpointCase {
  std::string script;
  // Sent in this order after the Login and Senha pairs.
  Pairs pairs;
  std::string field; // empty: a GET
  // The status the refusal must carry: 200 for most scripts, 403 for scpGtVrs, each time with the
  // kNotEditor body.
  int refusalStatus = 200;
};

// Every pair of scpPtPrm's request, its Pfx naming B, so an accepted request would reach B's
// settings.
const Pairs kParameterPairs = {
    {"Pfx", "bbb"},     {"Nome", "Tomada"}, {"Scp", "sala"}, {"Fonte", "Arial"}, {"CorFnd", "0000"},
    {"CorTxt", "FFFF"}, {"CorLnk", "FF"},   {"JWd", "800"},  {"JHt", "500"},     {"TWd", "780"},
    {"THt", "400"},     {"TPx", "1"},       {"TPy", "2"},    {"MWd", "700"},     {"MHt", "90"},
    {"MPx", "3"},       {"MPy", "4"},       {"Tip", "P"},    {"Pan", "p.png"}};

// Every endpoint that names an adventure, by its prefix or (the data and
// the converted scripts) by its name, with pairs that would change or read
// B were the editor allowed.
const std::vector<EndpointCase> kAdventureEndpoints = {
    {"qncLsScp.php", {{"Pfx", "bbb"}}, ""},
    {"qncLsObj.php", {{"Pfx", "bbb"}}, ""},
    {"mobLsArq.php", {{"Pfx", "bbb"}}, ""},
    {"scpLsUsr.php", {{"Pfx", "bbb"}}, ""},
    {"scpGtObj.php", {{"Pfx", "bbb"}, {"Nome", "ob"}}, ""},
    {"scpGtReg.php", {{"Pfx", "bbb"}}, ""},
    {"scpDados.php", {{"Adv", "B_Aventura"}}, ""},
    {"qncGtScp.php", {{"Pfx", "bbb"}, {"Scp", "sala"}}, ""},
    {"mobNwScp.php", {{"Pfx", "bbb"}, {"Scp", "nova"}}, ""},
    {"qncPtScp.php", {{"Pfx", "bbb"}, {"Scp", "sala"}}, "texto"},
    {"scpDtScp.php", {{"Pfx", "bbb"}, {"Scp", "sala"}}, ""},
    {"scpRnScp.php", {{"Pfx", "bbb"}, {"Scp", "sala"}, {"Nvs", "outra"}}, ""},
    {"mobPtImg.php", {{"Pfx", "bbb"}, {"Arq", "foto.png"}}, "Img"},
    {"mobDtArq.php", {{"Pfx", "bbb"}, {"Arq", "foto.png"}}, ""},
    {"scpNwObj.php", {{"Pfx", "bbb"}, {"Nome", "novo"}}, ""},
    {"scpPtObj.php", {{"Pfx", "bbb"}, {"Nome", "ob"}, {"Loc", "x"}, {"Shp", ""}, {"Dcr", "y"}}, ""},
    {"scpPtObx.php", {{"Pfx", "bbb"}, {"Nome", "ob"}, {"Loc", "x"}, {"Shp", ""}, {"Dcr", "y"}}, ""},
    {"scpPtPrm.php", kParameterPairs, ""},
    {"scpPtReg.php", {{"Pfx", "bbb"}, {"Reg", "10"}}, ""},
    {"mobLsLib.php", {{"Pfx", "bbb"}}, ""},
    {"mobPtLib.php", {{"Pfx", "bbb"}}, "texto"},
    {"scpGtVrs.php", {{"Pfx", "bbb"}, {"Cmd", "1"}}, "", 403},
    {"scpPtVrs.php", {{"Pfx", "bbb"}, {"Cmd", "1"}}, "texto"},
    {"scpTmScp.php", {{"Pfx", "bbb"}, {"Scp", "nova"}}, ""},
    {"scpNkScp.php", {{"Pfx", "bbb"}, {"Scp", "sala"}}, "texto"},
    {"scpNwScp.php", {{"Nome", "B_Aventura"}, {"Scp", "nova"}}, ""},
    {"scpGrScp.php", {{"Nome", "B_Aventura"}, {"Scp", "sala"}}, "texto"},
    {"scpGtPag.php", {{"Pfx", "bbb"}}, ""},
    {"scpPtPag.php",
     {{"Pfx", "bbb"}, {"Tit", "T"}, {"Stx", "S"}, {"Icn", ""}, {"Qrc", ""}, {"Tip", "adv"}},
     "Texto"},
};

// The scripts that name no adventure of the new kind (the account's own
// things, the lists of all, the old-format adventures kept by owner) or make
// a new one.
const std::set<std::string> kNoAdventureEndpoints = {
    "scpVrs.php",   "scpOut.php",   "scpLog.php",   "scpList.php",  "scpNwAdv.php", "mobLsSom.php",
    "scpLsMds.php", "scpGtMds.php", "scpQvl.php",   "scpQVpos.php", "scpGtPos.php", "scpLsLnk.php",
    "scpDtPos.php", "scpMdPos.php", "scpNaIdx.php", "mktLog.php",   "mktNew.php",   "scpLsPag.php"};

// ana owns both adventures and edi edits only A. SetUp fills B with a script, an object, a file, a
// register of edi's, a web page and start variables, so each endpoint finds something of B to read
// or change.
class EditorRightsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto ana = server.account("ana", "segredo");
    editor = server.account("edi", "senha");
    server.ownedAdventure(ana, "aaa", "A_Aventura");
    server.ownedAdventure(ana, "bbb", "B_Aventura");
    server.store().addEditor("aaa", editor.id);
    vornsrv::Store& store = server.store();
    store.putScript("bbb", "sala", "  texto de B");
    store.putObject("bbb", vornsrv::GameObject{"ob", "hall", "", "", "hall", "", ""});
    store.putAdventureFile("bbb", "foto.png", "picture of B");
    // The register sits under edi's own index, so a read or write by edi would find it.
    store.setRegister("bbb", editor.idx, 0, "7");
    store.putWebPage("bbb", vornsrv::WebPage{});
    vornsrv::storeGlobalVariables(store.layout(), "bbb", vornsrv::VariableSet::Start, "v=1");
  }

  // Everything of B an endpoint could read or change, as text.
  std::string stateOfB() {
    vornsrv::Store& store = server.store();
    // stateOfB joins all of B into one string, so two equal snapshots mean no request changed
    // anything the string covers.
    std::string state = testing::PrintToString(store.adventure("bbb")->dataLines());
    state += store.adventure("bbb")->name;
    for (const auto& name : store.scriptNames("bbb"))
      state += "|script " + name + "=" + *store.script("bbb", name);
    for (const auto& name : store.objectNames("bbb")) {
      const auto object = *store.object("bbb", name);
      state += "|object " + name + "=" + object.startPlace + "," + object.startText + "," +
               object.place + "," + object.text;
    }
    // Files are read from disk, so a write to the folder shows even if the store's records stay as
    // they were.
    for (const auto& file : store.adventureFiles("bbb"))
      state += "|file " + file + "=" +
               test_support::readFile(store.layout().adventureDir("bbb") + "/" + file);
    for (const auto& account : store.editors("bbb"))
      state += "|editor " + account.login;
    // The registers are read under edi's index, where SetUp put one.
    state += "|registers " + testing::PrintToString(store.registers("bbb", editor.idx));
    const auto page = store.webPage("bbb");
    // A missing page prints "none", unlike the empty WebPage from SetUp, whose fields join to an
    // empty string, so a deleted page shows.
    state += "|page " + (page ? page->title + page->status + page->description : "none");
    state +=
        "|vars " + vornsrv::globalVariables(store.layout(), "bbb", vornsrv::VariableSet::Start);
    return state;
  }

  server_test::Reply ask(const EndpointCase& endpoint) {
    // Login and Senha come first, then the case's pairs, and scriptPath builds the query from
    // them.
    Pairs pairs = {{"Login", "edi"}, {"Senha", "senha"}};
    pairs.insert(pairs.end(), endpoint.pairs.begin(), endpoint.pairs.end());
    const std::string path = server_test::scriptPath(endpoint.script, pairs);
    if (endpoint.field.empty())
      return server_test::get(server.process(), path);
    httplib::Client client("127.0.0.1", server.process().port());
    server_test::waitPatiently(client);
    // The one multipart field carries the text "edi"; if it were accepted it would land in B and
    // change stateOfB.
    const httplib::MultipartFormDataItems items{{endpoint.field, "edi", "", ""}};
    const auto result = client.Post(path.c_str(), items);
    return result ? server_test::Reply{result->status, result->body, ""} : server_test::Reply{};
  }

  srv_test::AuthoringServer server;
  vornsrv::Account editor;
};

TEST_F(EditorRightsTest, AnEditorOfOneAdventureIsRefusedEveryEndpointOfAnother) {
  // A snapshot taken before any request and compared after all of them.
  const std::string before = stateOfB();
  for (const auto& endpoint : kAdventureEndpoints) {
    SCOPED_TRACE(endpoint.script);
    const server_test::Reply reply = ask(endpoint);
    // Both the status and the exact refusal text must match; SCOPED_TRACE names the script that
    // failed.
    EXPECT_EQ(reply.status, endpoint.refusalStatus);
    EXPECT_EQ(reply.body, vornsrv::texts::kNotEditor);
  }
  EXPECT_EQ(stateOfB(), before);
  // The editor's right to A stands.
  EXPECT_EQ(server.get("qncGtScp.php", "edi", "&Pfx=aaa&Scp=x"), "Script não encontrado!");
}

// A script added to the server is either in the table above or named here
// as one that takes no adventure, so no new endpoint escapes the test.
TEST(EditorRightsTableTest, NamesEveryScriptOfTheServer) {
  // Starts from the scripts that take no adventure; each script of the table must be new to the
  // set, so a name listed twice, or in both lists, fails.
  std::set<std::string> listed = kNoAdventureEndpoints;
  for (const auto& endpoint : kAdventureEndpoints)
    EXPECT_TRUE(listed.insert(endpoint.script).second) << endpoint.script << " twice";
  std::set<std::string> served;
  // The server's own route list; the sets must match both ways, so a served script in neither
  // list, or a listed one no longer served, fails.
  for (const auto& endpoint : vornsrv::allRoutes().scripts)
    served.insert(endpoint.name);
  EXPECT_EQ(listed, served);
}

} // namespace editor_rights_test
