// Page 10 against the real server: what a load shows, what a store leaves
// on the server, and what the administrator's panels add.
#include "client/core/web_page_reply.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "tests/client/client_fixture.h"
#include "tests/support/reply_texts.h"
#include "tests/support/vornsrv_process.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

using test_support::kNotEditor;

void logInAs(const std::string& login, const std::string& password) {
  Form1->Login = login;
  Form1->Senha = password;
}

void showAdminPanels() {
  Form4->ListPages();
  Form4->Pan2->show();
  Form4->Pan3->show();
}

void pick(platform::ListBox* list, const std::string& item) {
  const Items items = list->itemList();
  const auto at = std::find(items.begin(), items.end(), item);
  ASSERT_NE(at, items.end()) << item;
  list->setItemIndex(int(at - items.begin()));
}

// Ana owns "cast", whose folder with its icon is on this machine; Eva owns
// "outra"; "chefe" is the administrator.
class WebPageServerTest : public ::testing::Test {
protected:
  WebPageServerTest() : windows(server.root(), server.root()) {
    server.addAccount("ana", "pw1");
    server.addAccount("eva", "pw3");
    server.store().addAccount("chefe", "pw4", "", "482");
    server.addAdventure("cast", "Minha_aventura", "ana");
    server.addAdventure("outra", "Da_Eva", "eva");
    std::filesystem::create_directories(windows.exeDir() + "cast");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(QString::fromStdString(windows.exeDir() + "cast/ic.png"));
  }

  vornsrv::WebPage storedPage(const std::string& pfx) {
    const auto page = server.store().webPage(pfx);
    return page ? *page : vornsrv::WebPage{};
  }

  VornsrvProcess server;
  ClientWindows windows;
};

TEST_F(WebPageServerTest, LoadingFillsTheFieldsAndThePictures) {
  server.store().putWebPage("cast", {"*", "Ana", "3", "Casa velha", "ic.png", "qr.png", "pec",
                                     "Em teste", "Primeira\nSegunda"});
  logInAs("ana", "pw1");
  Form4->LoadPage("cast");
  EXPECT_EQ(
      (Items{Form4->Lb1->caption(), Form4->Lb2->caption(), Form4->Lb3->caption(),
             Form4->Lb4->caption(), Form4->Ed5->content(), Form4->Ed6->content(),
             Form4->Ed7->content(), Form4->Lb5->caption(), Form4->Lb6->caption(),
             Form4->Sti->caption()}),
      (Items{"sim", "cast", "Ana", "3", "Casa velha", "ic.png", "qr.png", "pec", "Em teste", ""}));
  EXPECT_EQ(Form4->Desc->lines(), (Items{"Primeira", "Segunda"}));
  EXPECT_EQ(Form4->Icone->picture().pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(Form4->QRcode->picture(), Form4->Icc0->picture());
  EXPECT_TRUE(windows.reports.empty());
}

// The title and status go with "_" for their blanks and come back with
// blanks; the description is kept line by line; the author's store keeps
// the activation and order the page had.
TEST_F(WebPageServerTest, StoringSendsTheFieldsAndTheDescription) {
  logInAs("ana", "pw1");
  Form4->LoadPage("cast");
  ASSERT_EQ(Form4->Lb2->caption(), "cast") << Form4->Sti->caption();
  Form4->Ed5->setContent("Casa da Colina");
  Form4->Lb6->setCaption("Em teste agora");
  Form4->Ed6->setContent("meu icone.png");
  Form4->Label249->onClick();
  Form4->Desc->setText("Uma aventura\n\nno alto da colina");
  Form4->Image10Click();
  Form4->Image16Click();
  EXPECT_EQ(Form4->Sti->caption(), "Ok");
  const vornsrv::WebPage page = storedPage("cast");
  EXPECT_EQ((Items{page.active, page.order, page.title, page.icon, page.type, page.status,
                   page.description}),
            (Items{"-", "0", "Casa da Colina", "meu icone.png", "jog", "Em teste agora",
                   "Uma aventura\n\nno alto da colina"}));
  Form4->Ed5->setContent("mudado");
  Form4->LoadPage("cast");
  EXPECT_EQ(Form4->Ed5->content(), "Casa da Colina");
  EXPECT_EQ(Form4->Desc->lines(), (Items{"Uma aventura", "", "no alto da colina"}));
}

TEST_F(WebPageServerTest, TheAdministratorPicksActivatesAndOrdersAnyPage) {
  logInAs("chefe", "pw4");
  Form4->LoadPage("cast");
  showAdminPanels();
  EXPECT_EQ(Form4->Lbx9->itemList(), (Items{"cast", "outra"}));
  pick(Form4->Lbx9, "outra");
  Form4->Lbx9Click();
  ASSERT_EQ(Form4->Lb2->caption(), "outra");
  EXPECT_EQ(Form4->Lb3->caption(), "eva");
  Form4->Image10Click();
  Form4->Image17Click(Form4->Image15);
  Form4->Image17Click(Form4->Image15);
  Form4->Image17Click(Form4->Image17);
  Form4->Image17Click(Form4->Image15);
  EXPECT_EQ(Form4->Lb4->caption(), "2");
  Form4->Image16Click();
  EXPECT_EQ(Form4->Sti->caption(), "Ok");
  const vornsrv::WebPage page = storedPage("outra");
  EXPECT_EQ((Items{page.active, page.author, page.order}), (Items{"*", "eva", "2"}));
}

// The panels stay shown after the administrator's session, so a later
// author's store still carries the administrator's pairs: the server
// refuses it and keeps the page. The page the administrator loaded is not
// even sent under the author's login: it was not read for her.
TEST_F(WebPageServerTest, AStoreForAnotherAccountIsRefused) {
  logInAs("chefe", "pw4");
  showAdminPanels();
  Form4->LoadPage("outra");
  Form4->Image10Click();
  logInAs("ana", "pw1");
  Form4->Image16Click();
  EXPECT_EQ(Form4->Sti->caption(), kPageNotRead);
  Form4->LoadPage("cast");
  Form4->Image10Click();
  Form4->Image16Click();
  EXPECT_EQ(Form4->Sti->caption(), "Só o administrador pode ativar ou ordenar as páginas!");
  EXPECT_FALSE(server.store().webPage("outra"));
  EXPECT_FALSE(server.store().webPage("cast"));
  // Nor may Ana read Eva's page: the fields keep Ana's own page.
  Form4->LoadPage("outra");
  EXPECT_EQ(Form4->Sti->caption(), kNotEditor);
  EXPECT_EQ(Form4->Lb2->caption(), "cast");
  Form4->ListPages();
  EXPECT_EQ(Form4->Sti->caption(), "Só o administrador pode listar as páginas!");
  EXPECT_EQ(Form4->Lbx9->itemList(), (Items{"cast", "outra"}));
}

} // namespace
