/*
 * Converts between map pixels, cells and position indexes, row by row with 20 columns: the point
 * (230, 170) is column 2, row 2, index 42.
 */
#include "client/core/map/map_grid.h"

namespace mapcore {

std::optional<Cell> cellAt(int x, int y) {
  if (x < 0 || y < 0 || x >= kMapWidth || y >= kMapHeight)
    return std::nullopt;
  return Cell{x / kCellWidth, y / kCellHeight};
}

int positionIndex(Cell cell) {
  return cell.row * kColumns + cell.column;
}

// Undoes positionIndex: index 45 gives column 5, row 2.
Cell cellOf(int index) {
  return Cell{index % kColumns, index / kColumns};
}

PixelRect cellRect(Cell cell) {
  return PixelRect{cell.column * kCellWidth, cell.row * kCellHeight, kCellWidth, kCellHeight};
}

PixelRect cursorRect(Cell cell, int scrollX, int scrollY) {
  PixelRect rect = cellRect(cell);
  rect.left -= scrollX;
  rect.top -= scrollY;
  return rect;
}

std::string coordsCaption(int index) {
  return std::to_string(index / kColumns) + " X " + std::to_string(index % kColumns);
}

} // namespace mapcore
