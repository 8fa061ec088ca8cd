#pragma once

// Where windows stand on the author's screen.

#include <QPoint>
#include <QRect>
#include <QSize>

// The place nearest to `wanted` at which a window of `size` lies within
// `area`. A window larger than the area keeps to the area's top left, so
// that its title and frame stay within reach.
QPoint placeWithin(const QRect& area, QPoint wanted, QSize size);

// The preview's place at start: below the editor's default place (Top 51,
// 475 high) and beside the tools window, moved into `area` where the area
// has no room for it there.
QPoint previewStartPlace(const QRect& area, QSize previewSize);

// The place the tools page's "Reposicionar o visor" gives the preview,
// moved into `area` where it would leave it.
QPoint previewResetPlace(const QRect& area, QSize previewSize);
