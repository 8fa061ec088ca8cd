#include "client/core/map/map_bitmap.h"

#include <gtest/gtest.h>

using namespace mapcore;

namespace {

std::string bytesOf(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values)
    bytes += static_cast<char>(value);
  return bytes;
}

// Two rows of two pixels, three words apart: the file holds the bottom row
// first, blue, green, red a pixel, each row padded to eight bytes.
TEST(MapBitmap, RowsAreWrittenBottomFirstInBlueGreenRed) {
  const std::uint32_t pixels[] = {0xFF112233, 0x00445566, 0xDEADBEEF,
                                  0xFFAABBCC, 0xFFDDEEFF, 0xDEADBEEF};
  const std::string expected =
      bytesOf({'B',  'M',  70,   0,    0,    0,    0, 0, 0, 0, 54, 0, 0, 0,        // file
               40,   0,    0,    0,    2,    0,    0, 0, 2, 0, 0,  0, 1, 0, 24, 0, // info
               0,    0,    0,    0,    16,   0,    0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, //
               0,    0,    0,    0,                                                            //
               0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0, 0, // bottom row
               0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0});
  // A buffer left from a larger picture is cut to size, padding and all.
  std::string bytes(200, 'x');
  ASSERT_TRUE(writeBitmapFile({pixels, 2, 2, 3}, bytes));
  EXPECT_EQ(bytes, expected);
}

TEST(MapBitmap, APictureWithNoPixelsGivesNoFile) {
  const std::uint32_t pixel = 0;
  std::string bytes;
  EXPECT_FALSE(writeBitmapFile({nullptr, 2, 2, 2}, bytes));
  EXPECT_FALSE(writeBitmapFile({&pixel, 0, 1, 1}, bytes));
  EXPECT_FALSE(writeBitmapFile({&pixel, 1, 0, 1}, bytes));
}

} // namespace
