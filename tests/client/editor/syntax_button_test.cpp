#include "client/core/checker/check_messages.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"

#include <QTextBlock>
#include <QTextDocument>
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

// Every line of the editor with the look of its first letter (an empty
// line has none and shows as black regular).
std::vector<Shown> shownLines() {
  std::vector<Shown> lines;
  for (QTextBlock b = Form4->Memo3->document()->begin(); b.isValid(); b = b.next()) {
    Shown line{b.text().toStdString(), 0, false, false};
    if (b.begin() != b.end()) {
      const QTextCharFormat f = b.begin().fragment().charFormat();
      line.colour = platform::fromQColor(f.foreground().color());
      line.bold = f.fontWeight() == QFont::Bold;
      line.italic = f.fontItalic();
    }
    lines.push_back(line);
  }
  return lines;
}

platform::Color captionColor(const platform::Label* label) {
  return platform::fromQColor(label->palette().color(QPalette::WindowText));
}

// A game window of 400 x 300, two registers and the script "sala".
void adventure() {
  Form2->JanWd->setText("400");
  Form2->JanHt->setText("300");
  Form2->TotReg->setText("2");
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

// A second check drops the first one's error lines and writes them again.
TEST(SintaxeTest, CheckingTwiceGivesTheSameText) {
  ClientWindows windows;
  adventure();
  Form4->Memo3->setText("  gotox fim\n  boxon\n  fim");
  Form4->SintaxeClick();
  const std::vector<Shown> once = shownLines();
  ASSERT_EQ(once.size(), 5u);
  Form4->SintaxeClick();
  EXPECT_EQ(shownLines(), once);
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

} // namespace
