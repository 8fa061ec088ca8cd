/*
 * Checks what Form1's navigation buttons do to the tools window Form2, the editor Form4 and Form3:
 * which Abook page they turn to, which windows they show, and which list scripts they request with
 * and without an adventure prefix. ListServer answers every request with one picture, one sound
 * and one plain name, so each list a button fills ends non-empty, and it reports the requested
 * script names in order. NavigationTest hides the three windows and parks Abook on page 11, which
 * no tested button targets, so a shown window or a page change can only come from the click.
 */
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/wait.h"

#include <filesystem>
#include <gtest/gtest.h>

using test_support::CaptureServer;
using test_support::ClientWindows;

namespace {

// Every list request gets one item of each kind, so a filled list shows.
struct ListServer {
  ListServer()
      : capture([](const httplib::Request&, httplib::Response& res) {
          res.set_content("Ok\nabc-foto.png\nabc-som.mp3\nchave", "text/plain");
        }) {}
  std::vector<std::string> scripts() const {
    std::vector<std::string> names;
    for (const auto& request : capture.requests()) {
      // Drops the query, then keeps the last path segment, so
      // "/vornnc/fkolm/mobLsArq.php?Login=..." gives "mobLsArq.php".
      const std::string path = request.target.substr(0, request.target.find('?'));
      names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
  }
  CaptureServer capture;
};

using Scripts = std::vector<std::string>;

struct ButtonCase {
  const char* name;
  // A member pointer, so one table drives every button through (Form1->*button)->onClick().
  platform::Image* TForm1::*button;
  int page;
  // The scripts expected with Pfx empty and with Pfx "abc", in request order.
  Scripts withoutAdventure;
  Scripts withAdventure;
  bool showsEditor;
};

// Only the objects button asks the server with no adventure open; pictures and sounds request
// mobLsArq.php only once Pfx is set.
const ButtonCase kButtons[] = {
    {"btAdv", &TForm1::btAdv, 2, {}, {}, false},
    {"btLsp", &TForm1::btLsp, 3, {}, {}, true},
    {"btImg", &TForm1::btImg, 4, {}, {"mobLsArq.php"}, true},
    {"btObj", &TForm1::btObj, 5, {"qncLsObj.php"}, {"qncLsObj.php"}, false},
    {"btPrm", &TForm1::btPrm, 6, {}, {}, false},
    {"btSnd", &TForm1::btSnd, 8, {}, {"mobLsArq.php"}, true},
};

class NavigationTest : public ::testing::Test {
protected:
  NavigationTest() : windows(server.capture.root()) {
    for (platform::Form* window : std::initializer_list<platform::Form*>{Form2, Form3, Form4})
      window->hide();
    Form2->Abook->setPageIndex(11);
  }
  ListServer server;
  ClientWindows windows;
};

TEST_F(NavigationTest, EachButtonTurnsToItsPageAndAsksForItsList) {
  for (const bool open : {false, true}) {
    Form1->Pfx = open ? "abc" : "";
    for (const ButtonCase& c : kButtons) {
      SCOPED_TRACE(std::string(c.name) + (open ? " with an adventure" : " without"));
      // Requests are counted before the click, so only those it caused are compared.
      const std::size_t before = server.capture.requests().size();
      Form4->hide();
      Form2->hide();
      (Form1->*c.button)->onClick();
      EXPECT_EQ(Form2->Abook->pageIndex(), c.page);
      EXPECT_TRUE(Form2->visible());
      EXPECT_EQ(Form4->visible(), c.showsEditor);
      const Scripts all = server.scripts();
      EXPECT_EQ(Scripts(all.begin() + long(before), all.end()),
                open ? c.withAdventure : c.withoutAdventure);
    }
  }
  // After both rounds the objects list holds all three names as sent, while pictures keep only
  // "foto.png" and sounds only "som.mp3", their prefix removed.
  EXPECT_EQ(Form2->Lbx4->itemList(), (Scripts{"abc-foto.png", "abc-som.mp3", "chave"}));
  EXPECT_EQ(Form2->Lbx3->itemList(), Scripts{"foto.png"});
  EXPECT_EQ(Form2->Lbx8->itemList(), Scripts{"som.mp3"});
  EXPECT_TRUE(windows.reports.empty());
}

// The principal image shows Form2 at once but turns Abook to page 10 only once Form2->LoggedIn is
// set; neither click sends a request.
TEST_F(NavigationTest, PrincipalTurnsToTheToolsPageOnlyAfterALogin) {
  Form2->Abook->setPageIndex(5);
  Form1->Image22->onClick();
  EXPECT_TRUE(Form2->visible());
  EXPECT_EQ(Form2->Abook->pageIndex(), 5);
  Form2->LoggedIn = true;
  Form1->Image22->onClick();
  EXPECT_EQ(Form2->Abook->pageIndex(), 10);
  EXPECT_TRUE(server.capture.requests().empty());
}

// PanelWidth is the width to come back to; each round starts Form4 at the other width and on page
// 3, and the scripts click restores PanelWidth, turns Pan1 to page 1 and shows Form3.
TEST_F(NavigationTest, ScriptsRestoresTheEditorsChosenWidth) {
  for (const int width : {1185, 930}) {
    Form4->PanelWidth = width;
    Form4->setWidth(width == 930 ? 1185 : 930);
    Form4->Pan1->setPageIndex(3);
    Form1->btLspClick();
    EXPECT_EQ(Form4->width(), width);
    EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
    EXPECT_TRUE(Form3->visible());
  }
}

TEST_F(NavigationTest, PagesOpensTheOfficialPagesInTheEditorsBrowser) {
  Form4->setWidth(1185);
  Form1->btWeb->onClick();
  EXPECT_EQ(Form4->width(), 930);
  EXPECT_TRUE(Form4->visible());
  EXPECT_EQ(Form4->Pan1->pageIndex(), 2);
  EXPECT_EQ(Form4->lbTit->caption(), "Páginas oficiais do VORN script ");
  EXPECT_EQ(Form1->PagesUrl, Form1->SiteUrl + "vornnc/qindice.htm");
  // The browser loads asynchronously, so the test waits until Web2 reports a URL before comparing
  // it with PagesUrl.
  test_support::waitFor([&] { return !(Form4->Web2->currentUrl().empty()); });
  EXPECT_EQ(Form4->Web2->currentUrl(), Form1->PagesUrl);
}

TEST_F(NavigationTest, PicturesAndSoundsReadTheirLocalFoldersAgain) {
  const std::string folder = windows.exeDir() + "abc";
  std::filesystem::create_directories(folder);
  Form2->File1->setDirectory(folder);
  Form2->File2->setDirectory(folder);
  // The files are written after both lists point at the folder, so their appearance shows the
  // clicks read it again; File1 lists only the .png and File2 only the .mp3.
  test_support::writeFile(folder + "/nova.png", "p");
  test_support::writeFile(folder + "/nova.mp3", "s");
  Form1->btImgClick();
  EXPECT_EQ(Form2->File1->itemList(), Scripts{"nova.png"});
  Form1->btSndClick();
  EXPECT_EQ(Form2->File2->itemList(), Scripts{"nova.mp3"});
}

TEST_F(NavigationTest, ButtonsChangeFaceOnPressAndRelease) {
  for (platform::Image* button : {Form1->Image22, Form1->btWeb, Form1->btAdv, Form1->btLsp,
                                  Form1->btObj, Form1->btImg, Form1->btSnd, Form1->btPrm}) {
    // All eight buttons share one hint; a press gives them btDw3's picture and a release btUp3's.
    EXPECT_EQ(button->hint(), "Acesso aos jogos e parâmetros");
    button->onMouseDown(platform::MouseButton::Left, 1, 1);
    EXPECT_EQ(button->picture(), Form1->btDw3->picture());
    button->onMouseUp(platform::MouseButton::Left, 1, 1);
    EXPECT_EQ(button->picture(), Form1->btUp3->picture());
  }
}

} // namespace
