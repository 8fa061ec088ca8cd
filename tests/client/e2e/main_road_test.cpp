// The author's main road through the client, against two real servers:
// log in, create and open an adventure, create, edit, store and rename a
// script, follow a link of the running adventure to another script, delete
// it and move to the second server.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"
#include "tests/support/widgets.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <filesystem>
#include <gtest/gtest.h>

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

namespace {

using test_support::selectItem;

using test_support::waitFor;

void choose(const std::string& script) {
  selectItem(*Form2->Lbx2, script);
  Form2->Lbx2Click();
}

class MainRoadTest : public ::testing::Test {
protected:
  MainRoadTest() : windows(mainServer.root(), secondServer.root()) {
    idx = mainServer.addAccount("ana", "segredo");
    secondServer.addAccount("ana", "segredo");
    secondServer.addAdventure("xyz", "Outra_casa", "ana");
    secondServer.putScript("xyz", "inicio", "  fim\r\n");
  }
  void logIn() {
    Form2->XLog->setContent("ana");
    Form2->XSen->setContent("segredo");
    Form2->btLogClick();
    ASSERT_EQ(Form1->Login, "ana");
    ASSERT_EQ(Form1->Idx, idx);
    EXPECT_EQ(Form2->Abook->pageIndex(), 2);
  }
  void createAndOpenAdventure() {
    Form2->Edit11->setContent("Casa velha");
    Form2->Edit12->setContent("cv1");
    Form2->btAvnClick();
    ASSERT_EQ(Form2->Stn->caption(), "Ok");
    ASSERT_EQ(Form2->Lbx1->itemList(), Items{"Casa velha"});
    Form2->Lbx1->setItemIndex(0);
    Form2->Lbx1DblClick();
    ASSERT_EQ(Form1->Pfx, "cv1");
    EXPECT_EQ(Form1->Scp, "inicio");
    EXPECT_EQ(Form1->AdvDir, windows.exeDir() + "cv1/");
    EXPECT_EQ(Form4->lbTit->caption(), "Casa velha");
    EXPECT_EQ(Form2->Lbx2->itemList(), Items{"inicio"});
    EXPECT_EQ(Form4->Memo3->text().substr(0, 20), "//=== Script: inicio");
    EXPECT_TRUE(Form1->btLsp->isVisibleTo(Form1));
  }
  void store(const std::string& text) {
    Form4->Memo3->setText(text);
    Form4->btGrsClick();
  }
  VornsrvProcess mainServer;
  VornsrvProcess secondServer;
  ClientWindows windows;
  std::string idx;
};

TEST_F(MainRoadTest, FromLoginToTheSecondServer) {
  logIn();
  createAndOpenAdventure();
  // The preview is driven by hand below, so saving does not run it.
  Form4->Cbx->setChecked(false);

  // A new script, edited and stored.
  Form2->Edit3->setContent("sala");
  Form2->Image4Click();
  ASSERT_EQ(Form1->Scp, "sala");
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "sala"}));
  EXPECT_TRUE(std::filesystem::exists(windows.exeDir() + "sala.scp"));
  store("boxon\nUma sala grande.\nVolte para a $inicio\nboxoff\n\n");
  EXPECT_EQ(mainServer.store().script("cv1", "sala"),
            "boxon\r\nUma sala grande.\r\nVolte para a $inicio\r\nboxoff\r\n");
  EXPECT_TRUE(std::filesystem::exists(Form1->AdvDir + "sala.scp"));
  EXPECT_TRUE(windows.reports.empty());

  // Renamed: the list follows at once, the editor keeps the old name.
  selectItem(*Form2->Lbx2, "sala");
  Form2->Edit3->setContent("salao");
  Form2->Image9Click();
  ASSERT_EQ(Form2->Stc->caption(), "Ok");
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "salao"}));
  EXPECT_EQ(Form1->Scp, "sala");

  // The start script links to the renamed one.
  choose("inicio");
  store("boxon\nVá para o $salao\nboxoff");
  ASSERT_EQ(mainServer.store().script("cv1", "inicio"), "boxon\r\nVá para o $salao\r\nboxoff\r\n");

  // The player follows the link in the preview; the editor follows him.
  bool loaded = false;
  QObject::connect(Form3->Web, &platform::WebBrowser::loadFinished, [&](bool ok) { loaded = ok; });
  Form3->show();
  Form3->Web->navigate(Form1->WebUrl + "exescp.php?Idx=" + idx + "&Pfx=cv1&Scp=inicio");
  ASSERT_TRUE(waitFor([&] { return loaded; }));
  Form3->Web->page()->runJavaScript(
      "var a = document.querySelector('a[href*=\"Scp=salao\"]'); if (a) a.click();");
  ASSERT_TRUE(waitFor([] {
    return Form1->Scp == "salao" &&
           Form4->Memo3->text().find("Uma sala grande.") != std::string::npos;
  }));
  EXPECT_EQ(Form2->Lbx2->currentItem()->text().toStdString(), "salao");

  // Deleted on the server and from the list.
  Form2->Image6Click();
  EXPECT_EQ(Form2->Stc->caption(), "Ok");
  EXPECT_EQ(Form2->Lbx2->itemList(), Items{"inicio"});
  EXPECT_EQ(Form4->Memo3->text(), "");
  EXPECT_FALSE(mainServer.store().script("cv1", "salao").has_value());

  // The second server: the adventure is closed, its own ones are listed and
  // open from there.
  Form2->Rb1Click();
  EXPECT_EQ(Form1->Pfx, "");
  EXPECT_EQ(Form1->Scp, "");
  EXPECT_FALSE(Form4->visible());
  EXPECT_FALSE(Form1->btLsp->isVisibleTo(Form1));
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Outra casa"});
  Form2->Lbx1->setItemIndex(0);
  Form2->Lbx1DblClick();
  EXPECT_EQ(Form1->Pfx, "xyz");
  EXPECT_EQ(Form2->Lbx2->itemList(), Items{"inicio"});
  EXPECT_EQ(Form4->Memo3->text(), "  fim");
  EXPECT_TRUE(windows.reports.empty()) << windows.reports.front();
}

} // namespace
