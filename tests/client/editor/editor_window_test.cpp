/*
 * Drives the editor window Form4 inside a fresh ClientWindows for each test. Input comes either as
 * synthetic Qt events, which reach the widgets the way real ones do, or as direct calls to the
 * form's handlers. The tests check window geometry, dragging, the lbGrs saved/unsaved colour, the
 * clipboard, the backup page, and the registers list. For the registers tests, logIn fills Form1's
 * credentials and RegistersServer returns whatever reply the test set, so the request sent and the
 * list built from the reply can both be checked.
 */
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "platform/ui/clipboard.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/widgets.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::writeFile;

namespace {

using test_support::captionColor;

namespace fs = std::filesystem;

// Sends a press and then a release, so handlers on either event run. The text is the character the
// key would type, and it stays empty for keys that type nothing.
void key(QWidget* target, int k, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
}

// The position is local to target and is mapped to global coordinates for the event. The release
// reports NoButton as held, because the left button is up by then.
void click(QWidget* target, QPoint at) {
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)),
                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &up);
}

// A server whose registers reply the test sets, counting the requests.
class RegistersServer {
public:
  // The handler runs on the server's thread, so it reads mReply under the same mutex that setReply
  // takes on the test's thread. Every request gets the current reply, which is "Ok" until a test
  // sets another.
  RegistersServer()
      : mServer([this](const httplib::Request&, httplib::Response& res) {
          std::lock_guard lock(mMutex);
          res.set_content(mReply, "text/html");
        }) {}
  void setReply(const std::string& reply) {
    std::lock_guard lock(mMutex);
    mReply = reply;
  }
  std::string root() const { return mServer.root(); }
  std::vector<test_support::CapturedRequest> requests() const { return mServer.requests(); }

private:
  std::mutex mMutex;
  std::string mReply = "Ok";
  // Declared after the mutex and the reply, so both are built before the server can call the
  // handler and are destroyed only after the server.
  CaptureServer mServer;
};

// These four values become the registers request's query, as in
// "Login=ana&Senha=pw&Pfx=ABC&Idx=7".
void logIn() {
  Form1->Login = "ana";
  Form1->Senha = "pw";
  Form1->Pfx = "ABC";
  Form1->Idx = "7";
}

std::vector<std::string> rows() {
  return Form4->Lbx7->itemList();
}

// The window opens at 200,51 with size 930×475. The lock button and the close button keep their
// distance from the right edge as the width grows, and the bar ends up 2 pixels narrower than the
// window.
TEST(EditorWindowTest, CreationAndTheBarAtBothWidths) {
  ClientWindows windows;
  EXPECT_EQ(Form4->top(), 51);
  EXPECT_EQ(Form4->left(), 200);
  EXPECT_EQ(Form4->width(), 930);
  EXPECT_EQ(Form4->height(), 475);
  EXPECT_EQ(Form4->PanelWidth, 930);
  EXPECT_EQ(Form4->RegIndex, 0);
  EXPECT_EQ(Form4->Pan1->count(), 12);
  EXPECT_EQ(Form4->Pan1->pageIndex(), 0);
  EXPECT_EQ(Form4->Abook1->count(), 2);
  EXPECT_TRUE(Form4->Cbx->checked());
  EXPECT_EQ(Form4->Cbx->text().toStdString(), "ligado");
  EXPECT_FALSE(Form4->Sintaxe->isEnabled());
  EXPECT_FALSE(Form4->Instrucs->isEnabled());
  EXPECT_EQ(Form4->lbGrs->caption(), "Gravar script");
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kSavedColor);
  EXPECT_EQ(Form4->Memo3->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Form4->Memo3->font().pixelSize(), 15);
  EXPECT_EQ(Form4->Tic->hint(), "Trava deslocamento vertical");
  EXPECT_EQ(Form4->BtFch->hint(), "Fecha a janela");
  EXPECT_EQ(Form4->Tic->picture(), Form1->Tic2->picture());
  EXPECT_EQ(Form4->BtFch->picture(), Form1->btUp3->picture());
  EXPECT_EQ(Form4->Sintaxe->picture(), Form1->btUp1->picture());
  // The gaps are measured before the resize. After going from 930 to 1185, both buttons must have
  // moved right by the same 255 pixels.
  const int ticGap = Form4->width() - Form4->Tic->left();
  const int closeGap = Form4->width() - Form4->BtFch->left();
  Form4->setWidth(1185);
  EXPECT_EQ(Form4->width() - Form4->Tic->left(), ticGap);
  EXPECT_EQ(Form4->width() - Form4->BtFch->left(), closeGap);
  EXPECT_EQ(Form4->Barra->width(), 1183);
}

// Trace: pressing at 10,10 and moving to 40,60 shifts left by 30 (200 to 230) while top stays 51,
// since the lock starts on. After the release, moves are ignored. Tic then turns the lock off, and
// pressing at 10,10 and moving to 5,30 gives left 225 and top 51+20=71. Turning the lock back on
// puts top back at 51.
TEST(EditorWindowTest, DraggingFollowsThePointerAndTheLockHoldsTheTop) {
  ClientWindows windows;
  Form4->BarraMouseDown(platform::MouseButton::Left, 10, 10);
  Form4->BarraMouseMove(40, 60);
  EXPECT_EQ(Form4->left(), 230);
  EXPECT_EQ(Form4->top(), 51);
  Form4->BarraMouseUp();
  Form4->BarraMouseMove(90, 10);
  EXPECT_EQ(Form4->left(), 230);
  Form4->TicMouseDown();
  EXPECT_FALSE(Unit4::Drag.VertLock);
  EXPECT_EQ(Form4->Tic->picture(), Form1->Tic1->picture());
  Form4->BarraMouseDown(platform::MouseButton::Left, 10, 10);
  Form4->BarraMouseMove(5, 30);
  EXPECT_EQ(Form4->left(), 225);
  EXPECT_EQ(Form4->top(), 71);
  Form4->BarraMouseUp();
  Form4->TicMouseDown();
  EXPECT_TRUE(Unit4::Drag.VertLock);
  EXPECT_EQ(Form4->top(), 51);
  EXPECT_EQ(Form4->Tic->picture(), Form1->Tic2->picture());
}

TEST(EditorWindowTest, TypingMarksTheTextUnsavedAndTheCaretLineFollows) {
  ClientWindows windows;
  Form4->Memo3->setText("linha 0\nlinha 1\nlinha 2");
  key(Form4->Memo3, Qt::Key_Down);
  // Delete carries the 0x7f character, but it removes text rather than typing it, so the mark
  // stays saved. The Down arrow before it moves the caret line to 1.
  key(Form4->Memo3, Qt::Key_Delete, QString(QChar(0x7f)));
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kSavedColor) << "no character, no mark";
  EXPECT_EQ(Unit4::CaretLine, 1);
  key(Form4->Memo3, Qt::Key_X, "x");
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor);
  Form4->lbGrs->setFontColor(TForm4::kSavedColor);
  // Memo6 is a separate box, and typing into it still turns the script's mark unsaved.
  key(Form4->Memo6, Qt::Key_Y, "y");
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor) << "the series' box marks it too";
  // A click on the third line puts the caret there before the line is read.
  Form4->resize(930, 475);
  QWidget* view = Form4->Memo3->viewport();
  // The point y = 2h + h/2 + 4 falls inside the third line. For example, h = 18 gives y = 49.
  const int lineHeight = Form4->Memo3->fontMetrics().lineSpacing();
  click(view, QPoint(20, 2 * lineHeight + lineHeight / 2 + 4));
  EXPECT_EQ(Unit4::CaretLine, 2);
}

// Whatever puts a character into the text marks it, a letter composed
// with a dead key too; keys that only move or delete forward do not.
TEST(EditorWindowTest, WhichInputMarksTheTextUnsaved) {
  // Each case resets the text and the saved colour before sending a single event, so any mark can
  // only come from that one input.
  ClientWindows windows;
  struct Case {
    const char* what;
    std::function<void(QWidget*)> input;
    bool marks;
  };
  // Sends only the press: the marking has to happen on press for these cases to pass.
  const auto keyWith = [](int k, Qt::KeyboardModifiers mods, const QString& text) {
    return [=](QWidget* target) {
      QKeyEvent down(QEvent::KeyPress, k, mods, text);
      QApplication::sendEvent(target, &down);
    };
  };
  // A commit string is a finished character. A preedit string on its own is a dead key still
  // waiting for the next key.
  const auto composed = [](const QString& commit, const QString& preedit) {
    return [=](QWidget* target) {
      QInputMethodEvent event(preedit, {});
      event.setCommitString(commit);
      QApplication::sendEvent(target, &event);
    };
  };
  // Ctrl+V carries no text but still marks the text, because it pastes. Delete carries text but
  // does not mark it.
  const Case cases[] = {
      {"Backspace", keyWith(Qt::Key_Backspace, Qt::NoModifier, "\b"), true},
      {"Enter", keyWith(Qt::Key_Return, Qt::NoModifier, "\r"), true},
      {"the paste shortcut", keyWith(Qt::Key_V, Qt::ControlModifier, ""), true},
      {"a letter from a dead key", composed("ã", ""), true},
      {"a dead key still pending", composed("", "~"), false},
      {"an arrow", keyWith(Qt::Key_Left, Qt::NoModifier, ""), false},
      {"Delete", keyWith(Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f))), false},
  };
  for (const Case& c : cases) {
    Form4->Memo3->setText("msg= acao");
    Form4->lbGrs->setFontColor(TForm4::kSavedColor);
    c.input(Form4->Memo3);
    EXPECT_EQ(captionColor(Form4->lbGrs), c.marks ? TForm4::kUnsavedColor : TForm4::kSavedColor)
        << c.what;
  }
}

// Positions 3 to 10 of "um dois\ntrês" select "dois\ntr". Pasting that over "um" (positions 0 to
// 2) gives "dois\ntr dois\ntrês". Pasting an empty clipboard over 0 to 5 removes "dois\n".
TEST(EditorWindowTest, CopyAndPasteGoThroughTheClipboard) {
  ClientWindows windows;
  Form4->Memo3->setText("um dois\ntrês");
  QTextCursor cursor = Form4->Memo3->textCursor();
  cursor.setPosition(3);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  Form4->Memo3->setTextCursor(cursor);
  Form4->Image18Click();
  EXPECT_EQ(platform::clipboardText(), "dois\ntr");
  cursor.setPosition(0);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  Form4->Memo3->setTextCursor(cursor);
  Form4->Image19Click();
  EXPECT_EQ(Form4->Memo3->text(), "dois\ntr dois\ntrês");
  platform::setClipboardText("");
  cursor.setPosition(0);
  cursor.setPosition(5, QTextCursor::KeepAnchor);
  Form4->Memo3->setTextCursor(cursor);
  Form4->Image19Click();
  EXPECT_EQ(Form4->Memo3->text(), "tr dois\ntrês") << "an empty clipboard deletes the selection";
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kSavedColor) << "paste leaves the mark";
}

// The first line, a comment that holds the key, is returned without its leading "// ". A key found
// nowhere gives an empty string.
TEST(EditorWindowTest, FindKeyLineReadsTheEditor) {
  ClientWindows windows;
  Form4->Memo3->setText("// troca telpos= aqui\ntelpos= sala.png\nfim");
  EXPECT_EQ(Form4->FindKeyLine("telpos="), "troca telpos= aqui");
  EXPECT_EQ(Form4->FindKeyLine("cmd="), "");
}

// btInsClick shows page 2. Only a navigation to an instrucs page replaces the stored help URL; the
// outside address leaves it alone.
TEST(EditorWindowTest, HelpFollowsOnlyInstructionPages) {
  ClientWindows windows;
  EXPECT_EQ(Unit4::HelpIndexUrl, Form1->WebUrl + "pags/instrucs/qindex.htm");
  Form4->btInsClick();
  EXPECT_EQ(Form4->Pan1->pageIndex(), 2);
  Form4->Web2BeforeNavigate2("http://127.0.0.1:9/html/brenvo/pags/instrucs/msg.htm");
  Form4->Web2BeforeNavigate2("http://example.org/fora.htm");
  EXPECT_EQ(Unit4::HelpIndexUrl, "http://127.0.0.1:9/html/brenvo/pags/instrucs/msg.htm");
}

// The toggle switches between 930 and 1185 and stores the new width in PanelWidth. Starting from
// 700, it goes to 930. With page 1 of Abook1 showing (the registers), opening and closing each
// send one request, which makes two in total. Image14Click returns Abook1 to page 0.
TEST(EditorWindowTest, RightPanelToggleStoresTheWidth) {
  RegistersServer server;
  ClientWindows windows(server.root());
  logIn();
  Form4->setWidth(930);
  Form4->InstrucsClick();
  EXPECT_EQ(Form4->width(), 1185);
  EXPECT_EQ(Form4->PanelWidth, 1185);
  Form4->InstrucsClick();
  EXPECT_EQ(Form4->width(), 930);
  EXPECT_EQ(Form4->PanelWidth, 930);
  EXPECT_TRUE(server.requests().empty()) << "the palette page reads no registers";
  Form4->setWidth(700);
  Form4->InstrucsClick();
  EXPECT_EQ(Form4->width(), 930);
  // With the registers showing, opening and closing both read them.
  Form4->Abook1->setPageIndex(1);
  Form4->InstrucsClick();
  Form4->InstrucsClick();
  EXPECT_EQ(server.requests().size(), 2u);
  Form4->Image14Click();
  EXPECT_EQ(Form4->Abook1->pageIndex(), 0);
}

// The lines after "Ok" become rows of the form "Reg: n = value", numbered from 0. The empty line
// is kept as register 1, and the trailing CRLF adds no row. A lowercase "ok" counts as a refusal,
// and a bare "Ok" empties the list.
TEST(EditorWindowTest, RegistersList) {
  RegistersServer server;
  ClientWindows windows(server.root());
  logIn();
  server.setReply("Ok\r\n12\r\n\r\nsim\r\n");
  Form4->btRegsClick();
  EXPECT_EQ(Form4->Abook1->pageIndex(), 1);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Reg: 0 = 12", "Reg: 1 = ", "Reg: 2 = sim"}));
  EXPECT_EQ(Form4->Lbx7->itemIndex(), 0);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target,
            "/vornnc/fkolm/scpGtReg.php?Login=ana&Senha=pw&Pfx=ABC&Idx=7");
  // A refusal, an empty reply or a failed request leave the list alone.
  for (const char* reply : {"Senha errada!", "", "ok\r\n1"}) {
    server.setReply(reply);
    Form4->btRegsClick();
    EXPECT_EQ(rows().size(), 3u) << reply;
  }
  server.setReply("Ok");
  Form4->btRegsClick();
  EXPECT_TRUE(rows().empty());
}

// Trace: with 7 rows, row 5 is picked and stored in RegIndex. A 3-row reply leaves nothing
// selected (-1) but keeps RegIndex at 5. A 6-row reply has a row 5 again, so that row is selected
// once more.
TEST(EditorWindowTest, RegisterIndexOutlivesShortLists) {
  RegistersServer server;
  ClientWindows windows(server.root());
  logIn();
  server.setReply("Ok\n0\n1\n2\n3\n4\n5\n6");
  Form4->btRegsClick();
  Form4->Lbx7->setItemIndex(5);
  Form4->Lbx7Click();
  EXPECT_EQ(Form4->RegIndex, 5);
  server.setReply("Ok\na\nb\nc");
  Form4->btRegsClick();
  EXPECT_EQ(Form4->Lbx7->itemIndex(), -1);
  EXPECT_EQ(Form4->RegIndex, 5);
  server.setReply("Ok\n0\n1\n2\n3\n4\n5");
  Form4->btRegsClick();
  EXPECT_EQ(Form4->Lbx7->itemIndex(), 5);
}

// The file list shows only .scp files. A mouse-down with nothing picked leaves Memo5 as it was. A
// picked file is loaded with its CRLF turned into LF. Image2Click copies Memo5 into the editor,
// even when it is empty, and shows page 1.
TEST(EditorWindowTest, BackupPage) {
  ClientWindows windows;
  const std::string folder = windows.exeDir() + "ABC";
  fs::create_directories(folder);
  Form4->File1->setDirectory(folder);
  Form4->Memo5->setText("antes");
  Form4->File1MouseDown();
  Form4->File1KeyDown();
  EXPECT_EQ(Form4->Memo5->text(), "antes") << "an empty list shows nothing";
  EXPECT_TRUE(windows.reports.empty());
  writeFile(folder + "/inicio.scp", "msg= olá\r\nfim\r\n");
  writeFile(folder + "/inicio.txt", "outro");
  Form4->File1->reread();
  ASSERT_EQ(Form4->File1->itemList(), std::vector<std::string>{"inicio.scp"});
  Form4->File1MouseDown();
  EXPECT_EQ(Form4->Memo5->text(), "antes") << "nothing picked yet";
  Form4->File1->setItemIndex(0);
  Form4->File1MouseDown();
  EXPECT_EQ(Form4->Memo5->text(), "msg= olá\nfim\n");
  Form4->Memo3->setText("texto atual");
  Form4->Image2Click();
  EXPECT_EQ(Form4->Memo3->text(), "msg= olá\nfim\n");
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  Form4->Memo5->setText("");
  Form4->Image2Click();
  EXPECT_EQ(Form4->Memo3->text(), "");
}

// With Form1->Scp empty, saving sends no request and leaves the mark unsaved.
TEST(EditorWindowTest, SavingWithoutAScriptDoesNothing) {
  CaptureServer server;
  ClientWindows windows(server.root());
  logIn();
  Form1->Scp = "";
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  Form4->btGrsClick();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor);
}

} // namespace
