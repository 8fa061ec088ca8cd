// The main window's map surface: the tile cursor that follows the mouse
// while a tile is selected, the stamp, and the press that shows a position.
#include "client/core/map/map_grid.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"

using namespace mapcore;

namespace {

// The tile drawn over the cursor's own ground, its $CECECE parts left out.
QImage cursorPicture(const QImage& tile) {
  QImage cursor(kCellWidth, kCellHeight, QImage::Format_RGB32);
  cursor.fill(QColor(0xC0, 0xC0, 0xC0));
  const QImage source = tile.convertToFormat(QImage::Format_RGB32);
  const QRgb ground = qRgb(0xCE, 0xCE, 0xCE);
  for (int y = 0; y < std::min(source.height(), kCellHeight); ++y)
    for (int x = 0; x < std::min(source.width(), kCellWidth); ++x)
      if ((source.pixel(x, y) | 0xFF000000u) != ground)
        cursor.setPixel(x, y, source.pixel(x, y));
  return cursor;
}

// A tile is selected while its mark is shown; hiding the map maker's window
// keeps the selection.
bool tileSelected() {
  return !Form6->Shp1->isHidden();
}

} // namespace

void TForm1::bindMapSurface() {
  Mapa->onMouseMove = [this](int x, int y) { MapaMouseMove(x, y); };
  Mapa->onMouseDown = [this](platform::MouseButton b, int x, int y) { MapaMouseDown(b, x, y); };
  Qdr->onMouseDown = [this](platform::MouseButton, int, int) { QdrMouseDown(); };
}

// The cursor lives on the scroll box's content, which scrolls with the map,
// so the cell's own corner puts it over the cell under the mouse.
void TForm1::MapaMouseMove(int X, int Y) {
  const std::optional<Cell> cell = cellAt(X, Y);
  if (!tileSelected() || !cell)
    return;
  MapCol = cell->column;
  MapRow = cell->row;
  const PixelRect rect = cellRect(*cell);
  Qdr->setGeometry(rect.left, rect.top, rect.width, rect.height);
  Qdr->show();
  Qdr->raise();
}

// One stamp per selection; the cell shows the new tile alone until the
// position is shown again.
void TForm1::QdrMouseDown() {
  if (!tileSelected())
    return;
  Form6->Shp1->hide();
  Qdr->hide();
  const Cell cell{MapCol, MapRow};
  const PixelRect rect = cellRect(cell);
  Form6->drawOnMap(Qdr->picture(), rect.left, rect.top);
  MapLines lines = Form6->mapLines();
  const int n = positionIndex(cell);
  lines[n] = stampedLine(lines[n], Qdr->tag);
  Form6->setMapLines(lines);
  Form6->saveMapFiles();
}

void TForm1::MapaMouseDown(platform::MouseButton, int X, int Y) {
  const std::optional<Cell> cell = cellAt(X, Y);
  if (!cell)
    return;
  Form6->Abook->setPageIndex(2);
  Form6->ShowPosition(positionIndex(*cell));
}

void TForm6::Tc10Click(platform::Image* Sender) {
  Shp1->setTop(Sender->top() + 25);
  Shp1->tag = Sender->tag;
  Shp1->show();
  Shp1->raise();
  Form1->Qdr->setPicture(cursorPicture(Sender->picture()));
  Form1->Qdr->tag = Sender->tag;
}

void TForm6::Shp1MouseDown() {
  Shp1->hide();
  Form1->Qdr->hide();
}
