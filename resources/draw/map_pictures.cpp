// The map maker's tiles are drawn pixel by pixel from a floor mask: a pixel
// of the floor (a room or a passage) is white, or black where it borders
// the ground, so every shape gets the same one-pixel outline and the
// passages of neighbouring tiles meet exactly. The ground is $CECECE, the
// colour the map shows its background through.

#include "map_pictures.h"

#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <functional>

namespace {

const QRgb kGround = qRgb(0xCE, 0xCE, 0xCE);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

constexpr int kWidth = 110, kHeight = 80;
// A passage meets a cell side here: x 47 to 62 on the top and bottom
// sides, y 32 to 47 on the left and right sides.
constexpr int kPassLeft = 47, kPassRight = 62, kPassTop = 32, kPassBottom = 47;

enum Side { North = 1, East = 2, South = 4, West = 8 };

using Floor = std::function<bool(int x, int y)>;

// Floor pixels next to the ground become the outline. Beyond the picture's
// edge counts as floor when `openEdges`, so a passage stays open where it
// leaves the cell.
QImage paint(int w, int h, const Floor& floor, bool openEdges) {
  QImage image(w, h, QImage::Format_RGB32);
  const auto at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h)
      return openEdges;
    return floor(x, y);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
      image.setPixel(x, y, !floor(x, y) ? kGround : edge ? kBlack : kWhite);
    }
  return image;
}

// A straight passage from a side to the cell's middle.
bool inPassage(int sides, int x, int y) {
  const bool column = x >= kPassLeft && x <= kPassRight;
  const bool row = y >= kPassTop && y <= kPassBottom;
  return ((sides & North) && column && y <= kPassBottom) ||
         ((sides & South) && column && y >= kPassTop) ||
         ((sides & West) && row && x <= kPassRight) || ((sides & East) && row && x >= kPassLeft);
}

// The room: a box with rounded corners in the middle of the cell.
bool inRoom(int x, int y) {
  constexpr double left = 22, top = 14, right = 88, bottom = 66, radius = 10;
  const double px = x + 0.5, py = y + 0.5;
  if (px < left || px > right || py < top || py > bottom)
    return false;
  const double cx = std::clamp(px, left + radius, right - radius);
  const double cy = std::clamp(py, top + radius, bottom - radius);
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

// A bent corridor: a band between two quarter ellipses centred on the cell
// corner between its two sides, as wide as a passage where it meets them.
bool inBend(int cornerX, int cornerY, int x, int y) {
  const double dx = x + 0.5 - cornerX, dy = y + 0.5 - cornerY;
  const auto inside = [&](double rx, double ry) {
    return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0;
  };
  return inside(kPassRight + 1, kPassBottom + 1) && !inside(kPassLeft, kPassTop);
}

QImage room(int sides) {
  return paint(
      kWidth, kHeight, [=](int x, int y) { return inRoom(x, y) || inPassage(sides, x, y); }, true);
}

QImage bend(std::initializer_list<QPoint> corners) {
  return paint(
      kWidth, kHeight,
      [=](int x, int y) {
        for (const QPoint& c : corners)
          if (inBend(c.x(), c.y(), x, y))
            return true;
        return false;
      },
      true);
}

QImage straight(int sides) {
  return paint(
      kWidth, kHeight, [=](int x, int y) { return inPassage(sides, x, y); }, true);
}

// An arrow pointing north; the others are its quarter turns.
QImage arrowNorth() {
  const QPolygon shape({QPoint(10, 1), QPoint(19, 10), QPoint(14, 10), QPoint(14, 19),
                        QPoint(6, 19), QPoint(6, 10), QPoint(1, 10)});
  return paint(
      20, 20, [&](int x, int y) { return shape.containsPoint(QPoint(x, y), Qt::OddEvenFill); },
      false);
}

} // namespace

QList<QPair<QString, QImage>> mapPictures() {
  const int n = North, e = East, s = South, w = West;
  const QImage tiles[] = {
      room(0),
      room(w),
      room(e),
      room(n),
      room(s),
      room(n | s),
      room(e | w),
      room(n | e | s | w),
      room(e | s),
      room(s | w),
      room(n | w),
      room(n | e),
      room(n | e | s),
      room(n | s | w),
      room(e | s | w),
      room(n | e | w),
      bend({QPoint(0, 0)}),                          // 26: north to west
      bend({QPoint(kWidth, 0)}),                     // 27: north to east
      bend({QPoint(kWidth, kHeight)}),               // 28: east to south
      bend({QPoint(0, kHeight)}),                    // 29: south to west
      straight(n | s),                               // 30
      straight(e | w),                               // 31
      bend({QPoint(kWidth, 0), QPoint(0, kHeight)}), // 32: north to east, west to south
      bend({QPoint(kWidth, 0), QPoint(0, kHeight)}), // 33: the same picture
  };
  QList<QPair<QString, QImage>> pictures;
  int code = 10;
  for (const QImage& tile : tiles)
    pictures.append({QString("Tc%1").arg(code++), tile});
  QImage empty(kWidth, kHeight, QImage::Format_RGB32);
  empty.fill(kGround);
  pictures.append({"Vazio", empty});
  const QImage north = arrowNorth();
  const char* names[] = {"stNor", "stLes", "stSul", "stOes"};
  for (int turn = 0; turn < 4; ++turn)
    pictures.append({names[turn], north.transformed(QTransform().rotate(90 * turn))});
  return pictures;
}
