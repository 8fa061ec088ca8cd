/*
 * Checks the bundled pictures that resourcePicture returns by name. Each listed picture must load
 * at its exact pixel size, and unknown or path-like names must give a null image. Pressed and
 * released button faces must differ. Fuchsia may appear only where a frame's shape needs it: in
 * preview_frame's caption rows around the lettering, and in updater_frame's rounded corners.
 * isFuchsia compares colour bits only, so the alpha byte of a loaded pixel never decides a match.
 */
#include "resources/pictures.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

const QRgb kFuchsia = qRgb(255, 0, 255);

bool isFuchsia(const QImage& image, int x, int y) {
  // Masking with 0xFFFFFF drops the alpha byte on both sides, so 0xFFFF00FF and 0x00FF00FF both
  // count as fuchsia.
  return (image.pixel(x, y) & 0xFFFFFF) == (kFuchsia & 0xFFFFFF);
}

struct PictureSize {
  const char* name;
  int width;
  int height;
};

// Each name with the width and height it must load at. The two _frame entries are skipped by the
// fuchsia scan below, because their own tests say where fuchsia belongs.
const PictureSize kPictures[] = {
    {"btUp", 20, 14},           {"btDw", 20, 14},
    {"btUp3", 20, 14},          {"btDw3", 20, 14},
    {"btUp2", 20, 38},          {"btDw2", 20, 38},
    {"btUp1", 30, 21},          {"btDw1", 30, 21},
    {"Tic1", 14, 14},           {"Tic2", 14, 14},
    {"Topo1", 150, 54},         {"Topo2", 16, 54},
    {"Barra", 418, 24},         {"preview_frame", 940, 480},
    {"updater_frame", 400, 60}, {"Logo", 300, 90},
    {"Image30", 190, 64},       {"Image31", 190, 64},
    {"Icc0", 64, 64},
};

TEST(ResourcePicture, EveryPictureLoadsWithItsSize) {
  for (const PictureSize& p : kPictures) {
    SCOPED_TRACE(p.name);
    const QImage image = resourcePicture(p.name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), p.width);
    EXPECT_EQ(image.height(), p.height);
  }
}

TEST(ResourcePicture, UnknownOrEmptyNameGivesNullImage) {
  EXPECT_TRUE(resourcePicture("noSuchPicture").isNull());
  EXPECT_TRUE(resourcePicture("").isNull());
  // A relative path that ends in a known name must still give a null image, even though btUp
  // itself loads.
  EXPECT_TRUE(resourcePicture("../pictures/btUp").isNull());
}

TEST(ResourcePicture, PressedFacesDifferFromReleasedFaces) {
  const char* pairs[][2] = {{"btUp", "btDw"},
                            {"btUp1", "btDw1"},
                            {"btUp2", "btDw2"},
                            {"btUp3", "btDw3"},
                            {"Tic1", "Tic2"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    // Both faces are converted to RGB32 so that QImage equality, which also compares formats,
    // turns only on pixels.
    const QImage up = resourcePicture(pair[0]).convertToFormat(QImage::Format_RGB32);
    const QImage down = resourcePicture(pair[1]).convertToFormat(QImage::Format_RGB32);
    // Sizes are checked first, so the inequality below can fail only on pixel content.
    ASSERT_EQ(up.size(), down.size());
    EXPECT_NE(up, down);
  }
}

// The faces and brand pictures sit on window backgrounds, never shaped: a
// fuchsia pixel there would be a hole in no window, just a pink speck.
TEST(ResourcePicture, UnshapedPicturesHoldNoFuchsia) {
  for (const PictureSize& p : kPictures) {
    const QString name = p.name;
    // The frames hold fuchsia on purpose and are left to the frame tests.
    if (name.endsWith("_frame"))
      continue;
    SCOPED_TRACE(p.name);
    const QImage image = resourcePicture(name);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_FALSE(isFuchsia(image, x, y)) << x << "," << y;
  }
}

TEST(PreviewFrame, CaptionRowsAreFuchsiaButTheLetteringAtTheLeft) {
  const QImage frame = resourcePicture("preview_frame");
  ASSERT_EQ(frame.size(), QSize(940, 480));
  // An indexed image of at most 16 colours, so every pixel's colour comes from a small colour
  // table.
  EXPECT_EQ(frame.format(), QImage::Format_Indexed8);
  EXPECT_LE(frame.colorCount(), 16);
  // lettering counts the non-fuchsia pixels in the 20 caption rows, and box grows to their
  // bounding rectangle, so box.right() is the rightmost lettering column.
  int lettering = 0;
  QRect box;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 940; ++x)
      if (!isFuchsia(frame, x, y)) {
        ++lettering;
        box |= QRect(x, y, 1, 1);
      }
  // More than 100 such pixels rules out caption rows that are fuchsia all along.
  EXPECT_GT(lettering, 100);
  EXPECT_LT(box.right(), 200); // a short caption at the left
  // No fringe: the lettering is drawn in the frame's own colours only, so
  // no pixel of it is a blend of fuchsia with the ink.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 940; ++x) {
      const QColor c = frame.pixelColor(x, y);
      if (!isFuchsia(frame, x, y)) {
        // Plain fuchsia was already excluded above, so this catches pink near-fuchsia shades: red
        // and blue above 200 with green below 150.
        EXPECT_FALSE(c.red() > 200 && c.blue() > 200 && c.green() < 150) << x << "," << y;
      }
    }
}

TEST(PreviewFrame, BoxBelowCaptionIsWhiteWithDarkBorder) {
  const QImage frame = resourcePicture("preview_frame");
  ASSERT_EQ(frame.size(), QSize(940, 480));
  // Rows 20 to 479 are the box. Row 20, row 479, column 0 and column 939 form its border and must
  // be dark (lightness below 128). Every pixel inside must be exactly white, and no pixel may be
  // fuchsia.
  for (int y = 20; y < 480; ++y)
    for (int x = 0; x < 940; ++x) {
      ASSERT_FALSE(isFuchsia(frame, x, y)) << x << "," << y;
      const bool border = y == 20 || y == 479 || x == 0 || x == 939;
      const QColor c = frame.pixelColor(x, y);
      if (border)
        ASSERT_LT(c.lightness(), 128) << x << "," << y;
      else
        ASSERT_EQ(c, QColor(Qt::white)) << x << "," << y;
    }
}

TEST(UpdaterFrame, CornersAreFuchsiaAndBodyIsNot) {
  const QImage frame = resourcePicture("updater_frame");
  ASSERT_EQ(frame.size(), QSize(400, 60));
  EXPECT_EQ(frame.format(), QImage::Format_Indexed8);
  EXPECT_LE(frame.colorCount(), 16);
  // All four extreme corner pixels must be fuchsia.
  for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 59), QPoint(399, 59)})
    EXPECT_TRUE(isFuchsia(frame, corner.x(), corner.y())) << corner.x() << "," << corner.y();
  // These rows cover the full width, and the loop below covers columns 12 to 387 in every row.
  // Together they leave only a 12 by 12 square at each corner where fuchsia may appear.
  for (int y = 12; y < 48; ++y) // away from the rounded corners
    for (int x = 0; x < 400; ++x)
      ASSERT_FALSE(isFuchsia(frame, x, y)) << x << "," << y;
  for (int x = 12; x < 388; ++x)
    for (int y = 0; y < 60; ++y)
      ASSERT_FALSE(isFuchsia(frame, x, y)) << x << "," << y;
}

} // namespace
