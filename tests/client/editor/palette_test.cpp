// The instruction palette and the Script page's templates, clicked in the
// editor window.
#include "client/core/palette_templates.h"
#include "client/editor/Unit4.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using test_support::ClientWindows;

namespace {

using test_support::captionColor;
using test_support::click;

// Looks the label up by its exact caption. A miss is recorded as a non-fatal failure and returns
// nullptr, so callers must check the result before clicking it.
platform::Label* paletteEntry(const std::string& caption) {
  for (platform::Label* label : Form4->PaletteCaptions)
    if (label->caption() == caption)
      return label;
  ADD_FAILURE() << "no entry " << caption;
  return nullptr;
}

// The seven panels sit inside the scroll box's content, each starting below the bottom of the one
// before and the last ending within the content's height. The 88 captions follow PaletteGroups in
// order, each bold with a drag-move cursor.
TEST(PaletteTest, TheGroupsStandOnThePalettePageFromTopToBottom) {
  ClientWindows windows;
  EXPECT_EQ(Form4->Sb1->parentWidget(), Form4->Abook1->page(0));
  const platform::Panel* order[] = {Form4->Panel6, Form4->Panel1, Form4->Panel2, Form4->Panel3,
                                    Form4->Panel4, Form4->Panel5, Form4->Panel7};
  int bottom = -1;
  for (const platform::Panel* panel : order) {
    EXPECT_EQ(panel->parentWidget(), Form4->Sb1->content());
    EXPECT_GT(panel->y(), bottom);
    bottom = panel->geometry().bottom();
  }
  EXPECT_LE(bottom, Form4->Sb1->content()->height());
  // The loop below walks the PaletteGroups entries in order and expects each caption at the same
  // position in PaletteCaptions.
  ASSERT_EQ(Form4->PaletteCaptions.size(), 88u);
  std::size_t i = 0;
  for (const PaletteGroup& group : PaletteGroups)
    for (const PaletteEntry& entry : group.entries) {
      const platform::Label* label = Form4->PaletteCaptions[i++];
      EXPECT_EQ(label->caption(), entry.caption);
      EXPECT_EQ(label->cursor().shape(), Qt::DragMoveCursor);
      EXPECT_TRUE(label->font().bold());
    }
  // A caption holding "<" reads as it is written.
  EXPECT_EQ(paletteEntry("ifreg< reg,vlr,lab")->textFormat(), Qt::PlainText);
}

// Each click inserts a new line at the caret line; the line that stood
// there moves down.
TEST(PaletteTest, EntriesInsertTheirStatementsAtTheCaretLine) {
  // Statements are inserted indented by two spaces. Captions that start with a command type such
  // as "lnk," or "reg," get "cmd= " in front. With CaretLine 1 in "a\nb\nc", the new line lands
  // before "b".
  ClientWindows windows;
  const struct {
    const char* caption;
    const char* line;
  } cases[] = {
      {"retscp= scp", "  retscp= scp"},
      {"return ", "  return "},
      {"reg= reg,valor", "  reg= reg,valor"},
      {"ifreg~ reg,v1,v2,lab", "  ifreg~ reg,v1,v2,lab"},
      {"solta obj ", "  solta obj "},
      {"tenho?? obj,lab", "  tenho?? obj,lab"},
      {"texto= x,y,l,a,S,F,C,T", "  texto= x,y,l,a,S,F,C,T"},
      {"boxon", "  boxon"},
      {"fundo= arq ", "  fundo= arq "},
      {"getloc reg", "  getloc reg"},
      {"janela= width,height", "  janela= width,height"},
      {"objdnt= x,y,l,a,W,Q,B", "  objdnt= x,y,l,a,W,Q,B"},
      {"lnk,x,y,l,a,Sz,txt,dst", "  cmd= lnk,x,y,l,a,Sz,txt,dst"},
      {"reg,x,y,l,a,Sz,R,Cor", "  cmd= reg,x,y,l,a,Sz,R,Cor"},
  };
  for (const auto& c : cases) {
    Form4->Memo3->setText("a\nb\nc");
    Unit4::CaretLine = 1;
    platform::Label* entry = paletteEntry(c.caption);
    ASSERT_TRUE(entry);
    click(entry);
    EXPECT_EQ(Form4->Memo3->text(), std::string("a\n") + c.line + "\nb\nc") << c.caption;
  }
}

// The mensag= and tela= templates take their four numbers from Form2's Msg and Tel edits, in the
// order x, y, width, height: 10,360,880,70 and 5,6,700,300. The other templates use fixed values.
// With CaretLine 0, the line goes above "fim".
TEST(PaletteTest, TheSideColumnTemplates) {
  ClientWindows windows;
  Form2->MsgPx->setContent("10");
  Form2->MsgPy->setContent("360");
  Form2->MsgWd->setContent("880");
  Form2->MsgHt->setContent("70");
  Form2->TelPx->setContent("5");
  Form2->TelPy->setContent("6");
  Form2->TelWd->setContent("700");
  Form2->TelHt->setContent("300");
  const struct {
    platform::Label* TForm4::*label;
    const char* caption;
    const char* line;
  } cases[] = {
      {&TForm4::Label3, "lnk", "  cmd= lnk,0,0,100,100,5,texto,$script"},
      {&TForm4::Label4, "fig", "  cmd= fig,0,0,100,100,imagem,$script"},
      {&TForm4::Label5, "map", "  cmd= map,0,0,100,100,$script"},
      {&TForm4::Label6, "img", "  cmd= img,0,0,100,100,imagem"},
      {&TForm4::Label7, "msg", "  cmd= msg,0,0,100,100,5,texto,biu000000"},
      {&TForm4::Label8, "reg", "  cmd= reg,0,0,100,100,5,[registrador],biu000000"},
      {&TForm4::Label12, "url", "  cmd= url,0,0,100,100,endereço sem http://"},
      {&TForm4::Label13, "web", "  cmd= web,0,0,100,100,endereço com http://"},
      {&TForm4::Label14, "snd", "  cmd= snd,0,0,100,100,som"},
      {&TForm4::Label16, "btn", "  cmd= btn,0,0,100,100,imagem,$script,imagem"},
      {&TForm4::Label88, "objjog=", "  objjog= 0,0,160,40,largura_shape,qt_por_linha"},
      {&TForm4::Label89, "objloc=", "  objloc= 0,0,160,40,largura_shape,qt_por_linha"},
      {&TForm4::Label90, "objdnt=", "  objdnt= 0,0,160,40,largura_shape,qt_por_linha,objeto"},
      {&TForm4::Label204, "mensag=", "  mensag= 10,360,880,70"},
      {&TForm4::Label215, "tela=", "  tela= 5,6,700,300"},
      {&TForm4::Label205, "texto=", "  texto= 0,0,200,100,5,Arial,FFFFFF,bIu000000"},
      {&TForm4::Label15, "qban=", "  qban= 0,0,100,200"},
  };
  for (const auto& c : cases) {
    // Each case names its label through a member pointer, so the one loop checks each label's
    // parent page, caption and inserted line.
    platform::Label* label = Form4->*c.label;
    EXPECT_EQ(label->parentWidget(), Form4->Pan1->page(1));
    EXPECT_EQ(label->caption(), c.caption);
    Form4->Memo3->setText("fim");
    Unit4::CaretLine = 0;
    click(label);
    EXPECT_EQ(Form4->Memo3->text(), std::string(c.line) + "\nfim") << c.caption;
  }
  // The edits are read at the click, as they stand, unsaved and unchecked.
  Form2->MsgPy->setContent("");
  // An empty MsgPy leaves an empty field between commas, and "7x" passes through unchanged.
  Form2->MsgHt->setContent("7x");
  Form4->Memo3->setText("");
  click(Form4->Label204);
  EXPECT_EQ(Form4->Memo3->document()->findBlockByNumber(0).text().toStdString(),
            "  mensag= 10,,880,7x");
}

// CaretLine stays, so the second insertion goes above the first; the
// author's caret stays on its text and the saved mark keeps its colour.
TEST(PaletteTest, InsertingLeavesTheCaretTheCaretLineAndTheSavedMark) {
  ClientWindows windows;
  Form4->Memo3->setText("fim\nret");
  QTextCursor caret(Form4->Memo3->document()->findBlockByNumber(1));
  caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
  Form4->Memo3->setTextCursor(caret);
  Form4->Memo3MouseDown();
  ASSERT_EQ(Unit4::CaretLine, 1);
  click(paletteEntry("goto label"));
  click(paletteEntry("map,x,y,l,a,dst"));
  EXPECT_EQ(Form4->Memo3->text(), "fim\n  cmd= map,x,y,l,a,dst\n  goto label\nret");
  EXPECT_EQ(Unit4::CaretLine, 1);
  const QTextCursor after = Form4->Memo3->textCursor();
  EXPECT_EQ(after.block().text().toStdString(), "ret");
  EXPECT_EQ(after.positionInBlock(), 2);
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kSavedColor);
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  click(Form4->Label5);
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor);
}

// A caret line taken from an earlier, longer text appends the template;
// the new line is plain black whatever the check coloured around it.
TEST(PaletteTest, PastTheLastLineTheTemplateIsAppended) {
  // When CaretLine is past the last line, the template is appended. "fim" gets a newline before
  // it. "fim\n" keeps its trailing newline after it. Empty text gets the line followed by a
  // newline, whatever the caret line.
  ClientWindows windows;
  const struct {
    const char* text;
    int caretLine;
    const char* result;
  } cases[] = {
      {"fim", 5, "fim\n  qban= 0,0,100,200"},
      {"fim\n", 5, "fim\n  qban= 0,0,100,200\n"},
      {"", 0, "  qban= 0,0,100,200\n"},
      {"", 3, "  qban= 0,0,100,200\n"},
  };
  for (const auto& c : cases) {
    Form4->Memo3->setText(c.text);
    Unit4::CaretLine = c.caretLine;
    click(Form4->Label15);
    EXPECT_EQ(Form4->Memo3->text(), c.result) << c.text << " @" << c.caretLine;
  }
  Form4->Memo3->setText("// comentário");
  Form4->SintaxeClick();
  // After the syntax check has coloured the comment, a caret line far past the end makes the
  // template land as block 1.
  Unit4::CaretLine = 9;
  click(Form4->Label15);
  const QTextBlock inserted = Form4->Memo3->document()->findBlockByNumber(1);
  ASSERT_EQ(inserted.text().toStdString(), "  qban= 0,0,100,200");
  // Reads the format of the inserted line's first fragment, which must not carry the check's
  // colour or styles.
  const QTextCharFormat format = inserted.begin().fragment().charFormat();
  EXPECT_EQ(format.foreground().color(), QColor(Qt::black));
  EXPECT_FALSE(format.font().bold());
  EXPECT_FALSE(format.font().italic());
}

} // namespace
