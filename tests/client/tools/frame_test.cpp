/*
 * Drives the tools window Form2 with mouse events and direct handler calls, and checks its
 * starting layout, edit limits, dragging, button faces and page navigation. Each test builds its
 * own ClientWindows first, so the windows start from their default places and page. The send
 * helper and its press, moveTo and release wrappers deliver a QMouseEvent straight to one widget,
 * with positions in that widget's own coordinates. Drag tests therefore state each move relative
 * to where the press happened. Button pictures are checked against images held on Form1.
 */
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/widgets.h"
#include "updater/core/updater_token.h"

#include <QApplication>
#include <QMouseEvent>
#include <QValidator>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

using test_support::ClientWindows;

namespace {

using test_support::takesCharacters;

// Built the way Qt reports real events: a move names no button of its own, only the held one, and
// a release holds no button any more. The global position comes from mapToGlobal, so a handler
// reading either coordinate sees matching values.
void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void press(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  send(target, QEvent::MouseButtonPress, at, button);
}
void moveTo(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  send(target, QEvent::MouseMove, at, button);
}
void release(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  send(target, QEvent::MouseButtonRelease, at, button);
}

// The window opens at (10, 51) with its height at the screen's less 82. Abook fills it less 10 in
// width and 32 in height, and opens on the last of its 12 pages, index 11, with the vertical lock
// on and no drag under way.
TEST(ToolsFrameTest, CreationShowsTheStartPage) {
  ClientWindows windows;
  const int screen = platform::screenHeight();
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form2->top(), 51);
  EXPECT_EQ(Form2->left(), 10);
  EXPECT_EQ(Form2->height(), screen - 82);
  // Wider only by a scroll bar, where the screen is too short for the pages.
  EXPECT_GE(Form2->width(), 420);
  EXPECT_EQ(Form2->Abook->width(), Form2->width() - 10);
  EXPECT_EQ(Form2->Abook->count(), 12);
  EXPECT_EQ(Form2->Abook->pageIndex(), 11);
  EXPECT_EQ(Form2->Abook->height(), Form2->height() - 32);
  EXPECT_EQ(Form2->Lbx10->height(), screen - 330);
  EXPECT_EQ(Form2->Panel1->top(), 590);
  EXPECT_TRUE(Form2->Drag.VertLock);
  EXPECT_FALSE(Form2->Drag.Dragging);
  EXPECT_EQ(Form2->Tic->picture(), Form1->Tic2->picture());
  EXPECT_TRUE(Form2->PanVrs->isHidden());
  EXPECT_TRUE(Form2->Rb1->isHidden());
  EXPECT_TRUE(Form2->Rb2->checked());
  EXPECT_EQ(Form2->lbTit->caption(), "Ferramentas de edição");
  EXPECT_EQ(Form2->XSen->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(Form2->Lbx2->sorted());
  EXPECT_FALSE(Form2->Logo->picture().isNull());
}

// Whether typing may make the edit's text this long: its validator
// refuses a longer text.
// Login and password edits take at most 16 characters; the e-mail and the
// title have no limit.
TEST(ToolsFrameTest, EditsTakeTextUpToTheirLimits) {
  ClientWindows windows;
  const std::pair<platform::Edit*, int> limits[] = {
      {Form2->XLog, 16}, {Form2->XSen, 16}, {Form2->Edit14, 16}, {Form2->Edit15, 16}};
  // Each limit is checked at its boundary: 16 characters are taken and 17 refused.
  for (const auto& [edit, limit] : limits) {
    EXPECT_TRUE(takesCharacters(*edit, limit)) << limit;
    EXPECT_FALSE(takesCharacters(*edit, limit + 1)) << limit;
  }
  // A 5000-character text must pass, far past the 16 of the limited edits.
  for (platform::Edit* unlimited : {Form2->Edit16, Form2->Edit17})
    EXPECT_TRUE(takesCharacters(*unlimited, 5000));
}

// The window moves by the pointer's distance from the press point: left becomes 10 + (130 - 100) =
// 40, then 40 + (90 - 100) = 30. The vertical part of each move is dropped while VertLock is on,
// and once released, moves shift nothing.
TEST(ToolsFrameTest, LockedDragMovesSidewaysOnly) {
  ClientWindows windows;
  Form2->setTop(200);
  press(Form2->Barra, {100, 10});
  EXPECT_TRUE(Form2->Drag.Dragging);
  moveTo(Form2->Barra, {130, 40});
  EXPECT_EQ(Form2->left(), 40);
  EXPECT_EQ(Form2->top(), 200);
  moveTo(Form2->Barra, {90, 0});
  EXPECT_EQ(Form2->left(), 30);
  release(Form2->Barra, {90, 0});
  EXPECT_FALSE(Form2->Drag.Dragging);
  moveTo(Form2->Barra, {150, 10});
  EXPECT_EQ(Form2->left(), 30);
}

// TicMouseDown unlocks the vertical axis. A right-button press on the caption at (20, 8) records
// DragX and DragY, so a move to (25, 38) gives left 10 + 5 = 15 and top 51 + 30 = 81; the next
// move to (20, 0) gives top 81 + (0 - 8) = 73.
TEST(ToolsFrameTest, UnlockedDragFollowsBothWaysFromTheCaptionWithAnyButton) {
  ClientWindows windows;
  Form2->TicMouseDown();
  EXPECT_FALSE(Form2->Drag.VertLock);
  EXPECT_EQ(Form2->Tic->picture(), Form1->Tic1->picture());
  EXPECT_EQ(Form2->top(), 51);
  press(Form2->lbTit, {20, 8}, Qt::RightButton);
  moveTo(Form2->lbTit, {25, 38}, Qt::RightButton);
  EXPECT_EQ(Form2->left(), 15);
  EXPECT_EQ(Form2->top(), 81);
  EXPECT_EQ(Form2->Drag.DragX, 20);
  EXPECT_EQ(Form2->Drag.DragY, 8);
  moveTo(Form2->lbTit, {20, 0}, Qt::RightButton);
  EXPECT_EQ(Form2->left(), 15);
  EXPECT_EQ(Form2->top(), 73);
  release(Form2->lbTit, {20, 0}, Qt::RightButton);
  // Locking again puts the top back at once.
  Form2->TicMouseDown();
  EXPECT_TRUE(Form2->Drag.VertLock);
  EXPECT_EQ(Form2->top(), 51);
  EXPECT_EQ(Form2->Tic->picture(), Form1->Tic2->picture());
}

// Unlocking leaves the top at the 300 it was set to; locking brings it back to 51.
TEST(ToolsFrameTest, TheLockToggleReactsToAPress) {
  ClientWindows windows;
  Form2->setTop(300);
  press(Form2->Tic, {5, 5});
  EXPECT_FALSE(Form2->Drag.VertLock);
  EXPECT_EQ(Form2->top(), 300);
  press(Form2->Tic, {5, 5});
  EXPECT_TRUE(Form2->Drag.VertLock);
  EXPECT_EQ(Form2->top(), 51);
}

TEST(ToolsFrameTest, ButtonsChangeFacesOnPressAndRelease) {
  ClientWindows windows;
  struct Case {
    platform::Image* button;
    platform::Image* down;
    platform::Image* up;
  };
  // Small buttons take the btDw3/btUp3 faces, tall ones btDw2/btUp2 and wide ones btDw1/btUp1, and
  // each button has its up face's size as well as its picture.
  std::vector<Case> cases;
  for (platform::Image* small : {Form2->BtFch, Form2->Image3, Form2->Image4, Form2->Image2,
                                 Form2->Image6, Form2->Image8, Form2->Image9, Form2->Image7,
                                 Form2->Image23, Form2->Image5, Form2->Image17, Form2->Image27})
    cases.push_back({small, Form1->btDw3, Form1->btUp3});
  for (platform::Image* tall :
       {Form2->btLog, Form2->btConta, Form2->Image14, Form2->btAvn, Form2->Image1, Form2->Image24})
    cases.push_back({tall, Form1->btDw2, Form1->btUp2});
  for (platform::Image* wide :
       {Form2->btTrj, Form2->btCnv, Form2->Image19, Form2->Image16, Form2->Image22, Form2->Image21,
        Form2->Image11, Form2->Image25, Form2->Image28, Form2->Image29})
    cases.push_back({wide, Form1->btDw1, Form1->btUp1});
  for (const Case& c : cases) {
    EXPECT_EQ(c.button->picture(), c.up->picture());
    EXPECT_EQ(c.button->size(), c.up->size());
    press(c.button, {2, 2});
    EXPECT_EQ(c.button->picture(), c.down->picture());
    // Without this check, equal down and up pictures would let the press assertion pass with no
    // change of face.
    EXPECT_NE(c.down->picture(), c.up->picture());
    c.button->onClick = nullptr; // the face alone, not the button's work
    release(c.button, {2, 2});
    EXPECT_EQ(c.button->picture(), c.up->picture());
  }
}

// Nothing overlaps or crosses the page's edge: the start page's two family
// pictures, and the new adventure's caption, which wraps between its words.
TEST(ToolsFrameTest, PicturesAndCaptionsStayWithinThePage) {
  ClientWindows windows;
  // The start page's pictures stand below the editor's place, which a
  // screen 1000 high leaves within the window.
  Form2->fitToScreenHeight(1000);
  // Lets the events pending from the refit run before any geometry is read.
  QApplication::processEvents();
  const QRect startPage = Form2->Abook->page(11)->rect();
  const QRect family[] = {Form2->Image30->geometry(), Form2->Image31->geometry()};
  EXPECT_FALSE(family[0].intersects(family[1])) << family[0].right() << " " << family[1].left();
  for (const QRect& picture : family) {
    EXPECT_EQ(picture.width(), 190);
    EXPECT_TRUE(startPage.contains(picture));
  }
  Form2->Abook->setPageIndex(2);
  const platform::Label* caption = Form2->Label34;
  EXPECT_TRUE(Form2->Abook->page(2)->rect().contains(caption->geometry()));
  const QFontMetrics metrics(caption->font());
  // Each word fits the caption's width, so a wrap can fall between the words without splitting
  // one; the wrapped height must then fit the box.
  for (const char* word : {"Criar", "aventura"})
    EXPECT_LE(metrics.horizontalAdvance(word), caption->width()) << word;
  EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
  EXPECT_FALSE(caption->geometry().intersects(Form2->btAvn->geometry()));
  EXPECT_FALSE(Form2->Edit11->geometry().intersects(Form2->btAvn->geometry()));
}

// LogoClick, and a press and release on the start page's Image30, each lead to page 0; a press and
// release on BtFch hides the window.
TEST(ToolsFrameTest, CloseHidesAndTheStartPageLeadsToTheLogin) {
  ClientWindows windows;
  Form2->LogoClick();
  EXPECT_EQ(Form2->Abook->pageIndex(), 0);
  Form2->Abook->setPageIndex(11);
  press(Form2->Image30, {3, 3});
  release(Form2->Image30, {3, 3});
  EXPECT_EQ(Form2->Abook->pageIndex(), 0);
  press(Form2->BtFch, {3, 3});
  release(Form2->BtFch, {3, 3});
  EXPECT_FALSE(Form2->isVisible());
}

} // namespace
