/*
 * Exercises the platform widgets as real Qt widgets. It covers Image sizing, painting and
 * transparency, and Shape brush and pen. It also covers the Label caption and colour, the Edit
 * length limit and display, clicks on CheckBox and RadioButton, StringGrid rows, Memo lines,
 * Notebook pages and clipboard text. Pixels are read back by grabbing a widget into an image,
 * which renders it even while its form is hidden, so most tests never show their form. Colours are
 * compared as the library's Color values through toQColor and fromQColor.
 */
#include "platform/ui/clipboard.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// An ARGB32 bitmap of one colour.
Bitmap filled(int w, int h, Color c) {
  Bitmap b(w, h, QImage::Format_ARGB32);
  b.fill(toQColor(c));
  return b;
}

Color pixelAt(QWidget& w, int x, int y) {
  // grab renders the widget in its current state, so a changed property shows at once.
  return fromQColor(w.grab().toImage().pixelColor(x, y));
}

TEST(Image, AutoSizeTakesThePictureSize) {
  Form f;
  Image img(&f);
  img.setBounds(0, 0, 10, 10);
  img.setPicture(filled(30, 20, clRed));
  // Without autoSize the bounds stay 10x10. autoSize only affects later setPicture calls, so the
  // picture is set again.
  EXPECT_EQ(img.size(), QSize(10, 10));
  img.autoSize = true;
  img.setPicture(filled(30, 20, clRed));
  EXPECT_EQ(img.size(), QSize(30, 20));
  Image face(&f);
  // face gets its own copy, so clearing img below leaves face's picture in place.
  face.assignPicture(img);
  EXPECT_EQ(face.picture(), img.picture());
  img.clearPicture();
  EXPECT_TRUE(img.picture().isNull());
  EXPECT_FALSE(face.picture().isNull());
}

TEST(Image, PaintsAtTheCornerOrStretched) {
  Form f;
  f.setColor(clWhite);
  f.setBounds(0, 0, 100, 100);
  Image img(&f);
  img.setBounds(0, 0, 40, 40);
  img.setPicture(filled(10, 10, clRed));
  EXPECT_EQ(pixelAt(img, 5, 5), clRed);
  // The 10x10 picture sits unstretched at the top-left, and the rest shows the form's white.
  EXPECT_EQ(pixelAt(img, 30, 30), clWhite);
  img.stretch = true;
  EXPECT_EQ(pixelAt(img, 30, 30), clRed);
}

TEST(Image, TransparentCutsTheBottomLeftColour) {
  Form f;
  f.setColor(clWhite);
  f.setBounds(0, 0, 100, 100);
  Image img(&f);
  img.setBounds(0, 0, 20, 20);
  Bitmap b = filled(20, 20, clFuchsia);
  // The bottom-left pixel is fuchsia, so fuchsia turns transparent and only the lime pixel at
  // (5,5) stays visible.
  b.setPixelColor(5, 5, toQColor(clLime));
  img.setPicture(b);
  img.setTransparent(true);
  EXPECT_EQ(pixelAt(img, 5, 5), clLime);
  EXPECT_EQ(pixelAt(img, 10, 10), clWhite);
  // Drawing on the canvas shows too.
  QPainter(&img.canvas()).fillRect(10, 10, 2, 2, toQColor(clMaroon));
  EXPECT_EQ(pixelAt(img, 10, 10), clMaroon);
}

// A fixed transparent colour holds whatever the bottom-left pixel becomes.
TEST(Image, TransparentColourStaysFixedWhenTheCornerIsPainted) {
  Form f;
  f.setColor(clWhite);
  f.setBounds(0, 0, 100, 100);
  Image img(&f);
  img.setBounds(0, 0, 20, 20);
  img.setPicture(filled(20, 20, clFuchsia));
  img.setTransparentColor(clFuchsia);
  // This paints the bottom-left corner lime. With fuchsia fixed as the transparent colour, the
  // lime stays visible while the fuchsia elsewhere is still cut out.
  QPainter(&img.canvas()).fillRect(0, 10, 10, 10, toQColor(clLime));
  EXPECT_EQ(pixelAt(img, 2, 18), clLime);
  EXPECT_EQ(pixelAt(img, 15, 5), clWhite);
}

struct CountedShape : Shape {
  using Shape::Shape;
  // Counts paints, to show that setBrushColor repaints before returning rather than only
  // scheduling an update.
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    Shape::paintEvent(e);
  }
  int paints = 0;
};

TEST(Shape, NewBrushColourIsPaintedAtOnce) {
  Form f;
  f.setBounds(0, 0, 100, 100);
  CountedShape s(&f);
  s.setBounds(0, 0, 20, 20);
  f.setVisible(true);
  // Lets the show and first paints run, so before counts only earlier paints.
  Application::processMessages();
  const int before = s.paints;
  s.setBrushColor(clLime); // no message runs between this and the check
  EXPECT_GT(s.paints, before);
  EXPECT_EQ(s.brushColor(), clLime);
  EXPECT_EQ(pixelAt(s, 10, 10), clLime);
  EXPECT_EQ(pixelAt(s, 0, 0), clBlack); // the pen
  s.setBrushColor(clMaroon);
  EXPECT_EQ(pixelAt(s, 10, 10), clMaroon);
}

// The screen-area rectangle: a dotted frame over the picture behind it.
TEST(Shape, ClearBrushAndDottedPen) {
  Form f;
  f.setColor(clWhite);
  f.setBounds(0, 0, 100, 100);
  Shape s(&f);
  s.setBounds(0, 0, 40, 20);
  s.setBrushColor(clLime);
  s.brushStyle = BrushStyle::Clear;
  s.penStyle = PenStyle::Dot;
  s.penColor = clRed;
  // With a clear brush the interior shows the form's white.
  EXPECT_EQ(pixelAt(s, 20, 10), clWhite);
  int pen = 0, gaps = 0;
  for (int x = 0; x < 40; ++x)
    (pixelAt(s, x, 0) == clRed ? pen : gaps) += 1;
  EXPECT_GT(pen, 5);
  EXPECT_GT(gaps, 5);
  s.brushStyle = BrushStyle::Solid;
  s.penStyle = PenStyle::Solid;
  EXPECT_EQ(pixelAt(s, 20, 10), clLime);
  for (int x = 0; x < 40; ++x)
    EXPECT_EQ(pixelAt(s, x, 0), clRed) << x;
}

TEST(Label, CaptionAndColour) {
  Form f;
  Label l(&f, "Status...");
  EXPECT_EQ(l.caption(), "Status...");
  l.setCaption("Sem conexão!!!");
  EXPECT_EQ(l.caption(), "Sem conexão!!!");
  l.setFontColor(0x553A2B);
  EXPECT_EQ(fromQColor(l.palette().color(QPalette::WindowText)), 0x553A2Bu);
}

TEST(Edit, LimitHoldsForTypingNotForTheProgramsText) {
  Form f;
  f.setVisible(true);
  Edit e(&f);
  int changes = 0;
  e.onChange = [&] { ++changes; };
  // With limit 6 and "abcd", typing "efgh" keeps only "ef". Text set by the program is kept whole
  // even past the limit. Typing then adds nothing, though Backspace still deletes. A limit of 0
  // means no limit: 40000 characters plus one typed.
  e.setLengthLimit(6);
  e.setContent("abcd");
  e.setFocus();
  e.setCursorPosition(4);
  QTest::keyClicks(&e, "efgh");
  EXPECT_EQ(e.content(), "abcdef");
  e.setContent("a much longer value");
  EXPECT_EQ(e.content(), "a much longer value");
  e.setCursorPosition(19);
  QTest::keyClicks(&e, "x");
  EXPECT_EQ(e.content(), "a much longer value");
  QTest::keyClick(&e, Qt::Key_Backspace);
  EXPECT_EQ(e.content(), "a much longer valu");
  e.setLengthLimit(0);
  e.setContent(std::string(40000, 'x'));
  e.setCursorPosition(40000);
  QTest::keyClicks(&e, "y");
  EXPECT_EQ(e.content().size(), 40001u);
  EXPECT_GE(changes, 6);
}

// A text longer than the field is shown from its start, not its end.
TEST(Edit, TheProgramsTextIsShownFromItsStart) {
  Form f;
  f.setVisible(true);
  Edit e(&f);
  e.setGeometry(0, 0, 80, 21);
  e.setContent("começo " + std::string(200, 'x') + " fim");
  // grab forces layout and paint, so the cursor rectangle below reflects what is actually drawn.
  e.grab();
  EXPECT_EQ(e.cursorPosition(), 0);
  // The cursor is at 0 and its rectangle in the left quarter, so the start of the text is what is
  // visible.
  EXPECT_LT(e.inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), e.width() / 4);
}

TEST(Edit, PasswordCharHidesTheText) {
  Form f;
  Edit e(&f);
  e.setPasswordChar('*');
  EXPECT_EQ(e.echoMode(), QLineEdit::Password);
  // 0 switches back to normal echo.
  e.setPasswordChar(0);
  EXPECT_EQ(e.echoMode(), QLineEdit::Normal);
}

TEST(CheckBox, ClickRunsTheHandler) {
  Form f;
  f.setBounds(0, 0, 200, 100);
  CheckBox c(&f, "ligado");
  c.setBounds(0, 0, 100, 20);
  RadioButton r(&f, "Servidor Locaweb");
  r.setBounds(0, 30, 150, 20);
  f.setVisible(true);
  int clicks = 0;
  c.onClick = [&] { ++clicks; };
  r.onClick = [&] { clicks += 10; };
  // The handlers add 1 and 10, so 11 shows that each ran exactly once.
  QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(5, 10));
  QTest::mouseClick(&r, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(clicks, 11);
  EXPECT_TRUE(c.checked());
  EXPECT_TRUE(r.checked());
  EXPECT_EQ(r.caption(), "Servidor Locaweb");
}

TEST(StringGrid, NeverFewerThanOneRow) {
  Form f;
  // Seven columns, and zero rows asked for; the row count is kept at least 1.
  StringGrid g(&f, 7, 0);
  EXPECT_EQ(g.rowCount2(), 1);
  g.setRows(0);
  EXPECT_EQ(g.rowCount2(), 1);
  g.setRows(3);
  EXPECT_EQ(g.rowCount2(), 3);
  EXPECT_EQ(g.cell(6, 2), "");
  g.setCell(6, 2, "Idx");
  EXPECT_EQ(g.cell(6, 2), "Idx");
  // A cell past the grid reads as empty.
  EXPECT_EQ(g.cell(9, 9), "");
  // Setting a cell below the last row grows the grid to that row plus one: row 4 gives 5 rows.
  g.setCell(0, 4, "late");
  EXPECT_EQ(g.rowCount2(), 5);
  EXPECT_EQ(g.cell(0, 4), "late");
}

TEST(Memo, TextLinesAndChange) {
  Form f;
  Memo m(&f);
  int changes = 0;
  m.onChange = [&] { ++changes; };
  m.setText("fim\r\n:lab\r\n");
  // CR LF in the text becomes LF, and the final break adds no line.
  EXPECT_EQ(m.lines(), (std::vector<std::string>{"fim", ":lab"}));
  EXPECT_EQ(m.text(), "fim\n:lab\n");
  EXPECT_GE(changes, 1);
  m.setText("");
  // appendLine also takes a colour and a flag; only the resulting text lines are checked here.
  m.appendLine("//!- instrução desconhecida", clRed, true);
  m.appendLine(":fim", 0xFF0000, true);
  EXPECT_EQ(m.lines(), (std::vector<std::string>{"//!- instrução desconhecida", ":fim"}));
  m.setWordWrap(false);
  EXPECT_EQ(m.lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(Notebook, HasItsPages) {
  Form f;
  // The count given here is the number of pages created.
  Notebook n(&f, 12);
  EXPECT_EQ(n.count(), 12);
  n.setPageIndex(10);
  EXPECT_EQ(n.pageIndex(), 10);
  EXPECT_EQ(n.currentWidget(), n.page(10));
}

TEST(Clipboard, HoldsText) {
  setClipboardText("cmd= botao");
  EXPECT_EQ(clipboardText(), "cmd= botao");
  setClipboardText("");
  EXPECT_EQ(clipboardText(), "");
}

} // namespace
