/*
 * Exercises the tools window's adventures page: listing the three kinds of adventure, opening one
 * and creating one. The first fixture runs against a real server process seeded with two accounts,
 * three adventures, an editor grant and two scripts of "abc", with "ana" signed in. The later
 * tests use a server that gives one fixed reply to every request and records the request targets,
 * so they can check exactly what the client sent and how it treats a refusal or an error.
 */
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/mapmaker/Unit6.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/widgets.h"

#include <QValidator>
#include <gtest/gtest.h>

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

namespace {

using test_support::indexOfItem;
using test_support::takesCharacters;

// Sets the login fields on Form1 directly instead of going through the login page; idx is the
// account index the server returned for that account.
void signIn(const std::string& idx) {
  Form1->Login = "ana";
  Form1->Senha = "segredo";
  Form1->Idx = idx;
}

// These buttons and labels only show once an adventure is open, so the open and nothing-selected
// tests check their visibility.
std::vector<QWidget*> adventureButtons() {
  return {Form1->btObj, Form1->lbObj, Form1->btLsp, Form1->lbLsp, Form1->btImg,
          Form1->lbImg, Form1->btSnd, Form1->lbSnd, Form1->btPrm, Form1->lbPrm};
}

// --- Against the real server

class AdventuresPageTest : public ::testing::Test {
protected:
  // server is declared before windows, so it is already constructed when its root is passed here.
  AdventuresPageTest() : windows(server.root(), server.root()) {
    signIn(server.addAccount("ana", "segredo"));
    server.addAccount("bia", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.addAdventure("bia1", "Floresta", "bia");
    server.addAdventure("mob", "Praia", "bia", true);
    server.addEditor("bia1", "ana");
    server.putScript("abc", "inicio", "// entrada\r\n  telpos= sala.png\r\n  fim\r\n");
    server.putScript("abc", "sala", "  fim\r\n");
    // Cbx is unticked so that opening an adventure shows the preview without sending it anywhere.
    Form4->Cbx->setChecked(false);
  }
  VornsrvProcess server;
  ClientWindows windows;
};

// The own list has only Casa Velha; Label26 adds Floresta, which bia owns and ana edits; Label29
// lists Praia alone; Label21 goes back to the own list.
TEST_F(AdventuresPageTest, TheThreeKindsWithBlanksForUnderscores) {
  Form2->ListAdventures("");
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Casa Velha"});
  Form2->Label26Click();
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa Velha", "Floresta"}));
  Form2->Label29Click();
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Praia"});
  Form2->Label21Click();
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Casa Velha"});
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(AdventuresPageTest, OpeningMakesTheAdventureCurrentAndLoadsItsStartScript) {
  Form2->ListAdventures("");
  Form2->Lbx1->setItemIndex(0);
  // The map maker, its surface and both pictures, together with Form5, are put up beforehand so
  // the test can see that opening takes each of them away.
  Form3->hide();
  Form5->show();
  Form6->show();
  Form1->Sb1->show();
  QImage map(4, 4, QImage::Format_RGB32);
  map.fill(Qt::blue);
  Form1->Mapa->setPicture(map);
  Form1->Fundo->setPicture(map);
  Form2->Lbx1DblClick();
  // The map maker and its surface make way for the adventure.
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form1->Sb1->isVisibleTo(Form1));
  EXPECT_TRUE(Form1->Mapa->picture().isNull());
  EXPECT_TRUE(Form1->Fundo->picture().isNull());
  EXPECT_TRUE(windows.reports.empty());
  EXPECT_EQ(Form1->Pfx, "abc");
  EXPECT_EQ(Form1->Scp, "inicio");
  EXPECT_EQ(Form1->AdvName, "Casa Velha");
  EXPECT_EQ(Form4->lbTit->caption(), "Casa Velha");
  EXPECT_EQ(Form2->Edit17->content(), "Casa Velha");
  // The script arrives with CRLF line ends; the editor holds LF ends without the final line break.
  EXPECT_EQ(Form4->Memo3->text(), "// entrada\n  telpos= sala.png\n  fim");
  EXPECT_EQ(Form4->TelPos->content(), "sala.png");
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  EXPECT_EQ(Form2->Abook->pageIndex(), 3);
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "sala"}));
  EXPECT_EQ(Form2->Lbx2->itemIndex(), indexOfItem(*Form2->Lbx2, "inicio"));
  EXPECT_TRUE(Form3->visible());
  EXPECT_TRUE(Form4->visible());
  EXPECT_FALSE(Form5->visible());
  for (QWidget* button : adventureButtons())
    EXPECT_TRUE(button->isVisibleTo(Form1));
  // Cbx unticked: the preview is shown but sent nowhere.
  EXPECT_EQ(Form3->Web->currentUrl(), "");
}

// The editor keeps the other adventure's text, and with no current script
// a save cannot store it over this adventure's scripts.
TEST_F(AdventuresPageTest, AStartScriptTheServerDoesNotSendLeavesNoCurrentScript) {
  // With the start script deleted, the server has nothing to send for "inicio", so the open leaves
  // Scp empty and the editor untouched.
  server.store().deleteScript("abc", "inicio");
  Form1->Pfx = "outra";
  Form1->Scp = "entrada";
  Form4->Memo3->setText("texto de outra aventura");
  Form2->ListAdventures("");
  Form2->Lbx1->setItemIndex(0);
  Form2->Lbx1DblClick();
  EXPECT_EQ(Form1->Pfx, "abc");
  EXPECT_EQ(Form1->Scp, "");
  EXPECT_EQ(Form2->Lbx2->itemList(), Items{"sala"});
  EXPECT_EQ(Form2->Lbx2->itemIndex(), -1);
  EXPECT_EQ(Form4->Memo3->text(), "texto de outra aventura");
  // The save with an empty Scp must store nothing under an empty name and must leave "sala" as it
  // was.
  Form4->btGrsClick();
  EXPECT_FALSE(server.store().script("abc", "").has_value());
  EXPECT_EQ(server.store().script("abc", "sala"), "  fim\r\n");
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(AdventuresPageTest, NothingSelectedOpensNothing) {
  Form2->ListAdventures("");
  Form2->Lbx1->setItemIndex(-1);
  Form2->Lbx1DblClick();
  EXPECT_EQ(Form1->Pfx, "");
  EXPECT_EQ(Form2->Lbx2->itemCount(), 0);
  EXPECT_FALSE(Form1->btLsp->isVisibleTo(Form1));
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(AdventuresPageTest, ANewAdventureIsListedWithTheOwnOnesAndNotOpened) {
  Form2->Label29Click();
  // Both the list kind shown and the page are moved away beforehand; a successful creation goes to
  // page 2 and lists the own adventures, which now include the new one.
  Form2->Abook->setPageIndex(5);
  Form2->Edit11->setContent("Minha casa");
  Form2->Edit12->setContent("mca");
  Form2->btAvnClick();
  EXPECT_EQ(Form2->Stn->caption(), "Ok");
  EXPECT_EQ(Form2->Abook->pageIndex(), 2);
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa Velha", "Minha casa"}));
  EXPECT_EQ(server.store().adventureByName("Minha_casa")->pfx, "mca");
  EXPECT_EQ(Form1->Pfx, "");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  // The server's own refusal is shown whole.
  Form2->btAvnClick();
  EXPECT_EQ(Form2->Stn->caption(), "Já existe uma aventura com este prefixo!");
}

// --- Against a server that answers what the case needs

struct OneReplyServer {
  // Every request gets the same text reply; the capture server keeps the requests so that targets
  // can pick out those that name one script.
  explicit OneReplyServer(std::string reply)
      : capture([reply](const httplib::Request&, httplib::Response& res) {
          res.set_content(reply, "text/plain");
        }) {}
  std::vector<std::string> targets(const std::string& script) const {
    std::vector<std::string> found;
    for (const auto& request : capture.requests())
      if (request.target.find(script) != std::string::npos)
        found.push_back(request.target);
    return found;
  }
  CaptureServer capture;
};

TEST(AdventureListErrorTest, AnErrorReplyGoesToTheHiddenExtrasPage) {
  // None of these replies is taken as a list: the stale item is removed and the raw reply is shown
  // in Memo1, on page 1 of the notebook.
  for (const char* reply : {"Login ou senha inválidos!", "", "Ok_not\nCasa"}) {
    SCOPED_TRACE(reply);
    OneReplyServer server(reply);
    ClientWindows windows(server.capture.root());
    Form2->Lbx1->add("antiga");
    Form2->ListAdventures("E");
    EXPECT_EQ(Form2->Lbx1->itemCount(), 0);
    EXPECT_EQ(Form2->Memo1->text(), reply);
    EXPECT_TRUE(Form2->Memo1->isVisibleTo(Form2->Abook->page(1)));
    EXPECT_TRUE(windows.reports.empty());
    // Nobody is signed in, so Login and Senha go empty, and the letter passed to ListAdventures
    // becomes Tip.
    EXPECT_EQ(server.targets("scpList.php"),
              Items{"/vornnc/fkolm/scpList.php?Login=&Senha=&Tip=E"});
  }
}

TEST(NewAdventureTest, ComplaintsSendNothing) {
  // The checks run before anything is sent: an empty name, an empty prefix, then a two-character
  // prefix, below the minimum of 3.
  const struct {
    const char* name;
    const char* prefix;
    const char* complaint;
  } cases[] = {
      {"", "abc", "Defina uma nome para a aventura!!!"},
      {"Casa", "", "Defina uma prefixo para a aventura!!!"},
      {"Casa", "ab", "Entre 3 e 6 caracteres para o prefixo!!!"},
  };
  OneReplyServer server("Ok");
  ClientWindows windows(server.capture.root());
  for (const auto& c : cases) {
    Form2->Edit11->setContent(c.name);
    Form2->Edit12->setContent(c.prefix);
    Form2->btAvnClick();
    EXPECT_EQ(Form2->Stn->caption(), c.complaint);
  }
  EXPECT_TRUE(server.capture.requests().empty());
}

TEST(NewAdventureTest, NameBlanksBecomeUnderscoresAndThePrefixGoesAsTyped) {
  OneReplyServer server("Prefixo em uso");
  ClientWindows windows(server.capture.root());
  // Signing in with idx "7" puts that value into the Idx parameter, right after Pfx.
  signIn("7");
  Form2->Edit11->setContent("Minha casa velha");
  Form2->Edit12->setContent("MiC");
  Form2->btAvnClick();
  EXPECT_EQ(server.targets("scpNwAdv.php"),
            Items{"/vornnc/fkolm/scpNwAdv.php?Login=ana&Senha=segredo&Pfx=MiC&Idx=7"
                  "&Nom=Minha_casa_velha"});
  // Even though the reply is not "Ok", the own list (Tip empty) is requested again, and the reply
  // is shown in Stn.
  EXPECT_EQ(server.targets("scpList.php"),
            Items{"/vornnc/fkolm/scpList.php?Login=ana&Senha=segredo&Tip="});
  EXPECT_EQ(Form2->Stn->caption(), "Prefixo em uso");
}

// The limits hold for typing: the edit's validator refuses a longer text.
TEST(NewAdventureTest, ThePrefixEditTakesSixCharactersAndTheScriptName32) {
  ClientWindows windows;
  EXPECT_TRUE(takesCharacters(*Form2->Edit12, 6));
  EXPECT_FALSE(takesCharacters(*Form2->Edit12, 7));
  EXPECT_TRUE(takesCharacters(*Form2->Edit3, 32));
  EXPECT_FALSE(takesCharacters(*Form2->Edit3, 33));
  // The name edit is not held to the prefix's limit: 200 characters still pass.
  EXPECT_TRUE(takesCharacters(*Form2->Edit11, 200));
}

TEST(OpenAdventureTest, TheNameGoesWithUnderscoresAndARefusalKeepsThePreviousAdventure) {
  OneReplyServer server("Aventura não encontrada!");
  ClientWindows windows(server.capture.root());
  Form4->Cbx->setChecked(false);
  Form1->Pfx = "old";
  Form1->Scp = "velho";
  Form1->AdvName = "Aventura velha";
  Form2->Edit17->setContent("Aventura velha");
  Form2->Lbx1->add("Casa Velha");
  Form2->Lbx1->setItemIndex(0);
  Form2->Lbx1DblClick();
  // The refusal from scpDados still leads to one qncGtScp request, for the previous adventure's
  // prefix and script; every name field and caption keeps its previous value.
  EXPECT_EQ(server.targets("scpDados.php"),
            Items{"/vornnc/fkolm/scpDados.php?Login=&Senha=&Adv=Casa_Velha"});
  EXPECT_EQ(server.targets("qncGtScp.php"),
            Items{"/vornnc/fkolm/qncGtScp.php?Login=&Senha=&Pfx=old&Scp=velho"});
  EXPECT_EQ(Form1->Pfx, "old");
  EXPECT_EQ(Form1->Scp, "velho");
  EXPECT_EQ(Form1->AdvName, "Aventura velha");
  EXPECT_EQ(Form2->Edit17->content(), "Aventura velha");
  EXPECT_EQ(Form4->lbTit->caption(), "Aventura velha");
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
