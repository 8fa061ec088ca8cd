/*
 * Two vornsrv processes hold the same account, each with a different adventure, and the tests
 * check what the tools window's server choice does to the client's addresses, lists and windows.
 * The fixture signs in through the tools window on the main server. Rb1Click moves the
 * adventure-script and web addresses to the second server. It keeps the account and site
 * addresses, lists the second server's adventures and closes whatever was open for the current
 * adventure. SelectServer(0) followed by Rb2Click restores the main server.
 */
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/mapmaker/Unit6.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"

#include <gtest/gtest.h>

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

namespace {

// The buttons and labels shown while an adventure is open; the tests show them all and then expect
// a server switch to hide every one.
std::vector<QWidget*> adventureButtons() {
  return {Form1->btLsp, Form1->lbLsp, Form1->btObj, Form1->lbObj, Form1->btImg,
          Form1->lbImg, Form1->btSnd, Form1->lbSnd, Form1->btPrm, Form1->lbPrm};
}

// The same account on both servers, each with an adventure of its own.
class ServerChoiceTest : public ::testing::Test {
protected:
  // The login click comes last, after both servers hold the account and adventures, because the
  // first test expects it to have already listed the main server's adventure.
  ServerChoiceTest() : windows(mainServer.root(), secondServer.root()) {
    mainServer.addAccount("ana", "segredo");
    mainServer.addAdventure("abc", "Casa_Velha", "ana");
    secondServer.addAccount("ana", "segredo");
    secondServer.addAdventure("xyz", "Outra", "ana");
    Form2->XLog->setContent("ana");
    Form2->XSen->setContent("segredo");
    Form2->btLogClick();
  }
  // As if an adventure were open and being edited.
  void openEverything() {
    // Pfx and Scp are set by hand instead of loading an adventure, so the tests can check that a
    // switch empties them.
    Form1->Pfx = "abc";
    Form1->Scp = "inicio";
    for (platform::Form* window :
         std::initializer_list<platform::Form*>{Form3, Form4, Form5, Form6})
      window->show();
    for (QWidget* button : adventureButtons())
      button->show();
  }
  VornsrvProcess mainServer;
  VornsrvProcess secondServer;
  ClientWindows windows;
};

TEST_F(ServerChoiceTest, SecondServerMovesTheAdventureScriptsAndClosesTheAdventure) {
  // The account and site addresses are kept from before the switch, to show that Rb1Click leaves
  // them alone.
  const std::string account = Form1->BaseUrl;
  const std::string site = Form1->SiteUrl;
  ASSERT_EQ(Form1->Login, "ana");
  ASSERT_EQ(Form2->Lbx1->itemList(), Items{"Casa Velha"});
  openEverything();
  Form2->Rb1Click();
  // Only the script address and the web address take the second server's root, with these fixed
  // suffixes.
  EXPECT_EQ(Form1->BaseUrl2, secondServer.root() + "vornnc/fkolm/");
  EXPECT_EQ(Form1->WebUrl, secondServer.root() + "html/brenvo/");
  EXPECT_EQ(Form1->BaseUrl, account);
  EXPECT_EQ(Form1->SiteUrl, site);
  EXPECT_EQ(Form2->Lbt->caption(), "Transfere a aventura atual para Locaweb");
  // The tag is 0 after Rb1Click and 1 after Rb2Click, in step with the host the caption names.
  EXPECT_EQ(Form2->btTrj->tag, 0);
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Outra"});
  for (platform::Form* window : std::initializer_list<platform::Form*>{Form3, Form4, Form5, Form6})
    EXPECT_FALSE(window->isVisible());
  for (QWidget* button : adventureButtons())
    EXPECT_FALSE(button->isVisibleTo(Form1));
  EXPECT_TRUE(Form1->btAdv->isVisibleTo(Form1));
  EXPECT_TRUE(Form1->lbAdv->isVisibleTo(Form1));
  EXPECT_EQ(Form1->Pfx, "");
  EXPECT_EQ(Form1->Scp, "");
  EXPECT_FALSE(Form2->Panel1->isHidden());
}

TEST_F(ServerChoiceTest, MainServerComesBack) {
  // SelectServer(0) first, so that Rb2Click is a change back to the main server.
  Form2->SelectServer(0);
  openEverything();
  Form2->Rb2Click();
  // Back on the main server, the script address is the account address again.
  EXPECT_EQ(Form1->BaseUrl2, Form1->BaseUrl);
  EXPECT_EQ(Form1->WebUrl, mainServer.root() + "html/brenvo/");
  EXPECT_EQ(Form2->Lbt->caption(), "Transfere a aventura atual para GoDaddy");
  EXPECT_EQ(Form2->btTrj->tag, 1);
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Casa Velha"});
  EXPECT_EQ(Form1->Pfx, "");
  EXPECT_FALSE(Form4->isVisible());
}

// Neither control changes the script address or the adventure list.
TEST_F(ServerChoiceTest, TheTransferButtonAndCheckBoxDoNothing) {
  const std::string base2 = Form1->BaseUrl2;
  Form2->btTrjClick();
  Form2->Cb1->click();
  EXPECT_EQ(Form1->BaseUrl2, base2);
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Casa Velha"});
  // The panel lies over the transfer controls.
  Form2->Abook->setPageIndex(10);
  const QPoint inside = Form2->btTrj->geometry().center();
  // The widget found at the transfer button's centre is Panel1, so the panel is the control a
  // click there reaches.
  EXPECT_EQ(Form2->Abook->page(10)->childAt(inside), Form2->Panel1);
}

} // namespace
