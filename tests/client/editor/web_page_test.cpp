// Page 10 against a server that answers as the test says: the exact
// request of a store, and the replies that must change nothing.
#include "client/core/web_page_reply.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace {

using test_support::CaptureServer;
using test_support::ClientWindows;
using Items = std::vector<std::string>;

constexpr const char* kPage =
    "Ok\r\n-\r\nana\r\n1\r\nCasa velha\r\nic.png\r\n\r\nadv\r\nnovo\r\nDescrição";

// Answers every request with the reply the test sets.
class PageServer {
public:
  PageServer()
      : mServer([this](const httplib::Request& req, httplib::Response& res) {
          std::lock_guard lock(mMutex);
          mParts.clear();
          for (const auto& [name, part] : req.files)
            mParts[name] = part.content;
          res.set_content(mReply, "text/plain");
        }) {}
  void setReply(const std::string& reply) {
    std::lock_guard lock(mMutex);
    mReply = reply;
  }
  std::string root() const { return mServer.root(); }
  std::vector<test_support::CapturedRequest> requests() const { return mServer.requests(); }
  // The fields of the last multipart body, by name.
  std::map<std::string, std::string> parts() {
    std::lock_guard lock(mMutex);
    return mParts;
  }

private:
  std::mutex mMutex;
  std::map<std::string, std::string> mParts;
  std::string mReply = "Ok";
  CaptureServer mServer;
};

Items shownFields() {
  return {Form4->Lb1->caption(), Form4->Lb2->caption(), Form4->Lb3->caption(),
          Form4->Lb4->caption(), Form4->Ed5->content(), Form4->Ed6->content(),
          Form4->Ed7->content(), Form4->Lb5->caption(), Form4->Lb6->caption(),
          Form4->Desc->text()};
}

class WebPageTest : public ::testing::Test {
protected:
  WebPageTest() : windows(server.root(), server.root()) {
    Form1->Login = "ana";
    Form1->Senha = "pw";
    server.setReply(kPage);
    Form4->LoadPage("cast");
  }
  std::string lastTarget() const { return server.requests().back().target; }

  PageServer server;
  ClientWindows windows;
};

// After the password exactly the six pairs, with the title's and status's
// blanks as "_" and a picture name's blanks as they are (escaped for the
// wire); the description goes in the one field "Texto".
TEST_F(WebPageTest, AnAuthorsStoreSendsTheSixPairsAndTheText) {
  Form4->Ed5->setContent("Casa da Colina");
  Form4->Lb6->setCaption("Em teste");
  Form4->Ed6->setContent("meu icone.png");
  Form4->Desc->setText("linha 1\nlinha 2");
  server.setReply("Gravado?");
  Form4->Image16Click();
  EXPECT_EQ(lastTarget(), "/vornnc/fkolm/scpPtPag.php?Login=ana&Senha=pw&Pfx=cast"
                          "&Tit=Casa_da_Colina&Stx=Em_teste&Icn=meu%20icone.png&Tip=adv&Qrc=");
  EXPECT_EQ(server.parts(),
            (std::map<std::string, std::string>{{"Texto", "linha 1\r\nlinha 2\r\n"}}));
  EXPECT_EQ(Form4->Sti->caption(), "Gravado?");
  Form4->Sti->onClick();
  EXPECT_EQ(Form4->Desc->text(), "Gravado?");
  // The variables page's status runs the same copy of this page's status.
  Form4->Desc->setText("");
  Form4->Stv->setCaption("Ok...");
  Form4->Stv->onClick();
  EXPECT_EQ(Form4->Desc->text(), "Gravado?");
}

TEST_F(WebPageTest, ShownPanelsAddTheAdministratorsPairs) {
  Form4->Pan2->show();
  Form4->Image10Click();
  Form4->Image17Click(Form4->Image15);
  Form4->Image16Click();
  EXPECT_EQ(lastTarget(), "/vornnc/fkolm/scpPtPag.php?Login=ana&Senha=pw&Pfx=cast"
                          "&Tit=Casa_velha&Stx=novo&Icn=ic.png&Tip=adv&Qrc="
                          "&Atv=%2A&Dta=cast&Atr=ana&Pri=2");
}

// A refusal, a reply cut before the status line and the failure texts leave
// every field; a key or click in an empty page list loads nothing.
TEST_F(WebPageTest, RepliesThatAreNoPageChangeNothing) {
  const Items loaded = shownFields();
  ASSERT_EQ(loaded[1], "cast");
  const struct {
    const char* reply;
    const char* status;
  } cases[] = {
      {"Você não pode editar esta aventura!", "Você não pode editar esta aventura!"},
      {"Ok\r\n*\r\neva\r\n2", kShortPageReply},
      {"Ok", kShortPageReply},
      {"", ""},
  };
  for (const auto& c : cases) {
    server.setReply(c.reply);
    Form4->LoadPage("outra");
    EXPECT_EQ(shownFields(), loaded) << c.reply;
    EXPECT_EQ(Form4->Sti->caption(), c.status) << c.reply;
  }
  const size_t sent = server.requests().size();
  Form4->Lbx9KeyPress();
  Form4->Lbx9Click();
  EXPECT_EQ(server.requests().size(), sent);
  EXPECT_TRUE(windows.reports.empty());
}

// The fields still show the page of "cast" after a failed load of "outra":
// they are not stored until a page is read again.
TEST_F(WebPageTest, NoStoreAfterAFailedLoad) {
  server.setReply("Sem conexão!!!");
  Form4->LoadPage("outra");
  const size_t sent = server.requests().size();
  Form4->Image16Click();
  EXPECT_EQ(server.requests().size(), sent);
  EXPECT_EQ(Form4->Sti->caption(), kPageNotRead);
  server.setReply(kPage);
  Form4->LoadPage("cast");
  server.setReply("Ok");
  Form4->Image16Click();
  EXPECT_EQ(server.requests().size(), sent + 2);
  EXPECT_EQ(Form4->Sti->caption(), "Ok");
}

// The fields were read under one server and login: after either changed
// they are not sent, as that account may not see this page there.
TEST_F(WebPageTest, NoStoreUnderAnotherAccountOrServer) {
  const std::string readServer = Form1->BaseUrl2;
  const std::string otherServer = server.root() + "segundo/vornnc/fkolm/";
  const struct {
    const char* name;
    const char* login;
    const std::string& base;
  } cases[] = {{"AnotherAccount", "bia", readServer}, {"AnotherServer", "ana", otherServer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Login = c.login;
    Form1->BaseUrl2 = c.base;
    const size_t sent = server.requests().size();
    Form4->Image16Click();
    EXPECT_EQ(server.requests().size(), sent);
    EXPECT_EQ(Form4->Sti->caption(), kPageNotRead);
  }
  Form1->Login = "ana";
  Form1->BaseUrl2 = readServer;
  Form4->Image16Click();
  EXPECT_EQ(lastTarget().rfind("/vornnc/fkolm/scpPtPag.php?Login=ana&", 0), 0u);
}

TEST_F(WebPageTest, AFailedListKeepsTheListAndAnOkOneReplacesIt) {
  server.setReply("Ok\r\n  zzz \r\nabc");
  Form4->ListPages();
  EXPECT_EQ(Form4->Lbx9->itemList(), (Items{"abc", "zzz"}));
  server.setReply("Só o administrador pode listar as páginas!");
  Form4->ListPages();
  EXPECT_EQ(Form4->Lbx9->itemList(), (Items{"abc", "zzz"}));
  EXPECT_EQ(Form4->Sti->caption(), "Só o administrador pode listar as páginas!");
  server.setReply(kPage);
  Form4->Lbx9->setItemIndex(1);
  Form4->Lbx9Click();
  EXPECT_EQ(lastTarget(), "/vornnc/fkolm/scpGtPag.php?Login=ana&Senha=pw&Pfx=zzz");
  EXPECT_EQ(Form4->Lb2->caption(), "zzz");
}

// Enter shows the named file of the page's folder, or the placeholder when
// it is not there or would lie outside the folder; other keys show nothing.
TEST_F(WebPageTest, EnterInAPictureNameShowsThePicture) {
  std::filesystem::create_directories(windows.exeDir() + "cast");
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  red.save(QString::fromStdString(windows.exeDir() + "cast/ic2.png"));
  red.save(QString::fromStdString(windows.exeDir() + "fora.png"));
  const QImage placeholder = Form4->Icc0->picture();
  Form4->Ed6->setContent("ic2.png");
  Form4->Ed6KeyPress('a');
  EXPECT_EQ(Form4->Icone->picture(), placeholder);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(Form4->Ed6, &enter);
  EXPECT_EQ(Form4->Icone->picture().pixelColor(0, 0), QColor(Qt::red));
  Form4->Ed6->setContent("nada.png");
  Form4->Ed6KeyPress('\r');
  EXPECT_EQ(Form4->Icone->picture(), placeholder);
  Form4->Ed7->setContent("../fora.png");
  Form4->Ed7KeyPress('\r');
  EXPECT_EQ(Form4->QRcode->picture(), placeholder);
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
