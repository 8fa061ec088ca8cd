// The editor's players, banners and global variables pages against the
// real server, opened from the tools page as the author opens them.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "server/store/plays.h"
#include "server/store/store_tools.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vornsrv_process.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;
using vornsrv::VariableSet;

// The exact caption the variables page shows when it refuses a store because the values were not
// read for the adventure, account and server now in use; four tests compare it.
constexpr const char* kNotRead = "Variáveis globais não lidas!!! Nada foi gravado.";

// Only sets the credentials that later requests carry; nothing is sent, so a test can switch
// account or password mid-way without logging in again.
void signIn(const std::string& login, const std::string& password) {
  Form1->Login = login;
  Form1->Senha = password;
}

// Lists only the folder's direct entries, sorted because directory iteration order is unspecified;
// directory_iterator throws if the folder does not exist.
Items folderEntries(const std::string& folder) {
  Items names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Sorting lets two snapshots of the same folder compare equal.
  std::sort(names.begin(), names.end());
  return names;
}

// Ana owns "Casa Velha" and lets Bia edit it.
class EditorToolPagesTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so the server exists before the windows take its root;
  // anaIdx is kept because the banner account is named "PB" plus this index. Two adventures owned
  // by Ana let a test switch away from "abc", and only "abc" has Bia as editor.
  EditorToolPagesTest() : windows(server.root(), server.root()) {
    anaIdx = server.addAccount("ana", "segredo");
    server.addAccount("bia", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.addAdventure("xyz", "Outra_Casa", "ana");
    server.addEditor("abc", "bia");
    server.putFile("abc", "fundo.png", "png");
    server.putFile("abc", "porta.mp3", "mp3");
    Form4->Cbx->setChecked(false);
    signIn("ana", "segredo");
  }
  // Being an ASSERT inside a helper, a failure here ends only this function, not the calling test.
  void open(const std::string& name) { ASSERT_TRUE(Form1->LoadAdventure(name)); }
  const vornsrv::DataLayout& layout() { return server.store().layout(); }
  // Reads straight from the server's store, bypassing the client, so a refused store is seen as
  // the unchanged value.
  std::string stored(VariableSet set, const std::string& pfx = "abc") {
    return vornsrv::globalVariables(layout(), pfx, set);
  }

  // Declared before windows so the constructor can pass its root.
  VornsrvProcess server;
  ClientWindows windows;
  std::string anaIdx;
};

// --- Players

TEST_F(EditorToolPagesTest, ThePlayersGridHoldsARowForEachPlayer) {
  // Rows are recorded on the server before the adventure opens, so the grid loads both.
  vornsrv::recordPlay(
      layout(), "abc",
      {"2001", "2026-12-01 10:00", "2026-12-01 10:30", "4", "sala", "10.0.0.7", "cozinha"});
  vornsrv::recordPlay(
      layout(), "abc",
      {"2002", "2026-12-02 09:00", "2026-12-02 09:05", "1", "inicio", "10.0.0.8", "inicio"});
  open("Casa Velha");
  Form2->Image11Click();
  ASSERT_EQ(Form4->Cad->rowCount2(), 2);
  // The grid moves the first recorded field to the last column: "2001" comes out at column 6 and
  // the other six fields shift left by one.
  const Items first = {"2026-12-01 10:00", "2026-12-01 10:30", "4",   "sala",
                       "10.0.0.7",         "cozinha",          "2001"};
  for (int col = 0; col < 7; ++col)
    EXPECT_EQ(Form4->Cad->cell(col, 0), first[col]) << col;
  EXPECT_EQ(Form4->Cad->cell(6, 1), "2002");
  EXPECT_EQ(Form4->Cad->columnCount(), 7);
}

// --- Banners

TEST_F(EditorToolPagesTest, CreatingTheBannerAccountShowsTheBannersPage) {
  open("Casa Velha");
  Form2->Image16Click();
  ASSERT_TRUE(Form4->btMkt->isVisibleTo(Form4));
  Form4->btMktClick();
  // The account name is "PB" plus Ana's index; the second line is a ten-character date.
  EXPECT_EQ(Form4->MktLine1, "PB" + anaIdx);
  EXPECT_EQ(Form4->MktLine2.size(), 10u); // YYYY-MM-DD
  EXPECT_TRUE(Form4->lbMkt->isHidden());
  EXPECT_TRUE(Form4->btMkt->isHidden());
  // Of the two files put under "abc", only fundo.png passes the banner mask; porta.mp3 is left
  // out.
  EXPECT_EQ(Form4->Lbx1->itemList(), Items{"fundo.png"});
  EXPECT_EQ(Form4->File3->directory(), windows.exeDir() + "abc/banners");
  EXPECT_TRUE(vornsrv::bannerAccount(layout(), server.store().account("ana")->id));
  // From now on the tools page finds the account.
  Form4->MktLine1.clear();
  // With MktLine1 cleared, refilling it proves the tools page now looks the account up on the
  // server.
  Form2->Image16Click();
  EXPECT_EQ(Form4->MktLine1, "PB" + anaIdx);
  EXPECT_TRUE(Form4->lbMkt->isHidden());
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(EditorToolPagesTest, AFailedCreationShowsTheServersFirstLine) {
  open("Casa Velha");
  Form2->Image16Click();
  // The wrong password is set after opening, so only the creation request is refused.
  signIn("ana", "errada");
  Form4->btMktClick();
  EXPECT_EQ(Form4->lbMkt->caption(), "Login ou senha inválidos!");
  EXPECT_TRUE(Form4->lbMkt->isVisibleTo(Form4));
  EXPECT_TRUE(Form4->btMkt->isVisibleTo(Form4));
  EXPECT_EQ(Form4->MktLine1, "");
  EXPECT_EQ(Form4->Lbx1->itemList(), Items{});
}

// The mask takes .png and any name ending in gif or jpg, dot or not.
TEST_F(EditorToolPagesTest, TheBannerFolderIsMadeOnceAndListedByItsMask) {
  open("Casa Velha");
  Form4->PrepareBannerFolder();
  const std::string folder = windows.exeDir() + "abc/banners";
  ASSERT_TRUE(fs::is_directory(folder));
  // Eight files: five match the mask and f.bmp, g.jpeg and h.pngx do not.
  for (const char* name : {"a.png", "b.gif", "cgif", "d.jpg", "ejpg", "f.bmp", "g.jpeg", "h.pngx"})
    test_support::writeFile(folder + "/" + name, "x");
  const Items listed = {"a.png", "b.gif", "cgif", "d.jpg", "ejpg"};
  Form4->PrepareBannerFolder();
  EXPECT_EQ(Form4->File3->itemList(), listed);
  // Snapshot of the parent, so a third call can be shown to make no second folder.
  const Items before = folderEntries(windows.exeDir() + "abc");
  Form4->PrepareBannerFolder();
  EXPECT_EQ(Form4->File3->itemList(), listed);
  EXPECT_EQ(folderEntries(windows.exeDir() + "abc"), before);
  // All eight written files are still there; the mask only filters the listing.
  EXPECT_EQ(folderEntries(folder).size(), 8u);
}

TEST_F(EditorToolPagesTest, AFolderThatCannotBeMadeIsReported) {
  open("Casa Velha");
  Form4->PrepareBannerFolder();
  // A prefix containing a slash makes the folder impossible to create; guard catches the exception
  // and files one report, and File3 keeps its earlier directory.
  Form1->Pfx = "sem/pasta";
  platform::Application::guard([] { Form4->PrepareBannerFolder(); });
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form4->File3->directory(), windows.exeDir() + "abc/banners");
}

// --- Global variables

TEST_F(EditorToolPagesTest, TheVariablesAreStoredAndRestarted) {
  // Start and Current hold different values, so each set's fate can be checked apart.
  vornsrv::storeGlobalVariables(layout(), "abc", VariableSet::Start, "vidas=3");
  vornsrv::storeGlobalVariables(layout(), "abc", VariableSet::Current, "vidas=1");
  open("Casa Velha");
  Form2->Image29Click();
  Form4->Memo8->setText("vidas=5\nouro=10");
  // The store writes Memo8's text as the Start set; the lamp returns to maroon once the store
  // ends.
  Form4->Image21Click();
  EXPECT_EQ(Form4->Stv->caption(), "Ok...");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_EQ(stored(VariableSet::Start), "vidas=5\nouro=10");
  EXPECT_EQ(stored(VariableSet::Current), "vidas=1");

  // Restarting copies and sends nothing; the next store sends the start
  // values twice.
  Form4->Image20Click();
  EXPECT_EQ(Form4->Stv->caption(), "Dados copiados!");
  EXPECT_EQ(Form4->Memo9->text(), "vidas=5\nouro=10");
  EXPECT_EQ(stored(VariableSet::Current), "vidas=1");
  // After the restart Memo9 holds the start values, so this store writes them into Current as
  // well.
  Form4->Image21Click();
  EXPECT_EQ(stored(VariableSet::Current), "vidas=5\nouro=10");

  // An empty text is sent too.
  Form4->Memo9->setText("");
  // An empty Current text is still posted and clears the stored value, while Start keeps its
  // values.
  Form4->Image21Click();
  EXPECT_EQ(Form4->Stv->caption(), "Ok...");
  EXPECT_EQ(stored(VariableSet::Current), "");
  EXPECT_EQ(stored(VariableSet::Start), "vidas=5\nouro=10");
  EXPECT_TRUE(windows.reports.empty());
}

// Nothing read whole for the adventure open now: nothing is sent.
TEST_F(EditorToolPagesTest, TheStoreIsRefusedUnlessTheOpenAdventuresVariablesWereRead) {
  vornsrv::storeGlobalVariables(layout(), "abc", VariableSet::Start, "vidas=3");
  vornsrv::storeGlobalVariables(layout(), "xyz", VariableSet::Start, "outra=1");
  open("Casa Velha");
  Form4->Memo8->setText("nada lido");
  // Nothing has been read yet, so this is refused.
  Form4->Image21Click();
  EXPECT_EQ(Form4->Stv->caption(), kNotRead);

  Form2->Image29Click();
  ASSERT_EQ(Form4->Memo8->text(), "vidas=3");
  // The read belongs to "abc"; after opening another adventure the store is refused and xyz keeps
  // its value.
  open("Outra Casa");
  Form4->Image21Click();
  EXPECT_EQ(Form4->Stv->caption(), kNotRead);
  EXPECT_EQ(stored(VariableSet::Start, "xyz"), "outra=1");

  open("Casa Velha");
  // A read made with a wrong password leaves Memo8 empty and does not count, so restoring the
  // password does not allow the store.
  signIn("ana", "errada");
  Form2->Image29Click();
  ASSERT_EQ(Form4->Memo8->text(), "");
  signIn("ana", "segredo");
  Form4->Image21Click();
  EXPECT_EQ(Form4->Stv->caption(), kNotRead);
  EXPECT_EQ(stored(VariableSet::Start), "vidas=3");
  EXPECT_EQ(stored(VariableSet::Current), "");
}

// What was read under one account and server goes back under them only:
// not even for Bia, whom the server lets store this adventure's values.
TEST_F(EditorToolPagesTest, TheStoreIsRefusedUnderAnotherAccountOrServer) {
  vornsrv::storeGlobalVariables(layout(), "abc", VariableSet::Start, "vidas=3");
  const std::string readServer = Form1->BaseUrl2;
  const std::string otherServer = server.root() + "segundo/vornnc/fkolm/";
  // The base member is a reference; both strings it binds to outlive the array.
  const struct {
    const char* name;
    const char* login;
    const char* password;
    const std::string& base;
  } cases[] = {{"AnotherAccount", "bia", "outra", readServer},
               {"AnotherServer", "ana", "segredo", otherServer}};
  open("Casa Velha");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signIn("ana", "segredo");
    // Each case first reads under Ana and the read server, so the refusal comes only from the
    // switch made afterwards.
    Form1->BaseUrl2 = readServer;
    Form2->Image29Click();
    ASSERT_EQ(Form4->Memo8->text(), "vidas=3");
    Form4->Memo8->setText("vidas=9");
    signIn(c.login, c.password);
    Form1->BaseUrl2 = c.base;
    // Run under guard so any exception becomes a report; the final check proves none occurred.
    platform::Application::guard([] { Form4->Image21Click(); });
    EXPECT_EQ(Form4->Stv->caption(), kNotRead);
    EXPECT_EQ(stored(VariableSet::Start), "vidas=3");
  }
  EXPECT_TRUE(windows.reports.empty());
}

// The first refusal is named and the current values are not sent after it.
TEST_F(EditorToolPagesTest, ARefusedStoreIsShownWithItsSet) {
  vornsrv::storeGlobalVariables(layout(), "abc", VariableSet::Current, "vidas=1");
  signIn("bia", "outra");
  open("Casa Velha");
  Form2->Image29Click();
  // After a successful read the page holds the read key of "abc".
  ASSERT_EQ(Form4->VariablesReadFor, Form1->readKeyOf("abc"));
  // Bia loses her right after the read, so the client-side check passes and the server refuses.
  server.store().removeEditor("abc", server.store().account("bia")->id);
  Form4->Memo8->setText("vidas=9");
  Form4->Memo9->setText("vidas=9");
  Form4->Image21Click();
  EXPECT_EQ(Form4->Stv->caption(),
            "Valores para inicialização do jogo: Você não pode editar esta aventura!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_EQ(stored(VariableSet::Start), "");
  EXPECT_EQ(stored(VariableSet::Current), "vidas=1");
}

TEST_F(EditorToolPagesTest, AFailedPostIsReportedWithTheLampLit) {
  open("Casa Velha");
  Form2->Image29Click();
  // As though the server stopped answering after the read: the read counts
  // for the address the store goes to, where nothing answers.
  Form1->BaseUrl2 = "http://127.0.0.1:9/vornnc/fkolm/";
  // The read key is set to match the new address so the client lets the post go out.
  Form4->VariablesReadFor = Form1->readKey();
  // The failure ends the store early: the caption stays at its in-progress text and the lamp stays
  // lime.
  platform::Application::guard([] { Form4->Image21Click(); });
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form4->Stv->caption(), "Atualizando...");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clLime);
}

// --- Button faces

void mouse(QWidget* target, QEvent::Type type, Qt::MouseButtons held) {
  // Press and release land at the same local point, with its global position mapped from the
  // widget; sendEvent delivers them at once.
  const QPointF at(2, 2);
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The banner page's two buttons change face and do nothing else.
TEST(EditorToolButtonsTest, FacesChangeOnPressAndRelease) {
  // A capture server stands behind the client, so any request a button sent would show in
  // requests().
  test_support::CaptureServer capture;
  ClientWindows windows(capture.root(), capture.root());
  signIn("ana", "segredo");
  Form1->Pfx = "abc";
  const struct {
    platform::Image* button;
    platform::Image *down, *up;
  } cases[] = {
      {Form4->Image13, Form1->btDw3, Form1->btUp3}, {Form4->Image4, Form1->btDw3, Form1->btUp3},
      {Form4->btMkt, Form1->btDw3, Form1->btUp3},   {Form4->Image20, Form1->btDw3, Form1->btUp3},
      {Form4->Image21, Form1->btDw2, Form1->btUp2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.button->picture(), c.up->picture());
    EXPECT_EQ(c.button->size(), c.up->size());
    mouse(c.button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(c.button->picture(), c.down->picture());
    // Clearing onClick before the release keeps the button's work from running; Image13 and Image4
    // keep their handlers.
    if (c.button != Form4->Image13 && c.button != Form4->Image4)
      c.button->onClick = nullptr; // the face alone, not the button's work
    mouse(c.button, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(c.button->picture(), c.up->picture());
  }
  // No button sent a request and the status caption kept its starting text.
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_EQ(Form4->Stv->caption(), "Status...");
}

} // namespace
