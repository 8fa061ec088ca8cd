#pragma once

// The map's grid: 20 x 20 cells of 110 x 80 pixels, position n = row * 20 +
// column, all in pixels of the map picture with the origin at the top left.

#include <optional>
#include <string>

namespace mapcore {

constexpr int kColumns = 20;
constexpr int kRows = 20;
constexpr int kCellWidth = 110;
constexpr int kCellHeight = 80;
constexpr int kMapWidth = kColumns * kCellWidth; // 2200
constexpr int kMapHeight = kRows * kCellHeight;  // 1600
constexpr int kPositionCount = kColumns * kRows; // 400

struct Cell {
  int column = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The cell under the map point (x, y), or nothing for a point off the map:
// a press past the map's edge must not name a position beyond 399.
std::optional<Cell> cellAt(int x, int y);

// Position index of a cell and back; `index` is 0 to 399.
int positionIndex(Cell cell);
Cell cellOf(int index);

// The cell's pixels on the map: its top-left corner is (column * 110, row * 80).
PixelRect cellRect(Cell cell);

// Where the tile cursor goes inside the scroll box: the cell's corner less
// the box's scroll positions, since the box's coordinates start at its
// visible corner.
PixelRect cursorRect(Cell cell, int scrollX, int scrollY);

// The position editor's coordinates caption: row first, " X ", column.
std::string coordsCaption(int index);

} // namespace mapcore
