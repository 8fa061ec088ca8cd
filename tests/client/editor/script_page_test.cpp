// The Script page's text: what goes into the editor from anywhere but the
// check shows plain black whatever the editor showed before and wherever
// the caret stood, and the text is read back exactly as it was typed.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "platform/ui/clipboard.h"
#include "tests/client/client_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>

using test_support::ClientWindows;

namespace {

// A check leaves a comment (teal), a label (blue) and an error line (red).
const char* const kChecked = "// nota\n:lab\n  gotox fim\nfim";

void adventure() {
  Form2->JanWd->setContent("400");
  Form2->JanHt->setContent("300");
  Form2->TotReg->setContent("2");
}

// The characters from `from` to `to` that do not show black regular.
std::string notPlain(int from, int to) {
  std::string found;
  QTextCursor cursor(Form4->Memo3->document());
  for (int at = from; at < to; ++at) {
    cursor.setPosition(at + 1);
    const QTextCharFormat f = cursor.charFormat();
    const QChar c = Form4->Memo3->document()->characterAt(at);
    if (c != QChar::ParagraphSeparator &&
        (f.foreground().color() != Qt::black || f.fontWeight() != QFont::Normal || f.fontItalic()))
      found += QString(c).toStdString();
  }
  return found;
}

void sendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(Form4->Memo3, &down);
}

// Where the caret stands when the text comes in.
struct Caret {
  const char* name;
  int line;
  int column;
  int selected; // characters selected to the right
};

const Caret kCarets[] = {
    {"start of the comment", 0, 0, 0},        {"end of the label", 1, 4, 0},
    {"inside the error line", 2, 6, 0},       {"selection in the comment", 0, 2, 4},
    {"selection in the error line", 2, 3, 5},
};

void placeCaret(const Caret& c) {
  QTextCursor cursor(Form4->Memo3->document()->findBlockByNumber(c.line));
  cursor.setPosition(cursor.position() + c.column);
  cursor.setPosition(cursor.position() + c.selected, QTextCursor::KeepAnchor);
  Form4->Memo3->setTextCursor(cursor);
}

// Each way in gives the span of the text it put in.
struct WayIn {
  const char* name;
  std::function<std::pair<int, int>()> put;
};

std::pair<int, int> wholeText() {
  return {0, Form4->Memo3->document()->characterCount() - 1};
}

std::pair<int, int> beforeCaret(int length) {
  const int at = Form4->Memo3->textCursor().position();
  return {at - length, at};
}

const WayIn kWaysIn[] = {
    {"load",
     [] {
       Form4->showScriptText("  msg= cozinha\n:sala\n// outra");
       return wholeText();
     }},
    {"restore",
     [] {
       Form4->Memo5->setText("  msg= cópia\nfim");
       Form4->Image2Click();
       return wholeText();
     }},
    {"model appended",
     [] {
       const int end = Form4->Memo3->document()->characterCount();
       Form4->Lbx4->add("sala");
       Form4->Lbx4->setItemIndex(0);
       Form4->LoadedModel = "sala";
       Form4->ModelFiles.clear();
       Form4->Memo1->setText("  msg= modelo\n  fim");
       Form4->Image12Click(Form4->Image12);
       return std::pair(end, Form4->Memo3->document()->characterCount() - 1);
     }},
    {"typing",
     [] {
       sendKey(Qt::Key_X, "x");
       sendKey(Qt::Key_Y, "y");
       return beforeCaret(2);
     }},
    {"paste button",
     [] {
       platform::setClipboardText("colado");
       Form4->Image19Click();
       return beforeCaret(6);
     }},
    {"paste shortcut",
     [] {
       platform::setClipboardText("colado");
       sendKey(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
       return beforeCaret(6);
     }},
};

TEST(ScriptPageTest, TextNotFromTheCheckShowsPlainWhateverCameBefore) {
  ClientWindows windows;
  adventure();
  for (const WayIn& way : kWaysIn)
    for (const Caret& caret : kCarets) {
      SCOPED_TRACE(std::string(way.name) + ", caret at " + caret.name);
      Form4->lbGrs->setFontColor(TForm4::kSavedColor);
      Form4->Memo3->setText(kChecked);
      Form4->SintaxeClick();
      placeCaret(caret);
      const auto [from, to] = way.put();
      ASSERT_LT(from, to);
      EXPECT_EQ(notPlain(from, to), "");
      sendKey(Qt::Key_Z, "z");
      EXPECT_EQ(notPlain(Form4->Memo3->textCursor().position() - 1,
                         Form4->Memo3->textCursor().position()),
                "")
          << "typed after it";
    }
  EXPECT_TRUE(windows.reports.empty());
}

// Typing into a checked line is one undo step that takes its look along.
TEST(ScriptPageTest, TypingIntoACheckedLineUndoesInOneStep) {
  ClientWindows windows;
  adventure();
  Form4->Memo3->setText(kChecked);
  Form4->SintaxeClick();
  placeCaret({"", 0, 2, 0});
  sendKey(Qt::Key_X, "x");
  ASSERT_EQ(Form4->Memo3->document()->firstBlock().text().toStdString(), "//x nota");
  Form4->Memo3->document()->undo();
  EXPECT_EQ(Form4->Memo3->document()->firstBlock().text().toStdString(), "// nota");
  EXPECT_EQ(notPlain(0, 7), "// nota") << "the comment keeps its look";
}

const std::string kNbsp = "\u00A0";
const std::string kExact = "// nota" + kNbsp + "aqui\n  msg= Olá" + kNbsp + "mundo" + kNbsp;

// A no-break space is no blank: every reader of the editor's text gets it.
TEST(ScriptPageTest, TheTextIsReadExactlyAsTyped) {
  ClientWindows windows;
  adventure();
  const struct {
    const char* reader;
    std::function<std::string()> read;
  } cases[] = {
      {"text", [] { return Form4->Memo3->text(); }},
      {"check",
       [] {
         Form4->SintaxeClick();
         return Form4->Memo3->text();
       }},
      {"copy button",
       [] {
         Form4->Memo3->selectAll();
         Form4->Image18Click();
         return platform::clipboardText();
       }},
      {"copy shortcut",
       [] {
         Form4->Memo3->selectAll();
         sendKey(Qt::Key_C, QString(QChar(0x03)), Qt::ControlModifier);
         return platform::clipboardText();
       }},
  };
  for (const auto& c : cases) {
    Form4->Memo3->setText(kExact);
    EXPECT_EQ(c.read(), kExact) << c.reader;
  }
  Form4->Memo6->setText(kExact);
  EXPECT_EQ(Form4->Memo6->text(), kExact) << "the series' common text";
}

} // namespace
