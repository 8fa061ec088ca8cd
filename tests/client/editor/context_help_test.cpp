// Ctrl+Alt in the script text opens the help page of the word at the
// caret in the preview window.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "server/seed/demo_seed.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QWebEnginePage>
#include <gtest/gtest.h>

using test_support::ClientWindows;
using test_support::waitFor;

namespace {

void putCaret(int line, int column) {
  QTextCursor caret(Form4->Memo3->document()->findBlockByNumber(line));
  caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
  Form4->Memo3->setTextCursor(caret);
}

void press(Qt::KeyboardModifiers shift, int key = Qt::Key_X, const QString& text = "x") {
  QKeyEvent down(QEvent::KeyPress, key, shift, text);
  QApplication::sendEvent(Form4->Memo3, &down);
  QKeyEvent up(QEvent::KeyRelease, key, shift, text);
  QApplication::sendEvent(Form4->Memo3, &up);
}

// The presses that must not ask come first, each heard out on its own:
// the browser reports its navigations in order, so once the asking press
// is heard, any earlier one would have been heard before it.
TEST(ContextHelpTest, OnlyCtrlAndAltTogetherOpenHelp) {
  ClientWindows windows;
  std::vector<std::string> opened;
  Form3->Web->onBeforeNavigate = [&](const std::string& url) { opened.push_back(url); };
  Form4->Memo3->setText("  goto lab1");
  for (Qt::KeyboardModifiers shift :
       {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier,
        Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
        Qt::KeyboardModifiers(Qt::NoModifier)}) {
    putCaret(0, 6);
    press(shift, Qt::Key_Left, {});
    // A navigation that a later one starts at once may never be reported,
    // so each press is given its time.
    EXPECT_FALSE(waitFor([&] { return !opened.empty(); }, 500)) << shift;
  }
  putCaret(0, 6);
  press(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Left, {});
  ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
  waitFor([] { return false; }, 300);
  EXPECT_EQ(opened, std::vector<std::string>{Form1->BaseUrl + "goto.htm"});
  EXPECT_FALSE(Form3->isVisible());
}

// The caret is read before the key reaches the text, and the key then
// reaches it: "fim" is the word although the press types an "x" after it.
// A blank line asks for nothing.
TEST(ContextHelpTest, TheWordIsReadBeforeTheKeyGoesOn) {
  ClientWindows windows;
  std::vector<std::string> opened;
  Form3->Web->onBeforeNavigate = [&](const std::string& url) { opened.push_back(url); };
  Form4->Memo3->setText("   \nfim");
  putCaret(0, 2);
  press(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Right, {});
  putCaret(1, 3);
  press(Qt::ControlModifier | Qt::AltModifier);
  ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
  waitFor([] { return false; }, 300);
  EXPECT_EQ(opened, std::vector<std::string>{Form1->BaseUrl + "fim.htm"});
  EXPECT_EQ(Form4->Memo3->text(), "   \nfimx");
}

// Names with "#" and "?" travel encoded and open their own page on the
// server, not the page before the "#" or a query.
TEST(ContextHelpTest, EveryPageOpensItsLiteralFileOnTheServer) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "pw");
  vornsrv::seedDemo(server.store(), "ana");
  ClientWindows windows(server.root());
  bool loaded = false;
  QObject::connect(Form3->Web, &platform::WebBrowser::loadFinished, [&](bool ok) { loaded = ok; });
  const struct {
    const char* line;
    int column;
    const char* title;
  } cases[] = {
      {"  ifreg# 1,2,fim", 4, "ifreg#"},    {"  aquitem? chave,fim", 10, "aquitem?"},
      {"tenho? chave,fim", 1, "ifobjjog="}, {"  cmd= lnk,0,0,9,9,5,a,$b", 8, "0lnk"},
      {"  ifreg< 1,2,fim", 3, "ifreg-"},    {"  lab1", 3, "naoeh"},
  };
  for (const auto& c : cases) {
    Form4->Memo3->setText(c.line);
    putCaret(0, c.column);
    loaded = false;
    press(Qt::ControlModifier | Qt::AltModifier, Qt::Key_H, {});
    ASSERT_TRUE(waitFor([&] { return loaded; })) << c.line;
    EXPECT_EQ(Form3->Web->page()->title().toStdString(), c.title) << c.line;
  }
}

} // namespace
