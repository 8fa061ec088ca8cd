// Values that authors type with characters an address would otherwise cut
// or change ("%", "&", "#", "+", "=", "?", blanks, accented letters) reach
// the real server whole, and come back whole through the preview.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"
#include "tests/support/widgets.h"

#include <QWebEngineView>
#include <algorithm>
#include <gtest/gtest.h>

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using test_support::waitFor;
using Items = std::vector<std::string>;

namespace {

using test_support::selectItem;

// Each value holds characters with a meaning in a query ('&' splits parameters, '%' starts an
// escape, '#' ends the address, '+' may read as a blank), so one sent unescaped would arrive cut
// or changed.
const std::string kLogin = "ana&co";
const std::string kPassword = "p%41&#+=? çã";
const std::string kAdventure = "Casa & 50% + #1=?";
const std::string kScript = "sala #2 + 50%=?ção";

class ValuesWholeTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so server exists before windows reads its root; idx is
  // the account's index, checked against Form1->Idx after login.
  ValuesWholeTest() : windows(server.root()) { idx = server.addAccount(kLogin, kPassword); }
  VornsrvProcess server;
  ClientWindows windows;
  std::string idx;
};

TEST_F(ValuesWholeTest, LoginAdventureAndScriptNamesAndThePreviewsLink) {
  Form2->XLog->setContent(kLogin);
  Form2->XSen->setContent(kPassword);
  Form2->btLogClick();
  ASSERT_EQ(Form1->Login, kLogin) << Form2->Sta->caption();
  ASSERT_EQ(Form1->Idx, idx);

  Form2->Edit11->setContent(kAdventure);
  Form2->Edit12->setContent("cv1");
  Form2->btAvnClick();
  ASSERT_EQ(Form2->Stn->caption(), "Ok");
  // The store keeps the adventure name with blanks turned into underscores, while the list below
  // shows it with its blanks.
  EXPECT_EQ(server.store().adventure("cv1")->name, "Casa_&_50%_+_#1=?");
  ASSERT_EQ(Form2->Lbx1->itemList(), Items{kAdventure});
  Form2->Lbx1->setItemIndex(0);
  Form2->Lbx1DblClick();
  ASSERT_EQ(Form1->Pfx, "cv1");
  Form4->Cbx->setChecked(false);

  Form2->Edit3->setContent(kScript);
  Form2->Image4Click();
  ASSERT_EQ(Form1->Scp, kScript);
  // The new script is listed after "inicio", which the adventure already holds.
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", kScript}));
  Form4->Memo3->setText("boxon\nA sala de 50%.\nboxoff");
  Form4->btGrsClick();
  // The memo's "\n" line ends come back from the server as "\r\n", with one added after the last
  // line.
  EXPECT_EQ(server.store().script("cv1", kScript), "boxon\r\nA sala de 50%.\r\nboxoff\r\n");

  selectItem(*Form2->Lbx2, "inicio");
  Form2->Lbx2Click();
  // "$" before the name makes a link to that script, which the preview's run page shows as an
  // address carrying "Scp=".
  Form4->Memo3->setText("boxon\nVá para $" + kScript + "\nboxoff");
  Form4->btGrsClick();
  ASSERT_EQ(server.store().script("cv1", "inicio"),
            "boxon\r\nVá para $" + kScript + "\r\nboxoff\r\n");

  // The editor's own run of the preview names the script; the player then
  // follows the run page's link back to the other one.
  bool loaded = false;
  // The handler is connected before the preview runs, so the first load is not missed; loaded
  // turns true only on a successful load.
  QObject::connect(Form3->Web, &platform::WebBrowser::loadFinished, [&](bool ok) { loaded = ok; });
  Form3->show();
  Form4->Cbx->setChecked(true);
  Form4->runPreview();
  ASSERT_TRUE(waitFor([&] { return loaded; }));
  EXPECT_EQ(Form1->NavScp, "inicio");
  Form3->Web->page()->runJavaScript("document.querySelector('a[href*=\"Scp=\"]').click();");
  // Both must hold: the current script changes before the editor shows its text.
  ASSERT_TRUE(waitFor([] {
    return Form1->Scp == kScript &&
           Form4->Memo3->text().find("A sala de 50%.") != std::string::npos;
  })) << Form1->Scp;
  EXPECT_EQ(Form2->Lbx2->currentItem()->text().toStdString(), kScript);
  // gtest builds the message only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(windows.reports.empty()) << windows.reports.front();
}

} // namespace
