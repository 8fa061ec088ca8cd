#include "client/core/map/map_file.h"
#include "tests/client/mapmaker/map_maker_fixture.h"
#include "tests/support/temp_dir.h"

#include <QScrollBar>

using test_support::click;
using test_support::MapMakerTest;
using test_support::pointAt;
using test_support::readFile;
using test_support::writeFile;

namespace {

const QRgb kGround = qRgb(0xCE, 0xCE, 0xCE);
const QRgb kCursorGround = qRgb(0xC0, 0xC0, 0xC0);

QImage rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage cellOfMap(const QImage& map, int n) {
  return rgb(map).copy((n % 20) * 110, (n / 20) * 80, 110, 80);
}

QImage shownMapCell(int n) {
  return cellOfMap(Form1->Mapa->picture(), n);
}

// What the map maker shows of the map where nothing lies behind it: green
// through the see-through parts.
QImage mapOverGreen() {
  QImage out(2200, 1600, QImage::Format_RGB32);
  out.fill(Qt::green);
  Form1->Mapa->render(&out, QPoint(), QRegion(), QWidget::RenderFlags());
  return out;
}

std::string textOf(const mapcore::MapLines& lines) {
  return mapcore::mapFileText(lines);
}

mapcore::MapLines mapWith(std::initializer_list<std::pair<int, std::string>> set) {
  mapcore::MapLines lines = mapcore::emptyMap();
  for (const auto& [n, line] : set)
    lines[n] = line;
  return lines;
}

using MapSurfaceTest = MapMakerTest;

TEST_F(MapSurfaceTest, NewFolderGetsAnEmptyMapOnBothFiles) {
  Form6->LoadMap();
  std::string crlf;
  for (int i = 0; i < 401; ++i)
    crlf += "\r\n";
  EXPECT_EQ(readFile(advFile("mapa.txt")), crlf);
  const QImage map = rgb(mapFile());
  ASSERT_EQ(map.size(), QSize(2200, 1600));
  QImage ground(2200, 1600, QImage::Format_RGB32);
  ground.fill(kGround);
  EXPECT_EQ(map, ground);
  EXPECT_EQ(rgb(Form1->Mapa->picture()), ground);
  EXPECT_EQ(Form6->mapLines(), mapcore::emptyMap());
  EXPECT_TRUE(Form1->Fundo->picture().isNull());
  EXPECT_EQ(Form6->Edit1->content(), "");
  EXPECT_EQ(Form1->Sb1->content()->size(), QSize(2200, 1600));
}

TEST_F(MapSurfaceTest, ExistingMapAndBackgroundAreLoaded) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{43, "17,hall,cave,,garden,,"}, {400, "f.png"}})));
  QImage drawn(2200, 1600, QImage::Format_RGB32);
  drawn.fill(kGround);
  drawn.setPixel(500, 500, qRgb(255, 0, 0));
  drawn.save(QString::fromStdString(advFile("mapa.bmp")), "BMP");
  QImage background(300, 200, QImage::Format_RGB32);
  background.fill(Qt::blue);
  background.save(QString::fromStdString(advFile("f.png")), "PNG");
  Form6->LoadMap();
  EXPECT_EQ(Form6->mapLines()[43], "17,hall,cave,,garden,,");
  EXPECT_EQ(rgb(Form1->Mapa->picture()), drawn);
  EXPECT_EQ(Form6->Edit1->content(), "f.png");
  EXPECT_EQ(Form1->Fundo->geometry(), QRect(0, 0, 2200, 1600));
  EXPECT_EQ(rgb(Form1->Fundo->picture()), background);
}

// A map file cut short reads as padded with empty lines, and the next
// change writes it whole.
TEST_F(MapSurfaceTest, ShortMapFileIsPaddedAndWrittenWhole) {
  writeFile(advFile("mapa.txt"), "17,hall,,,,,\r\n\r\n20,,,,,,\r\n");
  Form6->LoadMap();
  Form6->ShowPosition(399);
  Form6->ShowPosition(2);
  EXPECT_EQ(Form6->NoPos->content(), "");
  Form6->Image3Click();
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{0, "17,hall,,,,,"}})));
}

TEST_F(MapSurfaceTest, UnreadableMapPictureIsReportedAndNothingMoreIsLoaded) {
  writeFile(advFile("mapa.bmp"), "not a bitmap");
  writeFile(advFile("mapa.txt"), textOf(mapWith({{400, "f.png"}})));
  EXPECT_THROW(Form6->LoadMap(), std::runtime_error);
  EXPECT_EQ(Form6->Edit1->content(), "");
}

TEST_F(MapSurfaceTest, SelectingATilePreparesTheCursor) {
  Form6->LoadMap();
  click(Form6->Tc22);
  EXPECT_FALSE(Form6->Shp1->isHidden());
  EXPECT_EQ(Form6->Shp1->top(), Form6->Tc22->top() + 25);
  EXPECT_EQ(Form6->Shp1->tag, 22);
  EXPECT_EQ(Form1->Qdr->tag, 22);
  EXPECT_TRUE(Form1->Qdr->isHidden());
  const QImage tile = rgb(Form6->Tc22->picture());
  const QImage cursor = rgb(Form1->Qdr->picture());
  for (QPoint p : {QPoint(0, 79), QPoint(55, 40), QPoint(47, 0), QPoint(10, 40)})
    EXPECT_EQ(cursor.pixel(p), tile.pixel(p) == kGround ? kCursorGround : tile.pixel(p));
  // Pressing the mark deselects.
  Form6->Shp1MouseDown();
  EXPECT_TRUE(Form6->Shp1->isHidden());
  pointAt(Form1->Mapa, {200, 200});
  EXPECT_TRUE(Form1->Qdr->isHidden());
}

// The cursor follows the mouse over the scrolled map, and a press on it
// stamps the tile, once, writing both files.
TEST_F(MapSurfaceTest, StampingOverTheScrolledMapWritesTheCell) {
  Form6->LoadMap();
  Form1->Sb1->setGeometry(0, 54, 600, 400);
  Form1->Sb1->horizontalScrollBar()->setValue(250);
  Form1->Sb1->verticalScrollBar()->setValue(100);
  ASSERT_EQ(Form1->Sb1->scrollX(), 250);
  click(Form6->Tc17);
  pointAt(Form1->Mapa, {3 * 110 + 60, 2 * 80 + 79});
  EXPECT_EQ(Form1->MapCol, 3);
  EXPECT_EQ(Form1->MapRow, 2);
  ASSERT_TRUE(Form1->Qdr->isVisible());
  QWidget* view = Form1->Sb1->viewport();
  EXPECT_EQ(Form1->Qdr->mapTo(view, QPoint(0, 0)), Form1->Mapa->mapTo(view, QPoint(330, 160)));
  EXPECT_EQ(Form1->Qdr->size(), QSize(110, 80));
  click(Form1->Qdr);
  EXPECT_TRUE(Form6->Shp1->isHidden());
  EXPECT_TRUE(Form1->Qdr->isHidden());
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{43, "17,,,,,,"}})));
  const QImage cursor = rgb(Form1->Qdr->picture());
  EXPECT_EQ(cellOfMap(mapFile(), 43), cursor);
  EXPECT_EQ(shownMapCell(43), cursor);
  // One stamp per selection.
  Form1->QdrMouseDown();
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{43, "17,,,,,,"}})));
}

TEST_F(MapSurfaceTest, StampingANamedPositionKeepsItsNameAndExits) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{21, "17,hall,cave,,garden,,"}})));
  Form6->LoadMap();
  click(Form6->Tc21);
  // A selection survives hiding the map maker's window.
  Form6->hide();
  pointAt(Form1->Mapa, {110, 80});
  click(Form1->Qdr);
  EXPECT_EQ(Form6->mapLines()[21], "21,hall,cave,,garden,,");
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{21, "21,hall,cave,,garden,,"}})));
}

TEST_F(MapSurfaceTest, PressingTheMapShowsThePositionAndDrawsItsCell) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{43, "17,hall,cave,,garden,,"}})));
  Form6->LoadMap();
  Form6->Abook->setPageIndex(0);
  click(Form1->Mapa, {3 * 110 + 5, 2 * 80 + 5});
  EXPECT_EQ(Form6->Abook->pageIndex(), 2);
  EXPECT_EQ(Form6->CurPos, 43);
  EXPECT_EQ(Form6->lbCoords->caption(), "2 X 3");
  EXPECT_EQ(Form6->NoPos->content(), "hall");
  EXPECT_EQ(Form6->Norte->content(), "cave");
  EXPECT_EQ(Form6->Leste->content(), "");
  EXPECT_EQ(Form6->Sul->content(), "garden");
  EXPECT_EQ(Form6->Oeste->content(), "");
  EXPECT_EQ(rgb(Form6->Img->picture()), rgb(Form6->Tc17->picture()));
  const QImage cell = shownMapCell(43);
  EXPECT_EQ(cell.copy(45, 5, 20, 20), rgb(Form6->stNor->picture()));
  EXPECT_EQ(cell.copy(45, 55, 20, 20), rgb(Form6->stSul->picture()));
  // No arrow east or west: the tile shows there.
  const QImage tile = rgb(Form6->Tc17->picture());
  EXPECT_EQ(cell.copy(85, 30, 20, 20), tile.copy(85, 30, 20, 20));
  EXPECT_EQ(cell.copy(5, 30, 20, 20), tile.copy(5, 30, 20, 20));
  // The name is written from (25, 30) in black.
  bool black = false;
  for (int x = 25; x < 60; ++x)
    for (int y = 30; y < 50; ++y)
      black = black || cell.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_TRUE(black);
  // Showing saves nothing.
  EXPECT_EQ(cellOfMap(mapFile(), 43), QImage(cellOfMap(mapFile(), 0)));
}

// Each exit's arrow stands at its own place on the cell.
TEST_F(MapSurfaceTest, EachExitDrawsItsArrowAtItsPlace) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{44, "17,,n,e,s,w,"}})));
  Form6->LoadMap();
  Form6->ShowPosition(44);
  const QImage cell = shownMapCell(44);
  const struct {
    platform::Image* arrow;
    QPoint at;
  } arrows[] = {{Form6->stNor, {45, 5}},
                {Form6->stLes, {85, 30}},
                {Form6->stSul, {45, 55}},
                {Form6->stOes, {5, 30}}};
  for (const auto& [arrow, at] : arrows) {
    const QImage picture = rgb(arrow->picture());
    EXPECT_EQ(cell.copy(QRect(at, picture.size())), picture) << at.x() << "," << at.y();
  }
}

// The name is written on a ground of its own: $CECECE on a map made now,
// white on one read from its file.
TEST_F(MapSurfaceTest, TheNameIsWrittenOnTheGroundOfItsMap) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{43, "17,hall,,,,,"}})));
  // The tile is white where the name's box begins: the $CECECE ground
  // shows there, and on a loaded map any ground but white would.
  ASSERT_EQ(rgb(Form6->Tc17->picture()).pixel(25, 30), qRgb(255, 255, 255));
  for (const auto& [loaded, ground] :
       {std::pair(false, kGround), std::pair(true, qRgb(255, 255, 255))}) {
    SCOPED_TRACE(loaded);
    Form6->LoadMap(); // the first makes mapa.bmp, the second reads it
    Form6->ShowPosition(43);
    EXPECT_EQ(shownMapCell(43).pixel(25, 30), ground);
  }
}

TEST_F(MapSurfaceTest, EveryCodeShowsItsOwnTileAndAnUnknownCodeTheEmptyCell) {
  Form6->LoadMap();
  mapcore::MapLines lines = mapcore::emptyMap();
  for (int code = 10; code <= 33; ++code)
    lines[code] = std::to_string(code) + ",,,,,,";
  lines[5] = "99,,,,,,";
  lines[6] = "x";
  Form6->setMapLines(lines);
  for (int code = 10; code <= 33; ++code) {
    SCOPED_TRACE(code);
    Form6->ShowPosition(code);
    const QImage tile = rgb(Form6->tiles()[code - 10]->picture());
    EXPECT_EQ(rgb(Form6->Img->picture()), tile);
    EXPECT_EQ(shownMapCell(code), tile);
    EXPECT_EQ(Form6->NoPos->content(), "");
  }
  for (int n : {5, 6}) {
    Form6->ShowPosition(17);
    Form6->ShowPosition(n);
    EXPECT_EQ(rgb(Form6->Img->picture()), rgb(Form6->Vazio->picture()));
    EXPECT_EQ(shownMapCell(n), rgb(Form6->Vazio->picture()));
  }
  // A cell with no line shows no picture and no fields.
  Form6->ShowPosition(17);
  Form6->NoPos->setContent("hall");
  Form6->ShowPosition(40);
  EXPECT_TRUE(Form6->Img->picture().isNull());
  EXPECT_EQ(Form6->NoPos->content(), "");
}

TEST_F(MapSurfaceTest, UpdatingWritesTheFieldsAndAnEmptyCellStaysEmpty) {
  Form6->LoadMap();
  Form6->NoPos->setContent("hall");
  Form6->Image2Click();
  EXPECT_EQ(Form6->mapLines(), mapcore::emptyMap());
  Form6->setMapLines(mapWith({{0, "15,,,,,,"}}));
  Form6->Image2Click();
  EXPECT_EQ(Form6->mapLines()[0], "15,hall,,,,,");
  Form6->Norte->setContent("cave");
  Form6->Oeste->setContent("porta");
  emit Form6->Oeste->returnPressed();
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{0, "15,hall,cave,,,porta,"}})));
  EXPECT_EQ(shownMapCell(0).copy(45, 5, 20, 20), rgb(Form6->stNor->picture()));
  EXPECT_EQ(cellOfMap(mapFile(), 0), shownMapCell(0));
}

TEST_F(MapSurfaceTest, DeletingEmptiesTheLineAndTheCellButNotTheEditor) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{43, "17,hall,cave,,garden,,"}})));
  Form6->LoadMap();
  Form6->ShowPosition(43);
  Form6->Image3Click();
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapcore::emptyMap()));
  EXPECT_EQ(cellOfMap(mapFile(), 43), rgb(Form6->Vazio->picture()));
  EXPECT_EQ(Form6->NoPos->content(), "hall");
  EXPECT_EQ(Form6->lbCoords->caption(), "2 X 3");
  Form6->Image2Click();
  EXPECT_EQ(Form6->mapLines(), mapcore::emptyMap());
}

// A map written in Windows-1252, as the system's own programs write it:
// every line the author did not change goes back byte for byte, and the
// names show as that code page reads them.
TEST_F(MapSurfaceTest, AMapInWindows1252KeepsItsBytesAndShowsItsNames) {
  const std::string salao = "17,sal\xE3o,,,,,";
  const std::string background = "f\xE9.png";
  writeFile(advFile("mapa.txt"), textOf(mapWith({{17, salao}, {400, background}})));
  Form6->LoadMap();
  EXPECT_EQ(Form6->Edit1->content(), "f\xC3\xA9.png");
  click(Form6->Tc20);
  pointAt(Form1->Mapa, {5, 5});
  click(Form1->Qdr);
  EXPECT_EQ(readFile(advFile("mapa.txt")),
            textOf(mapWith({{0, "20,,,,,,"}, {17, salao}, {400, background}})));
  Form6->ShowPosition(17);
  EXPECT_EQ(Form6->NoPos->content(), "sal\xC3\xA3o");
  EXPECT_EQ(Form6->Memo1->lines()[17], "17,sal\xC3\xA3o,,,,,");
  // Updated and chosen again as they stand: still not changed.
  Form6->Image2Click();
  emit Form6->Edit1->returnPressed();
  EXPECT_EQ(readFile(advFile("mapa.txt")),
            textOf(mapWith({{0, "20,,,,,,"}, {17, salao}, {400, background}})));
  // A line the author changed is written as typed.
  Form6->Norte->setContent("norte");
  Form6->Image2Click();
  EXPECT_EQ(
      readFile(advFile("mapa.txt")),
      textOf(mapWith({{0, "20,,,,,,"}, {17, "17,sal\xC3\xA3o,norte,,,,"}, {400, background}})));
}

// A map picture that cannot be written raises, and neither file changes:
// an empty mapa.bmp would lose the whole map.
TEST_F(MapSurfaceTest, AMapPictureThatCannotBeWrittenLeavesBothFiles) {
  writeFile(advFile("mapa.txt"), textOf(mapWith({{43, "17,hall,,,,,"}})));
  Form6->LoadMap();
  const std::string picture = readFile(advFile("mapa.bmp"));
  Form1->Mapa->clearPicture();
  Form6->ShowPosition(43);
  EXPECT_THROW(Form6->Image3Click(), std::runtime_error);
  EXPECT_EQ(readFile(advFile("mapa.bmp")), picture);
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{43, "17,hall,,,,,"}})));
}

// The chosen background reaches the file at once, so the next opening of
// the map maker finds it.
TEST_F(MapSurfaceTest, ChosenBackgroundIsWrittenAtOnceAndKept) {
  QImage background(100, 100, QImage::Format_RGB32);
  background.fill(Qt::blue);
  background.save(QString::fromStdString(advFile("f.png")), "PNG");
  Form6->LoadMap();
  Form6->Edit1->setContent("f.png");
  emit Form6->Edit1->returnPressed();
  EXPECT_EQ(rgb(Form1->Fundo->picture()), background);
  EXPECT_EQ(readFile(advFile("mapa.txt")), textOf(mapWith({{400, "f.png"}})));
  Form1->Fundo->clearPicture();
  Form6->LoadMap();
  EXPECT_EQ(Form6->Edit1->content(), "f.png");
  EXPECT_EQ(rgb(Form1->Fundo->picture()), background);
  Form6->Edit1->setContent("missing.png");
  emit Form6->Edit1->returnPressed();
  EXPECT_TRUE(Form1->Fundo->picture().isNull());
}

// The bottom-left cell painted must not hide the background: $CECECE stays
// the see-through colour, on a map made now and on one read from its file.
TEST_F(MapSurfaceTest, MapShowsTheBackgroundThroughItsGroundWhateverItsCorner) {
  Form6->LoadMap();
  click(Form6->Tc10);
  pointAt(Form1->Mapa, {5, 1595});
  click(Form1->Qdr);
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded);
    if (reloaded)
      Form6->LoadMap();
    const QImage shown = mapOverGreen();
    EXPECT_EQ(shown.pixel(0, 1599), kCursorGround);
    EXPECT_EQ(shown.pixel(1000, 800), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(55, 1560), qRgb(255, 255, 255));
  }
}

} // namespace
