// Page 10: the fixed IDx, the entries to the editor's pages, the map maker
// and the global variables' read, against the real server where the page
// talks to it, and against a canned reply for the models list.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/main/window_places.h"
#include "client/mapmaker/Unit6.h"
#include "client/tools/Unit2.h"
#include "server/store/store_tools.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

// The status that page entries needing an adventure show when no adventure is open.
constexpr const char* kNoAdventure = "Não está editando nenhuma aventura!";

// Credentials are set straight on Form1, skipping the login round-trip. Each request then carries
// them, as the models request target shows.
void signIn(const std::string& login, const std::string& password) {
  Form1->Login = login;
  Form1->Senha = password;
}

// Ana owns "Casa Velha"; Bia edits nothing of hers.
class ToolsPageTest : public ::testing::Test {
protected:
  // Both client roots point at the same server. The two account IDx values are kept for the IDx
  // tests, and fundo.png is the file the banners page lists.
  ToolsPageTest() : windows(server.root(), server.root()) {
    anaIdx = server.addAccount("ana", "segredo");
    biaIdx = server.addAccount("bia", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.putFile("abc", "fundo.png", "png");
    Form4->Cbx->setChecked(false);
    signIn("ana", "segredo");
  }
  void openAdventure() { ASSERT_TRUE(Form1->LoadAdventure("Casa Velha")); }
  // The server's store is read directly, to confirm what was actually saved rather than what the
  // client holds.
  std::string storedIdx(const std::string& login) { return server.store().account(login)->idx; }
  const vornsrv::DataLayout& layout() { return server.store().layout(); }

  VornsrvProcess server;
  ClientWindows windows;
  std::string anaIdx, biaIdx;
};

// --- The fixed IDx

TEST_F(ToolsPageTest, AStoredIdxIsTheOneTheRunSendsFromThenOn) {
  // The client starts with Ana's own IDx. A stored new one must then replace it in Form1, in the
  // store and in the lamp colour.
  Form1->Idx = anaIdx;
  Form2->edIdx->setContent("4321");
  Form2->Image17Click();
  EXPECT_EQ(Form2->Stw->caption(), "Ok");
  EXPECT_EQ(Form1->Idx, "4321");
  EXPECT_EQ(storedIdx("ana"), "4321");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);

  // Bia's IDx is refused: the status explains why, and neither the client nor the store changes.
  Form2->edIdx->setContent(biaIdx);
  Form2->Image17Click();
  EXPECT_EQ(Form2->Stw->caption(), "Este IDx já pertence a outra conta!");
  EXPECT_EQ(Form1->Idx, "4321");
  EXPECT_EQ(storedIdx("ana"), "4321");
  EXPECT_TRUE(windows.reports.empty());
}

// The store request can't complete against this address. guard turns the raised error into one
// report, so the caption stays untouched, Idx stays "7" and the lamp stays lime.
TEST(ToolsPageIdxTest, AFailedStoreIsReportedWithTheLampLit) {
  ClientWindows windows("http://127.0.0.1:9/");
  Form2->Stw->setCaption("Status...");
  Form1->Idx = "7";
  Form2->edIdx->setContent("55");
  platform::Application::guard(Form2->Image17->onClick);
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form2->Stw->caption(), "Status...");
  EXPECT_EQ(Form1->Idx, "7");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clLime);
}

TEST(ToolsPageIdxTest, ShowingTwiceMasksAgain) {
  ClientWindows windows;
  EXPECT_EQ(Form2->edIdx->echoMode(), QLineEdit::Password);
  // Each click toggles the IDx field between masked and plain.
  Form2->Image27Click();
  EXPECT_EQ(Form2->edIdx->echoMode(), QLineEdit::Normal);
  Form2->Image27Click();
  EXPECT_EQ(Form2->edIdx->echoMode(), QLineEdit::Password);
}

// --- Without an open adventure

TEST(ToolsPageNoAdventureTest, OnlyTheConverterAndThePreviewStillWork) {
  CaptureServer capture;
  ClientWindows windows(capture.root(), capture.root());
  signIn("ana", "segredo");
  Form4->hide();
  Form4->Pan1->setPageIndex(1);
  // The seven entries that need an open adventure. Each must refuse with the same status, without
  // requesting anything, showing or turning the editor, or hiding the tools window.
  void (TForm2::*const tested[])() = {
      &TForm2::Image16Click, &TForm2::Image22Click, &TForm2::Image21Click, &TForm2::Image11Click,
      &TForm2::Image25Click, &TForm2::Image28Click, &TForm2::Image29Click};
  for (auto click : tested) {
    Form2->Stw->setCaption("Status...");
    (Form2->*click)();
    EXPECT_EQ(Form2->Stw->caption(), kNoAdventure);
    EXPECT_TRUE(Form4->isHidden());
    EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
    EXPECT_TRUE(Form2->isVisible());
  }
  EXPECT_TRUE(capture.requests().empty());

  Form2->Stw->setCaption("Status...");
  // The converter and the preview need no adventure. The converter sets the editor to page 6 at
  // width 930, and the preview is placed where previewResetPlace puts it for the screen area and
  // its size.
  Form2->btCnvClick();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 6);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_EQ(Form4->width(), 930);
  Form2->Image19Click();
  EXPECT_EQ(Form3->pos(), previewResetPlace(platform::availableScreenArea(), Form3->size()));
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_EQ(Form2->Stw->caption(), "Status...");
}

// --- Entries that open the editor's pages

TEST_F(ToolsPageTest, EntriesTurnTheEditorToTheirPageInFront) {
  openAdventure();
  // The editor is widened and hidden first, so the test can see the entry bring it back to width
  // 930 and show it.
  Form4->setWidth(1185);
  Form4->hide();
  Form2->Image21Click();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 7);
  EXPECT_EQ(Form4->width(), 930);
  EXPECT_TRUE(Form4->isVisible());
  Form2->Image11Click();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 4);
  EXPECT_TRUE(windows.reports.empty());
}

// The converter's entry lists the account's old adventures, blanks shown.
TEST_F(ToolsPageTest, TheConverterEntryListsTheOldAdventures) {
  // The old adventure is stored under an underscored name and listed as "A Casa".
  server.store().putOldAdventure("A_Casa", server.store().account("ana")->id);
  Form2->btCnvClick();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 6);
  EXPECT_EQ(Form4->Lbx2->itemList(), Items{"A Casa"});
  EXPECT_TRUE(windows.reports.empty());
}

// The administrator panels come with account number 482 alone, and stay.
TEST_F(ToolsPageTest, TheWebPageShowsTheAdministratorPanelsToTheAdministratorOnly) {
  openAdventure();
  // "4820" only starts with 482, so the panels stay hidden: the number must match exactly.
  Form1->AccountNo = "4820";
  Form2->Image25Click();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 10);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_TRUE(Form4->Pan2->isHidden());
  EXPECT_TRUE(Form4->Pan3->isHidden());
  Form1->AccountNo = "482";
  Form2->Image25Click();
  EXPECT_FALSE(Form4->Pan2->isHidden());
  EXPECT_FALSE(Form4->Pan3->isHidden());
  // After 482 has shown the panels, another number does not hide them again.
  Form1->AccountNo = "50001";
  Form2->Image25Click();
  EXPECT_FALSE(Form4->Pan2->isHidden());
}

TEST_F(ToolsPageTest, TheMapMakerHidesTheOtherWindowsAndShowsTheMapSurface) {
  openAdventure();
  Form3->show();
  Form4->show();
  Form5->show();
  Form2->Image28Click();
  EXPECT_TRUE(Form2->isHidden());
  EXPECT_TRUE(Form3->isHidden());
  EXPECT_TRUE(Form4->isHidden());
  EXPECT_TRUE(Form5->isHidden());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_TRUE(Form1->Sb1->isVisibleTo(Form1));
  // The map surface takes a fixed size of 2200 by 1600.
  EXPECT_EQ(Form1->Mapa->size(), QSize(2200, 1600));
  // The navigation brings the tools window back.
  Form1->Image22Click();
  EXPECT_TRUE(Form2->isVisible());
}

// --- The models list, from a canned reply

TEST(ToolsPageModelsTest, EveryModelOfTheReplyAndNothingAfterARefusal) {
  // The responder captures the reply by reference, so each assignment below changes what the next
  // request gets.
  std::string reply = "Ok\r\nzeta\r\nalfa\r\nmeio";
  CaptureServer capture([&](const httplib::Request&, httplib::Response& res) {
    res.set_content(reply, "text/plain");
  });
  ClientWindows windows(capture.root(), capture.root());
  signIn("ana", "segredo");
  // Pfx is set by hand because the canned server has no adventure to load.
  Form1->Pfx = "abc";
  Form2->Image22Click();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 8);
  EXPECT_TRUE(Form4->isVisible());
  // The models page keeps its list sorted.
  EXPECT_EQ(Form4->Lbx4->itemList(), (Items{"alfa", "meio", "zeta"}));
  ASSERT_EQ(capture.requests().size(), 1u);
  EXPECT_EQ(capture.requests()[0].target, "/vornnc/fkolm/scpLsMds.php?Login=ana&Senha=segredo");
  // A reply whose first line is not exactly "Ok" empties the list: an error message, an empty
  // body, and "Ok" followed by a space.
  for (const char* refused : {"Login ou senha inválidos!\r\nzeta", "", "Ok "}) {
    reply = refused;
    Form2->Image22Click();
    EXPECT_EQ(Form4->Lbx4->itemList(), Items{}) << refused;
  }
  // With the machine forced offline, no reply arrives, and the list also ends up empty.
  platform::setForcedOffline(true);
  Form2->Image22Click();
  EXPECT_EQ(Form4->Lbx4->itemList(), Items{});
  EXPECT_TRUE(windows.reports.empty());
}

// --- The banner account

TEST_F(ToolsPageTest, WithoutABannerAccountThePageOffersOne) {
  openAdventure();
  Form2->Image16Click();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 5);
  EXPECT_TRUE(Form4->isVisible());
  // With no banner account, the page offers to create one, and the code fields and file list stay
  // empty.
  EXPECT_EQ(Form4->lbMkt->caption(), "Você não tem conta no PLOM banner. Deseja criar uma?");
  EXPECT_TRUE(Form4->lbMkt->isVisibleTo(Form4));
  EXPECT_TRUE(Form4->btMkt->isVisibleTo(Form4));
  EXPECT_EQ(Form4->MktLine1, "");
  EXPECT_EQ(Form4->Lbx1->itemList(), Items{});
}

TEST_F(ToolsPageTest, ABannerAccountFillsTheBannersPage) {
  // The banner account is opened in the server's store, so the page must show the code and
  // creation value the store made.
  const auto banner =
      vornsrv::openBannerAccount(layout(), server.store().account("ana")->id, anaIdx);
  openAdventure();
  Form2->Image16Click();
  EXPECT_EQ(Form4->MktLine1, banner.code);
  EXPECT_EQ(Form4->MktLine2, banner.created);
  EXPECT_TRUE(Form4->lbMkt->isHidden());
  EXPECT_TRUE(Form4->btMkt->isHidden());
  EXPECT_EQ(Form4->Lbx1->itemList(), Items{"fundo.png"});
  // The file list points at a banners folder under the adventure's prefix, next to the executable,
  // and that folder gets created.
  EXPECT_EQ(Form4->File3->directory(), windows.exeDir() + "abc/banners");
  EXPECT_TRUE(std::filesystem::is_directory(windows.exeDir() + "abc/banners"));
  EXPECT_TRUE(windows.reports.empty());
}

// --- The global variables' read

TEST_F(ToolsPageTest, TheVariablesFillTheMemosWithoutShowingTheEditor) {
  // The start set is stored with a leading "Ok" line, and Memo8 shows all three lines as stored.
  vornsrv::storeGlobalVariables(layout(), "abc", vornsrv::VariableSet::Start,
                                "Ok\r\nvidas=3\r\nouro=0\r\n");
  vornsrv::storeGlobalVariables(layout(), "abc", vornsrv::VariableSet::Current, "vidas=1");
  openAdventure();
  // The editor is hidden and widened first, so the test can see that the read changes only the
  // page index and the memos, not the editor's visibility or width.
  Form4->hide();
  Form4->setWidth(1185);
  Form2->Image29Click();
  EXPECT_EQ(Form4->Memo8->lines(), (Items{"Ok", "vidas=3", "ouro=0"}));
  EXPECT_EQ(Form4->Memo9->lines(), Items{"vidas=1"});
  EXPECT_EQ(Form4->Pan1->pageIndex(), 11);
  EXPECT_TRUE(Form4->isHidden());
  EXPECT_EQ(Form4->width(), 1185);
  // A successful read records the key of the adventure it was for.
  EXPECT_EQ(Form4->VariablesReadFor, Form1->readKeyOf("abc"));
  EXPECT_TRUE(windows.reports.empty());
}

// A refusal comes with an error status, so it arrives as the request's
// failure text, like an offline machine's: neither becomes the variables.
TEST_F(ToolsPageTest, AFailedReadLeavesBothMemosEmptyAndNotLoaded) {
  vornsrv::storeGlobalVariables(layout(), "abc", vornsrv::VariableSet::Start, "vidas=3");
  openAdventure();
  const struct {
    const char* login;
    bool offline;
    const char* shown;
  } cases[] = {{"bia", false, "Tente novamente!"}, {"ana", true, "Sem conexão!!!"}};
  // Each case first reads successfully as Ana, so the failed read that follows must clear both
  // memos and the recorded key, not just leave them empty.
  for (const auto& c : cases) {
    Form2->Image29Click();
    ASSERT_EQ(Form4->VariablesReadFor, Form1->readKeyOf("abc"));
    signIn(c.login, c.login == std::string("bia") ? "outra" : "segredo");
    platform::setForcedOffline(c.offline);
    Form2->Image29Click();
    EXPECT_EQ(Form4->Memo8->text(), "") << c.shown;
    EXPECT_EQ(Form4->Memo9->text(), "") << c.shown;
    EXPECT_EQ(Form2->Stw->caption(), c.shown);
    EXPECT_EQ(Form4->VariablesReadFor, std::nullopt);
    EXPECT_EQ(Form4->Pan1->pageIndex(), 11);
    // The offline flag and Ana's login are restored, so the next case starts from a working read.
    platform::setForcedOffline(false);
    signIn("ana", "segredo");
  }
}

} // namespace

namespace {

// The start values came, the current ones did not: neither set is kept.
TEST(ToolsPageVariablesTest, AFailedSecondReadEmptiesTheFirstMemoToo) {
  // Only the request carrying Cmd=1 gets values; any other request gets status 500.
  CaptureServer capture([](const httplib::Request& req, httplib::Response& res) {
    if (req.target.find("Cmd=1") != std::string::npos)
      res.set_content("vidas=3", "text/plain");
    else
      res.status = 500;
  });
  ClientWindows windows(capture.root(), capture.root());
  signIn("ana", "segredo");
  Form1->Pfx = "abc";
  Form2->Image29Click();
  // The start set is asked for first and the current set second, both with the login and the
  // prefix.
  ASSERT_EQ(capture.requests().size(), 2u);
  EXPECT_EQ(capture.requests()[0].target,
            "/vornnc/fkolm/scpGtVrs.php?Login=ana&Senha=segredo&Pfx=abc&Cmd=1");
  EXPECT_EQ(capture.requests()[1].target,
            "/vornnc/fkolm/scpGtVrs.php?Login=ana&Senha=segredo&Pfx=abc&Cmd=2");
  // The start values did arrive, yet Memo8 is empty too: the failed second read discards both
  // sets.
  EXPECT_EQ(Form4->Memo8->text(), "");
  EXPECT_EQ(Form4->Memo9->text(), "");
  EXPECT_EQ(Form2->Stw->caption(), "Tente novamente!");
  EXPECT_EQ(Form4->VariablesReadFor, std::nullopt);
}

} // namespace
