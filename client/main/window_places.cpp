/*
 * Places windows by clamping fixed points into an area, axis by axis.
 */
#include "client/main/window_places.h"

#include <algorithm>

namespace {

// Clear of the editor's bottom edge (51 + 475) and of the tools window's
// right one (10 + 420).
constexpr QPoint kBelowEditor(440, 530);
constexpr QPoint kResetPlace(440, 336);

// Keeps wanted between first and first + span - length; max comes last, so a window longer than
// span starts at first. E.g. first 0, span 1000, length 600, wanted 440: min gives 400.
int within(int first, int wanted, int length, int span) {
  return std::max(first, std::min(wanted, first + span - length));
}

} // namespace

QPoint placeWithin(const QRect& area, QPoint wanted, QSize size) {
  return {within(area.left(), wanted.x(), size.width(), area.width()),
          within(area.top(), wanted.y(), size.height(), area.height())};
}

QPoint previewStartPlace(const QRect& area, QSize previewSize) {
  return placeWithin(area, kBelowEditor, previewSize);
}

QPoint previewResetPlace(const QRect& area, QSize previewSize) {
  return placeWithin(area, kResetPlace, previewSize);
}
