/*
 * Exercises the tools window's login and new-account actions, btLogClick and btContaClick, and the
 * state they leave on Form1, Form2 and Form4. Some tests run against a real VornsrvProcess seeded
 * with accounts and adventures. Others use LoginServer, a CaptureServer that answers by script
 * name and records each request, so a test can count or inspect what was sent. Text goes straight
 * into the edits with setContent and the handlers are called directly, so each test reads the
 * outcome from status captions, stored fields and windows.reports right after the call.
 */
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"

#include <gtest/gtest.h>

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::VornsrvProcess;

namespace {

void typeLogin(const std::string& login, const std::string& password) {
  Form2->XLog->setContent(login);
  Form2->XSen->setContent(password);
}

// --- Against the real server

class LoginTest : public ::testing::Test {
protected:
  // windows is built from server.root(), which works because server is declared, and so
  // constructed, before windows.
  LoginTest() : windows(server.root(), server.root()) {
    idx = server.addAccount("ana", "segredo", "ana@exemplo.br");
    server.addAdventure("abc", "Casa_Velha", "ana");
  }
  VornsrvProcess server;
  ClientWindows windows;
  std::string idx;
};

TEST_F(LoginTest, SuccessStoresTheAccountAndOpensTheAdventuresPage) {
  // Set beforehand so that the test shows a successful login clearing it.
  Form2->Sta->setCaption("Status...");
  // The second server chosen before: the login brings the main one back.
  Form2->Rb1->setChecked(true);
  Form1->BaseUrl2 = "http://127.0.0.1:9/segundo/";
  Form1->Pfx = "abc";
  typeLogin("ana", "segredo");
  Form2->btLogClick();
  EXPECT_EQ(Form2->Sta->caption(), "");
  EXPECT_EQ(Form1->Login, "ana");
  EXPECT_EQ(Form1->Senha, "segredo");
  EXPECT_EQ(Form1->Idx, idx);
  EXPECT_EQ(Form2->edIdx->content(), idx);
  EXPECT_FALSE(Form1->AccountNo.empty());
  EXPECT_EQ(Form2->Abook->pageIndex(), 2);
  EXPECT_TRUE(Form2->PanVrs->isHidden());
  // The adventure added as Casa_Velha is listed with a space in place of the underscore.
  EXPECT_EQ(Form2->Lbx1->itemList(), std::vector<std::string>{"Casa Velha"});
  // The tools of a logged-in author.
  EXPECT_TRUE(Form1->btAdv->isVisibleTo(Form1));
  EXPECT_TRUE(Form1->lbAdv->isVisibleTo(Form1));
  EXPECT_TRUE(Form4->Instrucs->isEnabled());
  EXPECT_TRUE(Form4->Sintaxe->isEnabled());
  EXPECT_FALSE(Form2->Pan1->isHidden());
  EXPECT_EQ(Form2->File1->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(Form2->File2->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(Form2->Label40->caption(), "Upload do(s) arquivo(s)...");
  EXPECT_TRUE(Form2->LoggedIn);
  EXPECT_TRUE(Form2->Rb2->checked());
  EXPECT_EQ(Form1->BaseUrl2, Form1->BaseUrl);
  EXPECT_EQ(Form1->Pfx, "");
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(LoginTest, ANewerVersionOnTheServerShowsTheOffer) {
  // With the server's version setting at 0.3a, the login still stores the account but lands on
  // page 0 with PanVrs shown, instead of on page 2.
  server.setSetting("version", "0.3a");
  typeLogin("ana", "segredo");
  Form2->btLogClick();
  EXPECT_EQ(Form2->Abook->pageIndex(), 0);
  EXPECT_FALSE(Form2->PanVrs->isHidden());
  EXPECT_EQ(Form1->Login, "ana");
}

TEST_F(LoginTest, WrongPasswordShowsTheServersTextAndStoresNothing) {
  typeLogin("ana", "errada");
  Form2->btLogClick();
  // The status shows the text the server sent back; nothing is stored and the window stays on
  // start page 11.
  EXPECT_EQ(Form2->Sta->caption(), "Login ou senha inválidos!");
  EXPECT_EQ(Form1->Login, "");
  EXPECT_EQ(Form1->Senha, "");
  EXPECT_EQ(Form1->Idx, "");
  EXPECT_FALSE(Form2->LoggedIn);
  EXPECT_FALSE(Form1->btAdv->isVisibleTo(Form1));
  EXPECT_EQ(Form2->Abook->pageIndex(), 11);
}

// --- Against a server that answers what the case needs

struct LoginServer {
  // Answers scpLog.php with the case's login reply, and scpVrs.php with 0.2c under the chosen HTTP
  // status. Any other script, such as the adventure list, gets Ok followed by the single entry
  // x_y.
  explicit LoginServer(std::string loginReply, int versionStatus = 200)
      : capture([loginReply, versionStatus](const httplib::Request& req, httplib::Response& res) {
          if (req.path.ends_with("scpLog.php"))
            res.set_content(loginReply, "text/plain");
          else if (req.path.ends_with("scpVrs.php")) {
            res.status = versionStatus;
            res.set_content("0.2c", "text/plain");
          } else
            res.set_content("Ok\nx_y", "text/plain");
        }) {}
  // Counts the recorded requests whose target contains the text, so a whole query string can be
  // matched as well as a script name.
  int count(const std::string& script) const {
    int n = 0;
    for (const auto& request : capture.requests())
      n += request.target.find(script) != std::string::npos;
    return n;
  }
  CaptureServer capture;
};

TEST(LoginInputTest, EmptyLoginOrPasswordSendsNothing) {
  struct Case {
    const char* login;
    const char* password;
    const char* complaint;
  };
  // The login is checked first: with both empty the complaint is about the login, and the password
  // complaint comes only once a login is typed.
  const Case cases[] = {
      {"", "segredo", "Informe seu login no QV..."},
      {"", "", "Informe seu login no QV..."},
      {"ana", "", "Informe sua senha no QV..."},
  };
  LoginServer server("Ok");
  ClientWindows windows(server.capture.root());
  for (const Case& c : cases) {
    typeLogin(c.login, c.password);
    Form2->btLogClick();
    EXPECT_EQ(Form2->Sta->caption(), c.complaint);
  }
  EXPECT_TRUE(server.capture.requests().empty());
}

TEST(LoginReplyTest, RequestCarriesWhatWasTyped) {
  LoginServer server("Erro");
  ClientWindows windows(server.capture.root());
  typeLogin("ana&x", "a b&c#+%");
  Form2->btLogClick();
  ASSERT_EQ(server.capture.requests().size(), 1u);
  // Each special character is percent-encoded, & as %26, space as %20, # as %23, + as %2B and % as
  // %25, so typed values cannot split or end the query.
  EXPECT_EQ(server.capture.requests()[0].target,
            "/vornnc/fkolm/scpLog.php?Login=ana%26x&Senha=a%20b%26c%23%2B%25");
  EXPECT_EQ(Form2->Sta->caption(), "Erro");
}

TEST(LoginReplyTest, ShortOrEmptyRepliesAreErrorsThatStoreNothing) {
  struct Case {
    const char* reply;
    const char* status;
  };
  // A ten-line reply, as in the third case, still counts as incomplete, while the eleven-line
  // reply of EmptyIndexLineGivesElevenAndTheReplysLogin is accepted. An empty reply gets its own
  // message.
  const Case cases[] = {
      {"Ok\r\nana\r\nx\r\ny\r\n42", "Resposta incompleta do servidor!"},
      {"Ok", "Resposta incompleta do servidor!"},
      {"Ok\n1\n2\n3\n4\n5\n6\n7\n8\n9", "Resposta incompleta do servidor!"},
      {"", "Resposta vazia do servidor!"},
  };
  for (const Case& c : cases) {
    LoginServer server(c.reply);
    ClientWindows windows(server.capture.root());
    typeLogin("ana", "segredo");
    Form2->btLogClick();
    EXPECT_EQ(Form2->Sta->caption(), c.status) << c.reply;
    EXPECT_EQ(Form1->Login, "") << c.reply;
    EXPECT_EQ(Form1->Senha, "") << c.reply;
    EXPECT_EQ(Form1->Idx, "") << c.reply;
    EXPECT_FALSE(Form1->btAdv->isVisibleTo(Form1)) << c.reply;
    EXPECT_TRUE(windows.reports.empty()) << c.reply;
    // A rejected reply is never followed by a request for the adventure list.
    EXPECT_EQ(server.count("scpList.php"), 0);
  }
}

TEST(LoginReplyTest, EmptyIndexLineGivesElevenAndTheReplysLogin) {
  // Read line by line: the second line makes the stored login Ana rather than the typed ana, and
  // the fifth, empty here, gives Idx 11 and leaves edIdx blank. The ninth line gives AccountNo
  // N77.
  LoginServer server("Ok\nAna\nmail\n2020\n\n1\n0\n-\nN77\n0\n-");
  ClientWindows windows(server.capture.root());
  typeLogin("ana", "segredo");
  Form2->btLogClick();
  EXPECT_EQ(Form1->Login, "Ana");
  EXPECT_EQ(Form1->Senha, "segredo");
  EXPECT_EQ(Form1->Idx, "11");
  EXPECT_EQ(Form2->edIdx->content(), "");
  EXPECT_EQ(Form1->AccountNo, "N77");
  // Listed once by the server choice, once by the login itself.
  EXPECT_EQ(server.count("scpList.php?Login=Ana&Senha=segredo&Tip="), 2);
  // The list holds the x_y of LoginServer's default reply, shown as x y.
  EXPECT_EQ(Form2->Lbx1->itemList(), std::vector<std::string>{"x y"});
}

TEST(LoginReplyTest, OfflineShowsTheRequestsText) {
  LoginServer server("Ok");
  ClientWindows windows(server.capture.root());
  // Forced offline, no request is sent, and the status shows the request's own message.
  platform::setForcedOffline(true);
  typeLogin("ana", "segredo");
  Form2->btLogClick();
  EXPECT_EQ(Form2->Sta->caption(), "Sem conexão!!!");
  EXPECT_TRUE(server.capture.requests().empty());
}

TEST(LoginReplyTest, AFailedVersionQueryIsReportedAfterTheButtonsAreShown) {
  // The version script answers with status 500, and under Application::guard the failure becomes
  // one entry in windows.reports. By then Idx is stored from the fifth line and btAdv is shown,
  // but the page is still 11.
  LoginServer server("Ok\nana\n\n\n7\n\n\n\nN1\n\n\n", 500);
  ClientWindows windows(server.capture.root());
  typeLogin("ana", "segredo");
  platform::Application::guard([] { Form2->btLogClick(); });
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form1->Idx, "7");
  EXPECT_TRUE(Form1->btAdv->isVisibleTo(Form1));
  EXPECT_EQ(Form2->Abook->pageIndex(), 11);
}

// --- New account

TEST(NewAccountTest, ComplaintsComeBeforeAnyRequest) {
  struct Case {
    const char *login, *password, *email, *complaint;
  };
  // Checked in the order login, password, e-mail, with each complaint going to Sty.
  const Case cases[] = {
      {"", "pw", "a@b", "Defina um apelido para ser seu login!!!"},
      {"ana", "", "a@b", "Defina uma senha!!!"},
      {"ana", "pw", "", "Registre um e-mail válido!!!"},
  };
  CaptureServer capture;
  ClientWindows windows(capture.root());
  for (const Case& c : cases) {
    Form2->Edit14->setContent(c.login);
    Form2->Edit15->setContent(c.password);
    Form2->Edit16->setContent(c.email);
    Form2->btContaClick();
    EXPECT_EQ(Form2->Sty->caption(), c.complaint);
  }
  EXPECT_TRUE(capture.requests().empty());
}

TEST(NewAccountTest, RealServerCreatesTheAccountAndRefusesATakenLogin) {
  VornsrvProcess server;
  server.addAccount("bia", "x");
  ClientWindows windows(server.root());
  Form2->Edit14->setContent("carla");
  Form2->Edit15->setContent("segredo");
  Form2->Edit16->setContent("carla@exemplo.br");
  Form2->btContaClick();
  const std::string created = Form2->Sty->caption();
  EXPECT_NE(created.find("Conta criada"), std::string::npos) << created;
  // Not logged in; but the new account logs in.
  EXPECT_EQ(Form1->Login, "");
  typeLogin("carla", "segredo");
  Form2->btLogClick();
  EXPECT_EQ(Form1->Login, "carla");
  // Only the login changes, and the password and e-mail keep carla's values, so the refusal comes
  // from the login bia already being taken.
  Form2->Edit14->setContent("bia");
  Form2->btContaClick();
  EXPECT_EQ(Form2->Sty->caption(), "Este login já existe!");
  EXPECT_TRUE(windows.reports.empty());
}

TEST(NewAccountTest, AFailedRequestIsReportedAndKeepsTheStatus) {
  // The request to this address fails; under Application::guard it is reported once, and Sty keeps
  // the caption it had before.
  ClientWindows windows("http://127.0.0.1:9/");
  Form2->Sty->setCaption("Status...");
  Form2->Edit14->setContent("ana");
  Form2->Edit15->setContent("pw");
  Form2->Edit16->setContent("a@b");
  platform::Application::guard([] { Form2->btContaClick(); });
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form2->Sty->caption(), "Status...");
}

} // namespace
