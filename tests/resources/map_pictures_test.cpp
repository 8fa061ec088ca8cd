#include "resources/pictures.h"

#include <QColor>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QRgb kGround = qRgb(0xCE, 0xCE, 0xCE);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QRgb at(const QImage& image, int x, int y) {
  return image.pixel(x, y) | 0xFF000000u;
}

enum Side { North, East, South, West };

// Which sides of its cell each tile's passages meet.
struct TileSides {
  int code;
  bool north, east, south, west;
};

const TileSides kTiles[] = {
    {10, false, false, false, false}, {11, false, false, false, true},
    {12, false, true, false, false},  {13, true, false, false, false},
    {14, false, false, true, false},  {15, true, false, true, false},
    {16, false, true, false, true},   {17, true, true, true, true},
    {18, false, true, true, false},   {19, false, false, true, true},
    {20, true, false, false, true},   {21, true, true, false, false},
    {22, true, true, true, false},    {23, true, false, true, true},
    {24, false, true, true, true},    {25, true, true, false, true},
    {26, true, false, false, true},   {27, true, true, false, false},
    {28, false, true, true, false},   {29, false, false, true, true},
    {30, true, false, true, false},   {31, false, true, false, true},
    {32, true, true, true, true},     {33, true, true, true, true},
};

// The pixels along one side of the cell, from its start to its end.
std::vector<QRgb> side(const QImage& tile, Side s) {
  std::vector<QRgb> pixels;
  const bool across = s == North || s == South;
  const int count = across ? tile.width() : tile.height();
  for (int i = 0; i < count; ++i) {
    const int x = across ? i : (s == West ? 0 : tile.width() - 1);
    const int y = across ? (s == North ? 0 : tile.height() - 1) : i;
    pixels.push_back(at(tile, x, y));
  }
  return pixels;
}

// A side with a passage is ground but for the passage: black at 47 and 62
// (x on the top and bottom sides) or 32 and 47 (y on the left and right
// sides), white between; a side without one is ground all along.
std::vector<QRgb> expectedSide(Side s, bool passage) {
  const bool across = s == North || s == South;
  std::vector<QRgb> pixels(across ? 110 : 80, kGround);
  if (!passage)
    return pixels;
  const int first = across ? 47 : 32, last = first + 15;
  for (int i = first; i <= last; ++i)
    pixels[i] = i == first || i == last ? kBlack : kWhite;
  return pixels;
}

TEST(MapPictures, PassagesMeetEachSideAtItsMiddle) {
  for (const TileSides& t : kTiles) {
    SCOPED_TRACE(t.code);
    const QImage tile = resourcePicture(QString("Tc%1").arg(t.code));
    ASSERT_EQ(tile.size(), QSize(110, 80));
    const bool passages[] = {t.north, t.east, t.south, t.west};
    for (Side s : {North, East, South, West}) {
      SCOPED_TRACE(s);
      EXPECT_EQ(side(tile, s), expectedSide(s, passages[s]));
    }
  }
}

// The ground is the colour the map shows its background through, and the
// tiles and arrows are drawn in black and white on it.
TEST(MapPictures, TilesAndArrowsAreBlackAndWhiteOnTheGround) {
  QStringList names = {"stNor", "stLes", "stSul", "stOes"};
  for (int code = 10; code <= 33; ++code)
    names << QString("Tc%1").arg(code);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage image = resourcePicture(name);
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        colours.insert(at(image, x, y));
    EXPECT_EQ(colours, QSet<QRgb>({kGround, kWhite, kBlack}));
    EXPECT_EQ(at(image, 0, image.height() - 1), kGround);
  }
}

TEST(MapPictures, RoomTilesHaveAWhiteRoomInTheMiddleAndCorridorsNone) {
  for (int code = 10; code <= 33; ++code) {
    SCOPED_TRACE(code);
    const QImage tile = resourcePicture(QString("Tc%1").arg(code));
    // A point of the room away from every passage.
    EXPECT_EQ(at(tile, 30, 22) == kWhite, code <= 25);
  }
}

TEST(MapPictures, CodesThirtyTwoAndThirtyThreeLookAlike) {
  EXPECT_EQ(resourcePicture("Tc32").convertToFormat(QImage::Format_RGB32),
            resourcePicture("Tc33").convertToFormat(QImage::Format_RGB32));
}

TEST(MapPictures, EmptyCellIsAllGround) {
  const QImage empty = resourcePicture("Vazio").convertToFormat(QImage::Format_RGB32);
  QImage ground(110, 80, QImage::Format_RGB32);
  ground.fill(kGround);
  EXPECT_EQ(empty, ground);
}

// The drawn pixels of the arrow's lines counted from side `from`: line 0
// is the row or column along that side.
std::vector<int> lineWidths(const QImage& arrow, Side from) {
  std::vector<int> widths;
  for (int line = 0; line < 20; ++line) {
    int drawn = 0;
    for (int along = 0; along < 20; ++along) {
      const int x = from == North || from == South ? along : (from == West ? line : 19 - line);
      const int y = from == West || from == East ? along : (from == North ? line : 19 - line);
      drawn += at(arrow, x, y) != kGround;
    }
    if (drawn)
      widths.push_back(drawn);
  }
  return widths;
}

// Each arrow is 20 x 20 with ground corners; seen from the side it names
// it starts in a narrow tip and ends in a shaft's broad foot.
TEST(MapPictures, ArrowsPointTheirWay) {
  const std::pair<const char*, Side> arrows[] = {
      {"stNor", North}, {"stLes", East}, {"stSul", South}, {"stOes", West}};
  for (const auto& [name, pointing] : arrows) {
    SCOPED_TRACE(name);
    const QImage arrow = resourcePicture(name);
    ASSERT_EQ(arrow.size(), QSize(20, 20));
    for (QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
      EXPECT_EQ(at(arrow, corner.x(), corner.y()), kGround);
    const std::vector<int> widths = lineWidths(arrow, pointing);
    ASSERT_GT(widths.size(), 10u);
    EXPECT_LE(widths.front(), 2);
    EXPECT_GE(widths.back(), 6);
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), widths.back());
  }
}

} // namespace
