// Page 7 against the real server: each script of the series is created and
// then stored, in turn; what the server holds afterwards is the series'
// text; a refused store ends the series and is named.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/client/editor/recording_proxy.h"
#include "tests/client/session_steps.h"
#include "tests/support/vornsrv_process.h"

#include <gtest/gtest.h>

namespace {

using test_support::ClientWindows;
using test_support::RecordingProxy;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

const std::string kHeaderTail = " =======================================";

class SeriesPageTest : public ::testing::Test {
protected:
  SeriesPageTest() : proxy(server), windows(proxy.root(), proxy.root()) {
    server.addAccount("ana", "segredo");
    server.addAccount("bia", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.addEditor("abc", "bia");
    server.putScript("abc", "inicio", "  fim\r\n");
    server.putScript("abc", "cave2", "  texto velho\r\n  fim\r\n");
    Form4->Cbx->setChecked(false);
  }

  void open(const std::string& login, const std::string& password) {
    ASSERT_NO_FATAL_FAILURE(test_support::logIn(login, password));
    ASSERT_NO_FATAL_FAILURE(test_support::openAdventure("Casa Velha"));
    ASSERT_EQ(Form1->Pfx, "abc");
  }

  void fill(const std::string& name, const std::string& first, const std::string& last) {
    Form4->Edit1->setContent(name);
    Form4->Edit2->setContent(first);
    Form4->Edit3->setContent(last);
  }

  // The pair of requests the series sends for one script.
  static Items pairFor(const std::string& login, const std::string& password,
                       const std::string& name) {
    const std::string query = "?Login=" + login + "&Senha=" + password + "&Pfx=abc&Scp=" + name;
    return {"GET /vornnc/fkolm/mobNwScp.php" + query, "POST /vornnc/fkolm/qncPtScp.php" + query};
  }

  Items scriptNames() { return server.store().scriptNames("abc"); }

  VornsrvProcess server;
  RecordingProxy proxy;
  ClientWindows windows;
};

// The case of the page's description: three scripts, each created and then
// stored, the one that existed stored over.
TEST_F(SeriesPageTest, EachScriptIsCreatedThenStoredInTurn) {
  open("ana", "segredo");
  fill("cave", "1", "3");
  Form4->Edit4->setContent("tela");
  Form4->Edit5->setContent(".png");
  Form4->Memo6->setText("  texto Uma caverna úmida.");
  const size_t mark = proxy.count();
  Form4->btSreClick();
  EXPECT_EQ(Form4->Sty->caption(), "Série gravada!!!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  Items expected;
  for (const char* name : {"cave1", "cave2", "cave3"})
    for (const std::string& request : pairFor("ana", "segredo", name))
      expected.push_back(request);
  EXPECT_EQ(proxy.requestsFrom(mark), expected);
  for (const char* n : {"1", "2", "3"}) {
    const std::string name = std::string("cave") + n;
    EXPECT_EQ(server.store().script("abc", name),
              "//=== posição: " + name + kHeaderTail + "\r\n  telpos= tela" + n +
                  ".png\r\n  setpos= " + name + "\r\n  retscp= " + name +
                  "\r\n  texto Uma caverna úmida.\r\n  fim\r\n");
  }
  EXPECT_TRUE(windows.reports.empty());
}

// The numbers as typed: what is not a whole number falls back to 1 and 2,
// and a range that runs backwards sends nothing and still ends well.
TEST_F(SeriesPageTest, RangesAsTyped) {
  const struct {
    const char *first, *last;
    Items created;
  } cases[] = {
      {"x", "y", {"r1", "r2"}},
      {"5", "3", {}},
      {"-1", "0", {"r-1", "r0"}},
      {"09", "10", {"r10", "r9"}},
  };
  open("ana", "segredo");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.last);
    for (const std::string& name : scriptNames())
      if (name[0] == 'r')
        server.store().deleteScript("abc", name);
    fill("r", c.first, c.last);
    Form4->btSreClick();
    EXPECT_EQ(Form4->Sty->caption(), "Série gravada!!!");
    Items created;
    for (const std::string& name : scriptNames())
      if (name[0] == 'r')
        created.push_back(name);
    EXPECT_EQ(created, c.created);
  }
}

TEST_F(SeriesPageTest, AnEmptyCommonNameIsRefusedWithNothingSent) {
  open("ana", "segredo");
  fill("", "1", "3");
  Form1->SetLamp(platform::clMaroon);
  const size_t mark = proxy.count();
  Form4->btSreClick();
  EXPECT_EQ(Form4->Sty->caption(), "Defina o nome comum do script!!!");
  EXPECT_EQ(proxy.requestsFrom(mark), Items{});
  EXPECT_EQ(scriptNames(), (Items{"cave2", "inicio"}));
}

// The second name is one byte longer than a script name may be: the first
// script stays stored, the series ends there and says which script the
// server did not take, and why.
TEST_F(SeriesPageTest, ARefusedStoreIsNamedAndEndsTheSeries) {
  open("ana", "segredo");
  const std::string common(99, 'p');
  fill(common, "9", "11");
  const size_t mark = proxy.count();
  Form4->btSreClick();
  EXPECT_EQ(Form4->Sty->caption(),
            "Script " + common + "10 não gravado: Nome de script muito longo!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  Items expected = pairFor("ana", "segredo", common + "9");
  for (const std::string& request : pairFor("ana", "segredo", common + "10"))
    expected.push_back(request);
  EXPECT_EQ(proxy.requestsFrom(mark), expected);
  EXPECT_TRUE(server.store().script("abc", common + "9"));
}

// The owner took Bia's right after she opened the adventure: nothing is
// stored and the status names the first script with the server's reply.
TEST_F(SeriesPageTest, AnAccountThatMayNoLongerEditIsTold) {
  open("bia", "outra");
  server.store().removeEditor("abc", server.store().account("bia")->id);
  fill("cave", "1", "3");
  const size_t mark = proxy.count();
  Form4->btSreClick();
  EXPECT_EQ(Form4->Sty->caption(), "Script cave1 não gravado: Você não pode editar esta aventura!");
  EXPECT_EQ(proxy.requestsFrom(mark), pairFor("bia", "outra", "cave1"));
  EXPECT_EQ(scriptNames(), (Items{"cave2", "inicio"}));
  EXPECT_EQ(*server.store().script("abc", "cave2"), "  texto velho\r\n  fim\r\n");
}

// A request that fails goes on to the exception report; the status names
// the script it stopped at and the lamp is put back.
TEST_F(SeriesPageTest, AFailedRequestIsNamedAndReported) {
  open("ana", "segredo");
  server.stop();
  fill("cave", "1", "2");
  platform::Application::guard([] { Form4->btSreClick(); });
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form4->Sty->caption().rfind("Script cave1 não gravado: ", 0), 0u)
      << Form4->Sty->caption();
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

} // namespace
