#include "client/core/checker/check_messages.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using test_support::ClientWindows;

namespace {

struct Shown {
  std::string text;
  platform::Color colour;
  bool bold;
  bool italic;

  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << '"' << s.text << "\" " << std::hex << s.colour << (s.bold ? " bold" : "")
             << (s.italic ? " italic" : "");
}

Shown lookOf(const std::string& text, const QTextCharFormat& f) {
  return {text, platform::fromQColor(f.foreground().color()), f.fontWeight() == QFont::Bold,
          f.fontItalic()};
}

// Every line of the editor with the look of its first letter (an empty
// line has none and shows as black regular); a line whose letters do not
// all look the same is marked.
std::vector<Shown> shownLines() {
  std::vector<Shown> lines;
  for (QTextBlock b = Form4->Memo3->document()->begin(); b.isValid(); b = b.next()) {
    Shown line{b.text().toStdString(), 0, false, false};
    if (b.begin() != b.end())
      line = lookOf(line.text, b.begin().fragment().charFormat());
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (lookOf(line.text, it.fragment().charFormat()) != line)
        line.text += " <mixed look>";
    lines.push_back(line);
  }
  return lines;
}

platform::Color captionColor(const platform::Label* label) {
  return platform::fromQColor(label->palette().color(QPalette::WindowText));
}

// A game window of 400 x 300, two registers and the script "sala".
void adventure() {
  Form2->JanWd->setContent("400");
  Form2->JanHt->setContent("300");
  Form2->TotReg->setContent("2");
  Form2->Lbx2->add("sala");
}

constexpr platform::Color kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kTeal = 0x808000;

// Blank lines, leading and trailing ones too, all come back; every kind
// has its colour and style; the check is one undo step and leaves the page
// and the saved mark as they were.
TEST(SintaxeTest, RebuildsTheEditorLineByLineWithTheLookOfEachKind) {
  ClientWindows windows;
  adventure();
  const std::string script = "\n// entrada\n:fim\n  gotox fim\n"
                             "  cmd= fig,10,10,50,50,p.jpg,$sala\n  tela= #3,0,10,10\n\n";
  const std::vector<Shown> expected = {
      {"", kBlack, false, false},
      {"// entrada", kTeal, true, true},
      {":fim", kBlue, true, false},
      {checker::errorLine(checker::kUnknownStatement), kRed, true, false},
      {"  gotox fim", kBlack, false, false},
      {"  cmd= fig,10,10,50,50,p.jpg,$sala", kBlack, false, false},
      {checker::errorLine(checker::registerRangeMessage("2")), kRed, true, false},
      {"  tela= #3,0,10,10", kBlack, false, false},
      {"", kBlack, false, false},
      {"", kBlack, false, false},
  };
  const struct {
    int page;
    platform::Color mark;
  } cases[] = {{1, TForm4::kSavedColor}, {3, TForm4::kUnsavedColor}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Form4->Memo3->setText(script);
    Form4->Pan1->setPageIndex(c.page);
    Form4->lbGrs->setFontColor(c.mark);
    Form4->Sintaxe->onClick();
    EXPECT_EQ(shownLines(), expected);
    EXPECT_EQ(Form4->Pan1->pageIndex(), c.page);
    EXPECT_EQ(captionColor(Form4->lbGrs), c.mark);
    Form4->Memo3->document()->undo();
    EXPECT_EQ(Form4->Memo3->text(), script) << "one undo brings the script back";
  }
  EXPECT_TRUE(windows.reports.empty());
}

// A second check drops the first one's error lines and writes them again;
// even when it changes nothing it is the one step an undo takes back.
TEST(SintaxeTest, CheckingTwiceGivesTheSameText) {
  ClientWindows windows;
  adventure();
  Form4->Memo3->setText("  gotox fim\n  boxon\n  fim");
  Form4->SintaxeClick();
  const std::vector<Shown> once = shownLines();
  ASSERT_EQ(once.size(), 5u);
  Form4->SintaxeClick();
  EXPECT_EQ(shownLines(), once);
  Form4->Memo3->document()->undo();
  EXPECT_EQ(shownLines(), once);
  Form4->Memo3->document()->undo();
  EXPECT_EQ(Form4->Memo3->text(), "  gotox fim\n  boxon\n  fim");
}

void replaceLine(int line, const char* text) {
  QTextCursor cursor(Form4->Memo3->document()->findBlockByNumber(line));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(text);
}

void deleteLine(int line) {
  QTextCursor cursor(Form4->Memo3->document()->findBlockByNumber(line));
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

// A check of a text that an earlier check coloured and the author then
// changed shows exactly what a check of the same text freshly loaded
// shows: the earlier error lines gone, each line in its new kind's look.
// One undo brings back the changed text with the earlier check's looks.
TEST(SintaxeTest, ACheckAfterEditsShowsWhatACheckOfAFreshTextShows) {
  ClientWindows windows;
  adventure();
  const std::string script =
      "// nota\n:lab\n  gotox fim\n  tela= #3,0,10,10\n\n  goto lab\n  fim\n// fim";
  const struct {
    const char* edit;
    std::function<void()> apply;
  } cases[] = {
      {"nothing", [] {}},
      {"faults mended",
       [] {
         replaceLine(3, "  goto lab");
         replaceLine(5, "  tela= #1,0,10,10");
       }},
      {"kinds changed",
       [] {
         replaceLine(0, "  fim");
         replaceLine(1, "// era um label");
         replaceLine(9, "  gotox");
       }},
      {"letters kept in their old look",
       [] {
         QTextCursor cursor(Form4->Memo3->document()->findBlockByNumber(0));
         cursor.deleteChar();
         cursor.deleteChar();
         QTextCursor label(Form4->Memo3->document()->findBlockByNumber(1));
         label.deleteChar();
       }},
      {"error lines moved and typed",
       [] {
         deleteLine(2);
         replaceLine(0, "//!- instrução desconhecida");
         replaceLine(1, "  //!- fora");
       }},
      {"blank lines",
       [] {
         replaceLine(0, "   ");
         replaceLine(9, "\t");
       }},
      {"everything away",
       [] {
         QTextCursor cursor(Form4->Memo3->document());
         cursor.select(QTextCursor::Document);
         cursor.removeSelectedText();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    Form4->Memo3->setText(script);
    Form4->SintaxeClick();
    c.apply();
    const std::string edited = Form4->Memo3->text();
    const std::vector<Shown> before = shownLines();
    Form4->SintaxeClick();
    const std::vector<Shown> inPlace = shownLines();
    Form4->Memo3->document()->undo();
    EXPECT_EQ(Form4->Memo3->text(), edited);
    EXPECT_EQ(shownLines(), before);
    Form4->Memo3->setText(edited);
    Form4->SintaxeClick();
    EXPECT_EQ(inPlace, shownLines());
  }
}

TEST(SintaxeTest, BlankScriptsKeepEveryLine) {
  ClientWindows windows;
  adventure();
  const struct {
    const char* script;
    const char* checked;
  } cases[] = {{"", ""}, {"  \n\t\n ", "\n\n"}, {"\n\nfim", "\n\nfim"}};
  for (const auto& c : cases) {
    Form4->Memo3->setText(c.script);
    Form4->SintaxeClick();
    EXPECT_EQ(Form4->Memo3->text(), c.checked) << c.script;
  }
}

// Shift+Enter breaks a line inside its block: the check reads two lines
// there, gives each its look once and leaves no line twice.
TEST(SintaxeTest, ALineBrokenWithShiftEnterIsCheckedAsTwoLinesNoneTwice) {
  ClientWindows windows;
  adventure();
  Form4->Memo3->setText("// entrada\n  fim");
  QTextCursor cursor(Form4->Memo3->document()->findBlockByNumber(0));
  cursor.movePosition(QTextCursor::EndOfBlock);
  Form4->Memo3->setTextCursor(cursor);
  QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
  QCoreApplication::sendEvent(Form4->Memo3, &shiftEnter);
  Form4->Memo3->insertPlainText(":fim");
  ASSERT_EQ(Form4->Memo3->document()->blockCount(), 2) << "the break stays inside its block";
  ASSERT_EQ(Form4->Memo3->text(), "// entrada\n:fim\n  fim");
  Form4->SintaxeClick();
  EXPECT_EQ(shownLines(), (std::vector<Shown>{{"// entrada", kTeal, true, true},
                                              {":fim", kBlue, true, false},
                                              {"  fim", kBlack, false, false}}));
  Form4->SintaxeClick();
  EXPECT_EQ(Form4->Memo3->text(), "// entrada\n:fim\n  fim");
}

} // namespace
