// Which requests the server answers on the I/O thread that read them:
// files, the version query and the lists for a pair already verified.
// Anything that could wait (a password to verify, a write, a page, a body)
// is left to a worker untouched, and nothing is verified on the way.
#include "server/accounts/passwords.h"
#include "server/endpoints/http_server.h"
#include "server/store/store.h"
#include "tests/server/store_seed.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using vornsrv::HeadVerdict;

// Prefix of every script endpoint in the table. Each case appends the script's name to it, and
// then a query where the script needs one.
const std::string kScripts = "/vornnc/fkolm/";
// This is the pair that SetUp's checkLogin has just accepted. The cases that differ from it only
// in the password, or that use the login bia, are the ones expected to go to a worker.
const std::string kAnasPair = "Login=ana&Senha=segredo&Pfx=cas";

class AnswerAtOnceRoutesTest : public ::testing::Test {
protected:
  void SetUp() override {
    server_test::addAnaAndHerAdventure(store);
    store.putScript("cas", "inicio", "texto");
    store.putAdventureFile("cas", "foto.png", "PNG");
    // This runs before the loop reads verificationCount. Any verification it does is therefore
    // counted before every case's "before" value, not inside one.
    ASSERT_TRUE(store.checkLogin("ana", "segredo")); // remembered from now on
  }

  // Builds the request as if its head had been read. The path is the target up to the first '?',
  // so "/vornnc/fkolm/qncLsScp.php?Login=ana" gives "/vornnc/fkolm/qncLsScp.php". A target with no
  // '?' makes find return npos, and substr then keeps the whole target.
  vornsrv::Exchange exchangeFor(const std::string& method, const std::string& target,
                                const std::vector<std::pair<std::string, std::string>>& extra) {
    vornsrv::Exchange exchange;
    exchange.request.method = method;
    exchange.request.target = target;
    exchange.request.path = target.substr(0, target.find('?'));
    exchange.request.peer = "127.0.0.1";
    exchange.request.headers = extra;
    // Host is added only when the case did not bring one. The foreign-name case therefore keeps
    // elsewhere.example as its only Host.
    if (!exchange.request.hasHeader("Host"))
      exchange.request.headers.emplace_back("Host", "127.0.0.1");
    return exchange;
  }

  // Members are built in the order they are declared. The folder must exist before store opens it,
  // and store must exist before server takes it.
  test_support::TempDir dir{"at-once"};
  vornsrv::Store store{dir.path()};
  vornsrv::HttpServer server{store, vornsrv::ServerOptions{}};
};

TEST_F(AnswerAtOnceRoutesTest, OnlyWhatWaitsOnNothingIsAnsweredAtOnce) {
  // A case with atOnce expects Answered and any other expects ForWorker. A 200 with an empty
  // bodyStart marks a reply that sends a file.
  const struct {
    const char* label;
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    bool atOnce;
    int status;
    const char* bodyStart;
  } cases[] = {
      {"file", "GET", "/html/brenvo/cas/cas-foto.png", {}, true, 200, ""},
      {"file's head", "HEAD", "/html/brenvo/cas/cas-foto.png", {}, true, 200, ""},
      {"missing file", "GET", "/html/brenvo/cas/cas-nada.png", {}, true, 404, "Not found"},
      {"file by a foreign name",
       "GET",
       "/html/brenvo/cas/cas-foto.png",
       {{"Host", "elsewhere.example"}},
       true,
       403,
       "Forbidden"},
      {"version", "GET", kScripts + "scpVrs.php", {}, true, 200, "0.2c"},
      {"script list, remembered pair",
       "GET",
       kScripts + "qncLsScp.php?" + kAnasPair,
       {},
       true,
       200,
       "Ok\r\ninicio"},
      {"object list, remembered pair",
       "GET",
       kScripts + "qncLsObj.php?" + kAnasPair,
       {},
       true,
       200,
       "Ok"},
      {"script list, pair to verify",
       "GET",
       kScripts + "qncLsScp.php?Login=ana&Senha=errada&Pfx=cas",
       {},
       false,
       200,
       ""},
      {"script list, unknown login",
       "GET",
       kScripts + "qncLsScp.php?Login=bia&Senha=segredo&Pfx=cas",
       {},
       false,
       200,
       ""},
      {"script text",
       "GET",
       kScripts + "qncGtScp.php?" + kAnasPair + "&Scp=inicio",
       {},
       false,
       200,
       ""},
      {"a change",
       "GET",
       kScripts + "scpDtScp.php?" + kAnasPair + "&Scp=inicio",
       {},
       false,
       200,
       ""},
      {"login", "GET", kScripts + "scpLog.php?Login=ana&Senha=segredo", {}, false, 200, ""},
      {"run page", "GET", "/html/brenvo/exescp.php?Pfx=cas&Idx=1&Scp=inicio", {}, false, 200, ""},
      {"post", "POST", kScripts + "scpVrs.php", {}, false, 200, ""},
      {"file with a body",
       "GET",
       "/html/brenvo/cas/cas-foto.png",
       {{"Content-Length", "3"}},
       false,
       200,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    vornsrv::Exchange exchange = exchangeFor(c.method, c.target, c.headers);
    // Comparing the count before and after the call checks that answerAtOnce verifies no password.
    // This covers the wrong-password case too, which must be passed on unverified.
    const unsigned long verifiedBefore = vornsrv::verificationCount();
    const HeadVerdict verdict = server.answerAtOnce(exchange);
    EXPECT_EQ(vornsrv::verificationCount(), verifiedBefore);
    EXPECT_EQ(verdict, c.atOnce ? HeadVerdict::Answered : HeadVerdict::ForWorker);
    const vornsrv::HttpResponse& response = exchange.response;
    EXPECT_EQ(response.status, c.status);
    EXPECT_TRUE(response.body.starts_with(c.bodyStart)) << response.body;
    // A file is attached only to answered 200 cases with an empty bodyStart, which are the GET and
    // HEAD of foto.png. The version query and the lists answer with text instead.
    EXPECT_EQ(response.file.has_value(), c.atOnce && c.status == 200 && c.bodyStart[0] == 0);
    // A case left to a worker finds its response untouched: no body and no close. For these the
    // table's 200 is what an unwritten response already holds.
    if (!c.atOnce) {
      EXPECT_EQ(response.body, "");
      EXPECT_FALSE(exchange.closeAfter);
    }
  }
}

} // namespace
