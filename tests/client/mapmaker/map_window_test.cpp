/*
 * Checks the map maker window's own layout and controls without loading a map: where creation
 * places it, that its palette tiles carry codes from 10 upward with their resource pictures, that
 * its buttons turn the notebook and change face while pressed, that closing keeps the tile
 * selection, that the title bar drags only sideways until the lock icon is pressed, and that the
 * position fields refuse long text and commas. The MapMakerTest fixture has already shown the
 * windows and set the adventure folder.
 */
#include "client/main/button_faces.h"
#include "resources/pictures.h"
#include "tests/client/mapmaker/map_maker_fixture.h"

#include <QValidator>

using test_support::click;
using test_support::MapMakerTest;
using test_support::sendMouse;

namespace {

using MapWindowTest = MapMakerTest;

TEST_F(MapWindowTest, CreationPlacesTheWindowAtTheRightOnTheTiles) {
  EXPECT_EQ(Form6->width(), 150);
  EXPECT_EQ(Form6->height(), 708);
  EXPECT_EQ(Form6->top(), 51);
  // The left edge depends on the screen: on a 1920-pixel screen it is 1920 - 150 - 30 = 1740.
  EXPECT_EQ(Form6->left(), platform::screenWidth() - 150 - 30);
  EXPECT_EQ(Form6->Abook->count(), 4);
  EXPECT_EQ(Form6->Abook->pageIndex(), 0);
  EXPECT_EQ(Form6->lbTit->caption(), "MapMaker");
  EXPECT_TRUE(Form6->Drag.VertLock);
  // While VertLock is set the lock icon shows Form1's Tic2 picture; the drag test below sees it
  // turn to Tic1 once unlocked.
  EXPECT_EQ(Form6->Tic->picture(), Form1->Tic2->picture());
  EXPECT_EQ(Form6->lbCoords->caption(), "0 x 0");
  EXPECT_TRUE(Form6->Shp1->isHidden());
  EXPECT_EQ(Form6->CurPos, 0);
}

TEST_F(MapWindowTest, PaletteTilesCarryTheirCodesAndPictures) {
  int code = 10;
  // The tiles must come in code order, because each one is expected to carry the next code after
  // the one before it.
  for (platform::Image* tile : Form6->tiles()) {
    SCOPED_TRACE(code);
    EXPECT_EQ(tile->tag, code);
    EXPECT_EQ(tile->picture(),
              resourcePicture(QString("Tc%1").arg(code)).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(tile->parentWidget(), Form6->Sb1->content());
    ++code;
  }
  EXPECT_EQ(Form6->Vazio->picture().size(), QSize(110, 80));
  for (platform::Image* arrow : {Form6->stNor, Form6->stLes, Form6->stSul, Form6->stOes})
    EXPECT_EQ(arrow->picture().size(), QSize(20, 20));
}

TEST_F(MapWindowTest, ButtonsTurnTheNotebook) {
  // Each click starts from the page the previous click left, beginning at page 2, so the order of
  // these pairs matters.
  const std::pair<platform::Image*, int> buttons[] = {
      {Form6->Image1, 2}, {Form6->Image17, 0}, {Form6->Image5, 3}, {Form6->Img, 0}};
  Form6->Abook->setPageIndex(2);
  for (const auto& [button, page] : buttons) {
    click(button);
    EXPECT_EQ(Form6->Abook->pageIndex(), page);
  }
}

TEST_F(MapWindowTest, ButtonsChangeFaceWhilePressed) {
  for (platform::Image* button :
       {Form6->BtFch, Form6->Image1, Form6->Image17, Form6->Image2, Form6->Image3, Form6->Image5}) {
    // All six buttons share Form1's btUp3 and btDw3 faces, and a release must put the up face
    // back.
    EXPECT_EQ(button->picture(), Form1->btUp3->picture());
    sendMouse(button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(button->picture(), Form1->btDw3->picture());
    sendMouse(button, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(button->picture(), Form1->btUp3->picture());
  }
}

TEST_F(MapWindowTest, CloseHidesTheWindowAndKeepsTheSelection) {
  click(Form6->Tc17);
  // Closing hides only the map maker: the map surface stays visible and the mark stays on the
  // chosen tile, so a later press on the map can still stamp it.
  click(Form6->BtFch);
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_TRUE(Form1->Sb1->isVisible());
  EXPECT_FALSE(Form6->Shp1->isHidden());
}

TEST_F(MapWindowTest, TitleBarDragsSidewaysWhileLocked) {
  Form6->setLeft(500);
  sendMouse(Form6->Barra, QEvent::MouseButtonPress, {40, 10});
  sendMouse(Form6->Barra, QEvent::MouseMove, {20, 60});
  sendMouse(Form6->Barra, QEvent::MouseButtonRelease, {20, 60});
  // The press at x 40 and the move to x 20 shift the window 20 left, from 500 to 480, while the
  // 50-pixel downward move is ignored because of VertLock.
  EXPECT_EQ(Form6->left(), 480);
  EXPECT_EQ(Form6->top(), 51);
  sendMouse(Form6->Tic, QEvent::MouseButtonPress, {5, 5});
  EXPECT_FALSE(Form6->Drag.VertLock);
  EXPECT_EQ(Form6->Tic->picture(), Form1->Tic1->picture());
  sendMouse(Form6->lbTit, QEvent::MouseButtonPress, {10, 5});
  sendMouse(Form6->lbTit, QEvent::MouseMove, {10, 35});
  // With the lock released, dragging the title 30 down moves the top from 51 to 81; pressing the
  // icon again locks it and puts the top back at 51.
  EXPECT_EQ(Form6->top(), 81);
  sendMouse(Form6->lbTit, QEvent::MouseButtonRelease, {10, 35});
  sendMouse(Form6->Tic, QEvent::MouseButtonPress, {5, 5});
  EXPECT_EQ(Form6->top(), 51);
}

// Whether typing may turn the edit's empty text into `text`.
bool typingTakes(platform::Edit& edit, const QString& text) {
  QString input = text;
  // The cursor sits at the end, as after typing; only Acceptable counts as taken, so an
  // Intermediate answer is a refusal.
  int position = int(text.size());
  return edit.validator() == nullptr ||
         edit.validator()->validate(input, position) == QValidator::Acceptable;
}

// A comma would split a field and move the following exits one place on.
TEST_F(MapWindowTest, PositionFieldsTakeSixteenCharactersAndNoComma) {
  const QString k16 = "abcdefghijklmnop";
  for (platform::Edit* field :
       {Form6->NoPos, Form6->Norte, Form6->Leste, Form6->Sul, Form6->Oeste}) {
    EXPECT_TRUE(typingTakes(*field, k16));
    EXPECT_FALSE(typingTakes(*field, k16 + "q"));
    EXPECT_FALSE(typingTakes(*field, "sala,cave"));
  }
  // The background name edit has the same 16-character limit, but it is not checked for commas.
  EXPECT_TRUE(typingTakes(*Form6->Edit1, k16));
  EXPECT_FALSE(typingTakes(*Form6->Edit1, k16 + "q"));
}

} // namespace
