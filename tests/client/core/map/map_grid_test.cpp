/*
 * Checks the map grid's arithmetic from pixels to cells, from cells to position indices and back,
 * and from cells to pixel rectangles, cursor rectangles and captions. The tables pin a grid of 20
 * by 20 cells, each 110 by 80 pixels, covering 2200 by 1600 pixels, with index = row * 20 +
 * column.
 */
#include "client/core/map/map_grid.h"

#include <gtest/gtest.h>

using namespace mapcore;

namespace {

// One point with the column, row and index it must give; for example (110, 80) is column 1, row 1,
// so its index is 1 * 20 + 1 = 21.
struct PointCase {
  int x, y;
  int column, row, index;
};

// The corners and edges of the map and of one cell.
const PointCase kPoints[] = {
    {0, 0, 0, 0, 0},           {109, 79, 0, 0, 0},       {110, 0, 1, 0, 1},
    {0, 80, 0, 1, 20},         {110, 80, 1, 1, 21},      {109, 80, 0, 1, 20},
    {2199, 0, 19, 0, 19},      {0, 1599, 0, 19, 380},    {2199, 1599, 19, 19, 399},
    {2090, 1520, 19, 19, 399}, {2089, 1519, 18, 18, 378}};

TEST(MapGrid, PointsFallInTheirCells) {
  for (const PointCase& c : kPoints) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const std::optional<Cell> cell = cellAt(c.x, c.y);
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell, (Cell{c.column, c.row}));
    EXPECT_EQ(positionIndex(*cell), c.index);
  }
}

// Each point is one pixel past an edge: a negative coordinate, or x 2200 or y 1600, the first
// pixels beyond column 19 and row 19.
TEST(MapGrid, PointsOffTheMapHaveNoCell) {
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2200, 0}, {0, 1600}, {2200, 1600}})
    EXPECT_FALSE(cellAt(x, y)) << x << "," << y;
}

// Both the top-left and bottom-right pixels of each cell's rectangle must land back in that cell,
// which ties the rectangle to exactly that cell.
TEST(MapGrid, IndexAndCellAgreeEverywhere) {
  for (int n = 0; n < kPositionCount; ++n) {
    const Cell cell = cellOf(n);
    EXPECT_EQ(positionIndex(cell), n);
    const PixelRect rect = cellRect(cell);
    EXPECT_EQ(cellAt(rect.left, rect.top), cell);
    EXPECT_EQ(cellAt(rect.left + rect.width - 1, rect.top + rect.height - 1), cell);
  }
}

TEST(MapGrid, CellRectsAtTheCorners) {
  EXPECT_EQ(cellRect(cellOf(0)), (PixelRect{0, 0, 110, 80}));
  EXPECT_EQ(cellRect(cellOf(19)), (PixelRect{2090, 0, 110, 80}));
  // Index 43 is row 2, column 3, so the rectangle starts at 3 * 110 = 330 and 2 * 80 = 160.
  EXPECT_EQ(cellRect(cellOf(43)), (PixelRect{330, 160, 110, 80}));
  EXPECT_EQ(cellRect(cellOf(380)), (PixelRect{0, 1520, 110, 80}));
  EXPECT_EQ(cellRect(cellOf(399)), (PixelRect{2090, 1520, 110, 80}));
}

TEST(MapGrid, CursorFollowsTheScroll) {
  EXPECT_EQ(cursorRect(Cell{3, 2}, 0, 0), (PixelRect{330, 160, 110, 80}));
  // The scroll is subtracted and the size kept: 330 - 300 = 30 and 160 - 100 = 60.
  EXPECT_EQ(cursorRect(Cell{3, 2}, 300, 100), (PixelRect{30, 60, 110, 80}));
}

TEST(MapGrid, CoordsCaptionIsRowThenColumn) {
  EXPECT_EQ(coordsCaption(0), "0 X 0");
  EXPECT_EQ(coordsCaption(43), "2 X 3");
  EXPECT_EQ(coordsCaption(399), "19 X 19");
}

} // namespace
