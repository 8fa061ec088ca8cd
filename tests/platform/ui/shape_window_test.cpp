/*
 * Checks how a window is shaped from a frame picture, in which exact fuchsia pixels are holes.
 * frameRuns turns each pixel row into one-row rectangles covering its opaque runs, frameRegion
 * joins those runs into a region, and shapeWindowToFrame sizes a form to the picture, removes its
 * border and sets that region as its mask. The frames are drawn from text rows, so each case shows
 * its shape at a glance.
 */
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/shape_window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A small frame drawn from text rows: 'F' is fuchsia, anything else opaque.
QImage frameFrom(const std::vector<std::string>& rows) {
  // The first row sets the width, so every row must be at least that long.
  QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, rows[y][x] == 'F' ? qRgb(255, 0, 255) : qRgb(10, 20, 30));
  return image;
}

struct ShapeCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<QRect> runs; // QRect(left, top, width, height)
};

// Each run is one pixel high and spans a full stretch of opaque pixels; for example ".F.F." gives
// runs at x 0, 2 and 4, each one wide.
const ShapeCase kCases[] = {
    {"no fuchsia: one rectangle a row, the whole width",
     {"....", "...."},
     {QRect(0, 0, 4, 1), QRect(0, 1, 4, 1)}},
    {"an all-fuchsia row gives nothing", {"FFFF", ".FF."}, {QRect(0, 1, 1, 1), QRect(3, 1, 1, 1)}},
    {"an opaque last pixel ends at the right edge",
     {"FF..", "F..F", "...."},
     {QRect(2, 0, 2, 1), QRect(1, 1, 2, 1), QRect(0, 2, 4, 1)}},
    {"one pixel wide", {".", "F", "."}, {QRect(0, 0, 1, 1), QRect(0, 2, 1, 1)}},
    {"alternating pixels", {".F.F."}, {QRect(0, 0, 1, 1), QRect(2, 0, 1, 1), QRect(4, 0, 1, 1)}},
};

TEST(ShapeWindowTest, RunsFollowTheOpaquePixelsOfEachRow) {
  for (const ShapeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frameRuns(frameFrom(c.rows)), c.runs);
  }
}

TEST(ShapeWindowTest, OnlyExactFuchsiaIsAHole) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 255, 255));
  image.setPixel(1, 0, qRgba(254, 0, 255, 255));
  // Alpha is ignored, so fully transparent fuchsia is still a hole, while (254,0,255) is not.
  image.setPixel(2, 0, qRgba(255, 0, 255, 0)); // fuchsia whatever its alpha
  EXPECT_EQ(frameRuns(image), std::vector<QRect>{QRect(1, 0, 1, 1)});
}

TEST(ShapeWindowTest, RegionIsTheUnionOfTheRuns) {
  const QRegion region = frameRegion(frameFrom({"FF..", "...."}));
  EXPECT_FALSE(region.contains(QPoint(0, 0)));
  EXPECT_TRUE(region.contains(QPoint(3, 0)));
  EXPECT_TRUE(region.contains(QPoint(0, 1)));
  EXPECT_EQ(region.boundingRect(), QRect(0, 0, 4, 2));
  // A null image gives an empty region.
  EXPECT_TRUE(frameRegion(QImage()).isEmpty());
}

TEST(ShapeWindowTest, ShapingSizesAndCutsTheWindow) {
  platform::Form window;
  window.resize(50, 50);
  platform::Image frame(&window);
  frame.setPicture(frameFrom({"F..F", "....", "...."}));
  shapeWindowToFrame(window, frame);
  // The window takes the 4x3 size of the picture, and the corner pixels that are fuchsia fall
  // outside the mask.
  EXPECT_EQ(window.size(), QSize(4, 3));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(window.mask().contains(QPoint(1, 0)));
  EXPECT_TRUE(window.mask().contains(QPoint(3, 2)));
}

} // namespace
