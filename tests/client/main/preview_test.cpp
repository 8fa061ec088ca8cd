/*
 * Tests the preview window Form3 and the popup Form5. A navigation to a script page must update
 * Form1's script fields, select that script in Form2's list and load its text into Form4's editor.
 * A navigation that names no script, or whose script the server does not send, must change none of
 * these. The fixture fills the list and runs a capture server that answers every request with one
 * fixed script, so WebBeforeNavigate2 can be called directly with made-up addresses. Further tests
 * check sizes, window flags, the shaped mask, dragging, and one navigation through a real server
 * and a live page.
 */
#include "client/core/percent_encoding.h"
#include "client/core/preview_address.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using test_support::ClientWindows;
using test_support::VornsrvProcess;

namespace {

using test_support::waitFor;

class PreviewWindowTest : public ::testing::Test {
protected:
  // "sala" next to "Sala" makes the name match case-sensitive. Selecting "cozinha" and setting Scp
  // to "antes" gives a known earlier state the tests can look for.
  void SetUp() override {
    for (const char* name : {"inicio", "sala", "Sala", "cozinha"})
      Form2->Lbx2->add(name);
    Form2->Lbx2->setItemIndex(indexOf("cozinha"));
    Form1->Scp = "antes";
  }
  // The list may keep its items sorted, so places are looked up.
  static int indexOf(const std::string& item) {
    // A missing item gives the list's size, not -1.
    const auto items = Form2->Lbx2->itemList();
    return int(std::find(items.begin(), items.end(), item) - items.begin());
  }
  // Every script the editor asks for is sent.
  test_support::CaptureServer server{[](const httplib::Request&, httplib::Response& res) {
    // The first line reads as a status; the editor is expected to show only "fim".
    res.set_content("Ok\r\nfim\r\n", "text/plain");
  }};
  // Points the client at the capture server, so script requests land there.
  ClientWindows windows{server.root()};
};

TEST_F(PreviewWindowTest, ARunPageSelectsAndLoadsItsScript) {
  // Scp sits among other parameters, and "Sala" must pick the capitalised entry, not "sala".
  const std::string url = "http://h/html/brenvo/exescp.php?Idx=1&Pfx=ABC&Scp=Sala&x=2";
  Form3->WebBeforeNavigate2(url);
  EXPECT_EQ(Form1->NavUrl, url);
  EXPECT_EQ(Form1->NavScp, "Sala");
  EXPECT_EQ(Form1->Scp, "Sala");
  EXPECT_EQ(Form2->Lbx2->itemIndex(), indexOf("Sala"));
  EXPECT_EQ(Form4->Memo3->text(), "fim");
}

// A name with blanks at its ends is taken as it stands when the list has
// it so, else trimmed; the list then shows the script loaded, or none when
// it does not hold it, never the one shown before.
TEST_F(PreviewWindowTest, ANameIsTrimmedOnlyWhenTheListDoesNotHoldItAsItStands) {
  Form2->Lbx2->add("zz ");
  struct Case {
    std::string inAddress, scp;
    int selected;
  } const cases[] = {{" novo ", "novo", -1}, {"zz ", "zz ", indexOf("zz ")}, {" zz", "zz", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inAddress);
    // Reset on each round so a selection left from the round before can't pass.
    Form2->Lbx2->setItemIndex(indexOf("cozinha"));
    Form3->WebBeforeNavigate2("http://h/html/brenvo/exescp.php?Scp=" + c.inAddress);
    EXPECT_EQ(Form1->NavScp, c.inAddress);
    EXPECT_EQ(Form1->Scp, c.scp);
    EXPECT_EQ(Form2->Lbx2->itemIndex(), c.selected);
    ASSERT_FALSE(server.requests().empty());
    const std::string asked = server.requests().back().target;
    // The script is requested under the chosen name, percent-encoded, as the last parameter.
    EXPECT_TRUE(asked.ends_with("&Scp=" + percentEncode(c.scp))) << asked;
  }
}

// A link followed while the server does not answer, or refuses the
// script: the editor keeps the author's text, Scp, the saved mark and the
// list's selection.
TEST_F(PreviewWindowTest, AScriptTheServerDoesNotSendChangesNothing) {
  Form4->Memo3->setText("texto do autor");
  // Marks the editor unsaved so the test can see the mark survives.
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  const std::string url = "http://h/html/brenvo/exescp.php?Idx=1&Pfx=ABC&Scp=sala";
  // Both rounds expect the same untouched state.
  for (const char* base : {"http://127.0.0.1:9/vornnc/fkolm/", ""}) {
    SCOPED_TRACE(base);
    Form1->BaseUrl2 = base; // nobody answers; no address at all
    Form3->WebBeforeNavigate2(url);
    EXPECT_EQ(Form1->Scp, "antes");
    EXPECT_EQ(Form4->Memo3->text(), "texto do autor");
    EXPECT_EQ(platform::fromQColor(Form4->lbGrs->palette().color(QPalette::WindowText)),
              TForm4::kUnsavedColor);
    EXPECT_EQ(Form2->Lbx2->itemIndex(), indexOf("cozinha"));
  }
  // The failure is silent: no report is raised.
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(PreviewWindowTest, PagesNamingNoScriptChangeNothing) {
  // An address outside html/brenvo is not even recorded in NavUrl; one inside that has no Scp is
  // recorded but selects no script.
  Form3->WebBeforeNavigate2("http://h/vornnc/fkolm/ajuda.php?Scp=sala");
  EXPECT_EQ(Form1->NavUrl, "");
  Form3->WebBeforeNavigate2("http://h/html/brenvo/inicio.php?Pfx=ABC");
  EXPECT_EQ(Form1->NavUrl, "http://h/html/brenvo/inicio.php?Pfx=ABC");
  EXPECT_EQ(Form1->NavScp, "");
  EXPECT_EQ(Form1->Scp, "antes");
  EXPECT_EQ(Form2->Lbx2->itemIndex(), indexOf("cozinha"));
}

TEST(PreviewWindowLayoutTest, FrameShapeAndParts) {
  ClientWindows windows;
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(Form3->size(), QSize(940, 480));
  EXPECT_TRUE(Form3->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Form3->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Form3->Imp->geometry(), QRect(0, 0, 940, 480));
  EXPECT_EQ(Form3->WebFnd->geometry(), QRect(0, 20, 940, 460));
  EXPECT_EQ(Form3->Pan2->geometry(), QRect(10, 30, 920, 440));
  EXPECT_EQ(Form3->Web->geometry(), QRect(-2, -2, 940, 444));
  // The caption band is cut away around its lettering; the body stays.
  const QRegion mask = Form3->mask();
  // The caption band's far right corner is cut out; everything from y=20 down stays in.
  EXPECT_FALSE(mask.contains(QPoint(939, 0)));
  EXPECT_TRUE(mask.contains(QPoint(0, 20)));
  EXPECT_TRUE(mask.contains(QPoint(939, 479)));
  EXPECT_TRUE(mask.contains(QPoint(470, 240)));
}

void sendMouse(QWidget* target, QEvent::Type type, int x, int y) {
  // Press and move hold the left button and release holds none, as in a real drag. Global
  // positions are taken at send time, after any earlier move.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(x, y), target->mapToGlobal(QPointF(x, y)), Qt::LeftButton, held,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

TEST(PreviewWindowLayoutTest, DraggingByEitherSurfaceMovesTheWindowBothWays) {
  ClientWindows windows;
  Form3->move(300, 200);
  for (QWidget* surface :
       {static_cast<QWidget*>(Form3->Imp), static_cast<QWidget*>(Form3->WebFnd)}) {
    const QPoint start = Form3->pos();
    // Moves are measured from this press point in the surface's coordinates.
    sendMouse(surface, QEvent::MouseButtonPress, 100, 10);
    EXPECT_TRUE(Unit3::Drag.Dragging);
    sendMouse(surface, QEvent::MouseMove, 130, 25);
    // (130,25) minus (100,10) moves the window by (30,15).
    EXPECT_EQ(Form3->pos(), start + QPoint(30, 15));
    sendMouse(surface, QEvent::MouseMove, 60, 0);
    // (60,0) minus (100,10) is (-40,-10), added to the (30,15) already moved.
    EXPECT_EQ(Form3->pos(), start + QPoint(-10, 5));
    sendMouse(surface, QEvent::MouseButtonRelease, 100, 10);
    EXPECT_FALSE(Unit3::Drag.Dragging);
    sendMouse(surface, QEvent::MouseMove, 150, 50);
    // After release, moves no longer shift the window.
    EXPECT_EQ(Form3->pos(), start + QPoint(-10, 5));
  }
}

TEST(QrPopupTest, SitsInTheTopRightCornerWithItsBrowserOverlapping) {
  ClientWindows windows;
  EXPECT_FALSE(Form5->isVisible());
  EXPECT_EQ(Form5->top(), 60);
  // 160 from the right edge with a width of 150 leaves a 10 px gap.
  EXPECT_EQ(Form5->left(), platform::screenWidth() - 160);
  EXPECT_EQ(Form5->size(), QSize(150, 150));
  EXPECT_EQ(Form5->Panel1->geometry(), QRect(0, 0, 150, 150));
  // The browser sticks out 20 px past each side of the 150 px panel (150 + 40 = 190).
  EXPECT_EQ(Form5->Web->geometry(), QRect(-20, -20, 190, 190));
  EXPECT_TRUE(Form5->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Form5->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(PreviewNavigationTest, TheEditorFollowsTheScriptThePlayerReaches) {
  VornsrvProcess server;
  const std::string idx = server.addAccount("ana", "pw");
  server.addAdventure("ABC", "A casa", "ana");
  server.putScript("ABC", "inicio", "boxon\r\nVá para a $sala\r\nboxoff\r\n");
  server.putScript("ABC", "sala", "boxon\r\nUma sala.\r\nboxoff\r\n");
  ClientWindows windows(server.root());
  Form1->Login = "ana";
  Form1->Senha = "pw";
  Form1->Pfx = "ABC";
  Form1->Idx = idx;
  Form2->Lbx2->add("inicio");
  Form2->Lbx2->add("sala");
  bool loaded = false;
  // Set only by a successful load, so the link click below waits for a finished page.
  QObject::connect(Form3->Web, &platform::WebBrowser::loadFinished, [&](bool ok) { loaded = ok; });
  // The program's own run page is followed like any other.
  Form3->Web->navigate(Form1->WebUrl + "exescp.php?Idx=" + idx + "&Pfx=ABC&Scp=inicio");
  ASSERT_TRUE(waitFor([] { return Form1->Scp == "inicio"; }));
  EXPECT_EQ(Form2->Lbx2->currentItem()->text().toStdString(), "inicio");
  // The player follows the page's link to the next script.
  waitFor([&] { return loaded; });
  Form3->Web->page()->runJavaScript(
      "var a = document.querySelector('a[href*=\"Scp=sala\"]'); if (a) a.click();");
  ASSERT_TRUE(waitFor([] { return Form1->Scp == "sala"; }));
  EXPECT_EQ(Form1->NavScp, "sala");
  EXPECT_NE(Form1->NavUrl.find("html/brenvo/exescp.php"), std::string::npos);
  EXPECT_EQ(Form2->Lbx2->currentItem()->text().toStdString(), "sala");
}

} // namespace
