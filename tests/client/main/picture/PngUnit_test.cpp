/*
 * Tests the PNG loader's decoding of every colour type and bit depth, tRNS transparency,
 * interlacing, drawing onto a canvas and its failures, using files written by
 * picture_fixtures::writePng from a PngSpec. The loader works through shared globals: ReadPngFile
 * fills PngPixels, PngRows, PngWidth, PngHeight and PngBytesPerPixel, DrawPngToCanvas reads them,
 * and FreePngBuffer releases them; LoadPngToBitmap decodes into a QImage and leaves PngPixels and
 * PngRows null. Expected pixels assume translucent pixels blend over what the bitmap held, white
 * for a fresh bitmap, and that 16-bit samples are drawn from their high byte.
 */
#include "client/main/picture/PngUnit.h"

#include "tests/client/main/picture/picture_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using picture_fixtures::PngSpec;
using picture_fixtures::writePng;

namespace {

// The background translucent and transparent pixels blend into when a bitmap is decoded fresh.
constexpr QRgb kWhite = 0xFFFFFFFF;

struct PixelCheck {
  int x;
  int y;
  QRgb expected;
};

struct DecodeCase {
  const char* name;
  PngSpec spec;
  // The PngBytesPerPixel left after decoding: grey below 8 bits expands to 1 byte, palettes to 3
  // bytes of RGB, and 16-bit samples keep 2 bytes each.
  int bytesPerPixel;
  std::vector<PixelCheck> checks;
};

PngSpec spec(int width, int height, int colorType, int bitDepth, std::vector<uint8_t> rows) {
  PngSpec s;
  s.width = width;
  s.height = height;
  s.colorType = colorType;
  s.bitDepth = bitDepth;
  s.rows = std::move(rows);
  return s;
}

PngSpec withPalette(PngSpec s, std::vector<png_color> palette, std::vector<uint8_t> alpha = {}) {
  s.palette = std::move(palette);
  s.paletteAlpha = std::move(alpha);
  return s;
}

PngSpec withTransparent(PngSpec s, uint16_t red, uint16_t green, uint16_t blue, uint16_t grey) {
  s.hasTransparentColour = true;
  s.transparentColour.red = red;
  s.transparentColour.green = green;
  s.transparentColour.blue = blue;
  s.transparentColour.gray = grey;
  return s;
}

std::vector<DecodeCase> decodeCases() {
  const int P = PNG_COLOR_TYPE_PALETTE, G = PNG_COLOR_TYPE_GRAY, GA = PNG_COLOR_TYPE_GRAY_ALPHA;
  const int C = PNG_COLOR_TYPE_RGB, CA = PNG_COLOR_TYPE_RGBA;
  // Sub-byte rows pack pixels from the high bit: 0xA0 at 1 bit gives indices 1, 0, 1, and 0x30 at
  // 2 bits gives 0 and 3, where index 3 past a two-entry palette draws black. Grey below 8 bits
  // scales to 0-255, so 2-bit 1 and 4-bit 5 both give 85. Alpha 128 over white: 200 * 128 / 255 =
  // 100 plus 255 * 127 / 255 = 127 gives 227, as grey 100 gives 50 + 127 = 177.
  return {
      {"palette_1bit",
       withPalette(spec(3, 1, P, 1, {0xA0}), {{10, 20, 30}, {200, 100, 50}}),
       3,
       {{0, 0, qRgb(200, 100, 50)}, {1, 0, qRgb(10, 20, 30)}, {2, 0, qRgb(200, 100, 50)}}},
      {"palette_index_past_the_palette",
       withPalette(spec(2, 1, P, 2, {0x30}), {{10, 20, 30}, {40, 50, 60}}),
       3,
       {{0, 0, qRgb(10, 20, 30)}, {1, 0, qRgb(0, 0, 0)}}},
      {"rgb_3x2",
       spec(3, 2, C, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}),
       3,
       {{0, 0, qRgb(1, 2, 3)}, {2, 1, qRgb(16, 17, 18)}}},
      {"rgba_blend_over_white",
       spec(3, 1, CA, 8, {200, 0, 0, 128, 1, 2, 3, 0, 9, 8, 7, 255}),
       4,
       {{0, 0, qRgb(227, 127, 127)}, {1, 0, kWhite}, {2, 0, qRgb(9, 8, 7)}}},
      {"grey_1bit",
       spec(2, 1, G, 1, {0x80}),
       1,
       {{0, 0, qRgb(255, 255, 255)}, {1, 0, qRgb(0, 0, 0)}}},
      {"grey_2bit", spec(2, 1, G, 2, {0x70}), 1, {{0, 0, qRgb(85, 85, 85)}, {1, 0, kWhite}}},
      {"grey_4bit", spec(2, 1, G, 4, {0x5F}), 1, {{0, 0, qRgb(85, 85, 85)}, {1, 0, kWhite}}},
      {"grey_8bit",
       spec(2, 1, G, 8, {77, 200}),
       1,
       {{0, 0, qRgb(77, 77, 77)}, {1, 0, qRgb(200, 200, 200)}}},
      {"grey_16bit",
       spec(2, 1, G, 16, {0x12, 0x34, 0xFE, 0x01}),
       2,
       {{0, 0, qRgb(0x12, 0x12, 0x12)}, {1, 0, qRgb(0xFE, 0xFE, 0xFE)}}},
      {"grey_alpha_8bit",
       spec(3, 1, GA, 8, {100, 0, 100, 255, 100, 128}),
       2,
       {{0, 0, kWhite}, {1, 0, qRgb(100, 100, 100)}, {2, 0, qRgb(177, 177, 177)}}},
      {"grey_alpha_16bit",
       spec(2, 1, GA, 16, {0xAB, 0xCD, 0xFF, 0xFF, 0x10, 0, 0, 0}),
       4,
       {{0, 0, qRgb(0xAB, 0xAB, 0xAB)}, {1, 0, kWhite}}},
      {"rgb_16bit",
       spec(1, 1, C, 16, {0xAB, 1, 0xCD, 2, 0xEF, 3}),
       6,
       {{0, 0, qRgb(0xAB, 0xCD, 0xEF)}}},
      {"rgba_16bit",
       spec(2, 1, CA, 16, {0xAB, 1, 0xCD, 2, 0xEF, 3, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 0, 0}),
       8,
       {{0, 0, qRgb(0xAB, 0xCD, 0xEF)}, {1, 0, kWhite}}},
  };
}

// A transparent-colour (tRNS) chunk of every colour type and bit depth: the
// pixel of that colour shows the white behind it, and a pixel one step away
// from it (at 16 bits, in the low byte alone) stays opaque.
std::vector<DecodeCase> transparentColourCases() {
  const int P = PNG_COLOR_TYPE_PALETTE, G = PNG_COLOR_TYPE_GRAY, C = PNG_COLOR_TYPE_RGB;
  const std::vector<png_color> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  // A tRNS chunk adds an alpha channel to the decoded pixel (grey 1 byte to 2, 16-bit grey 2 to 4,
  // RGB 3 to 4, 16-bit RGB 6 to 8), and palettes expand to 4. A palette alpha list shorter than
  // the palette leaves later entries opaque: in palette_2bit the list {255, 0} makes index 1
  // white, while index 2 stays blue. Alpha 128 on blue gives 255 * 128 / 255 = 128 plus 127 of
  // white, 255, and 127 in red and green.
  return {
      {"grey_1bit",
       withTransparent(spec(2, 1, G, 1, {0x40}), 0, 0, 0, 0),
       2,
       {{0, 0, kWhite}, {1, 0, kWhite}}},
      {"grey_2bit",
       withTransparent(spec(2, 1, G, 2, {0x60}), 0, 0, 0, 1),
       2,
       {{0, 0, kWhite}, {1, 0, qRgb(170, 170, 170)}}},
      {"grey_4bit",
       withTransparent(spec(2, 1, G, 4, {0x5A}), 0, 0, 0, 5),
       2,
       {{0, 0, kWhite}, {1, 0, qRgb(170, 170, 170)}}},
      {"grey_8bit",
       withTransparent(spec(2, 1, G, 8, {77, 200}), 0, 0, 0, 77),
       2,
       {{0, 0, kWhite}, {1, 0, qRgb(200, 200, 200)}}},
      {"grey_16bit",
       withTransparent(spec(2, 1, G, 16, {0x12, 0x34, 0x12, 0x35}), 0, 0, 0, 0x1234),
       4,
       {{0, 0, kWhite}, {1, 0, qRgb(0x12, 0x12, 0x12)}}},
      {"rgb_8bit",
       withTransparent(spec(2, 1, C, 8, {10, 20, 30, 10, 20, 31}), 10, 20, 30, 0),
       4,
       {{0, 0, kWhite}, {1, 0, qRgb(10, 20, 31)}}},
      {"rgb_16bit",
       withTransparent(spec(2, 1, C, 16, {10, 1, 20, 2, 30, 3, 10, 1, 20, 2, 30, 4}), 0x0A01,
                       0x1402, 0x1E03, 0),
       8,
       {{0, 0, kWhite}, {1, 0, qRgb(10, 20, 30)}}},
      {"palette_1bit",
       withPalette(spec(2, 1, P, 1, {0x40}), {colours[0], colours[1]}, {0}),
       4,
       {{0, 0, kWhite}, {1, 0, qRgb(0, 255, 0)}}},
      {"palette_2bit",
       withPalette(spec(2, 1, P, 2, {0x60}), colours, {255, 0}),
       4,
       {{0, 0, kWhite}, {1, 0, qRgb(0, 0, 255)}}},
      {"palette_4bit",
       withPalette(spec(2, 1, P, 4, {0x32}), colours, {255, 255, 0}),
       4,
       {{0, 0, qRgb(9, 9, 9)}, {1, 0, kWhite}}},
      {"palette_8bit",
       withPalette(spec(3, 1, P, 8, {0, 1, 2}), colours, {0, 255, 128}),
       4,
       {{0, 0, kWhite}, {1, 0, qRgb(0, 255, 0)}, {2, 0, qRgb(127, 127, 255)}}},
  };
}

// Reuses a decode case's spec by name and throws invalid_argument for an unknown name, so a
// misspelt name fails the test instead of writing an empty file.
PngSpec layoutSpec(const std::string& name) {
  for (const DecodeCase& c : decodeCases())
    if (c.name == name)
      return c.spec;
  throw std::invalid_argument("no layout case " + name);
}

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class PngDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecodeTest, PaintsDecodedPixelsOverWhite) {
  const DecodeCase& c = GetParam();
  test_support::TempDir dir;
  const std::string path = dir.file("p.png");
  writePng(path, c.spec);
  // Each case is decoded twice: into an empty QImage, which takes the PNG's size and RGB32 format,
  // and into a white bitmap already that size; equal results show a fresh bitmap starts white.
  QImage bitmap;
  LoadPngToBitmap(QString::fromStdString(path), bitmap);
  EXPECT_EQ(PngBytesPerPixel, c.bytesPerPixel);
  EXPECT_EQ(PngPixels, nullptr);
  EXPECT_EQ(PngRows, nullptr);
  ASSERT_EQ(bitmap.size(), QSize(c.spec.width, c.spec.height));
  EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
  for (const PixelCheck& check : c.checks)
    EXPECT_EQ(bitmap.pixel(check.x, check.y), check.expected)
        << "pixel " << check.x << "," << check.y;
  // A bitmap that already has the size is painted over, row by row.
  QImage existing(c.spec.width, c.spec.height, QImage::Format_RGB32);
  existing.fill(kWhite);
  LoadPngToBitmap(QString::fromStdString(path), existing);
  EXPECT_EQ(existing, bitmap);
}

// Both suites run the same test; their cases are named after each case's name, which must be
// unique within its suite.
INSTANTIATE_TEST_SUITE_P(Layouts, PngDecodeTest, ::testing::ValuesIn(decodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(TransparentColour, PngDecodeTest,
                         ::testing::ValuesIn(transparentColourCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ReadPngFile keeps the buffer: 3x2 pixels at 3 bytes make 18 bytes, row 1 starts 9 bytes in, and
// its last byte holds the final sample, 18. FreePngBuffer releases the buffer once the checks are
// done.
TEST(PngUnit, RgbImageOf3x2HoldsAnEighteenByteBlock) {
  test_support::TempDir dir;
  writePng(dir.file("p.png"), layoutSpec("rgb_3x2"));
  ReadPngFile(QString::fromStdString(dir.file("p.png")));
  EXPECT_EQ(PngWidth * PngHeight * PngBytesPerPixel, 18);
  ASSERT_NE(PngRows, nullptr);
  EXPECT_EQ(PngRows[1], PngPixels + 9);
  EXPECT_EQ(PngRows[1][8], 18);
  FreePngBuffer();
}

// Interlaced rows arrive in PNG's Adam7 passes; every one of the 9x7 pixels must still land where
// a plain file puts it.
TEST(PngUnit, InterlacedImageReadsLikeAPlainOne) {
  PngSpec s = spec(9, 7, PNG_COLOR_TYPE_RGB, 8, {});
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      s.rows.insert(s.rows.end(), {uint8_t(x * 20), uint8_t(y * 30), uint8_t(x + y)});
  s.interlaced = true;
  test_support::TempDir dir;
  writePng(dir.file("i.png"), s);
  QImage bitmap;
  LoadPngToBitmap(QString::fromStdString(dir.file("i.png")), bitmap);
  ASSERT_EQ(bitmap.size(), QSize(9, 7));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      ASSERT_EQ(bitmap.pixel(x, y), qRgb(x * 20, y * 30, x + y)) << x << "," << y;
}

// On a black bitmap the white term drops out of the blend, leaving only source * alpha / 255, and
// alpha 0 keeps the old pixel.
TEST(PngUnit, TranslucentPixelsBlendWithWhatTheBitmapHeld) {
  test_support::TempDir dir;
  writePng(dir.file("a.png"), spec(2, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 0, 0, 128, 5, 5, 5, 0}));
  QImage bitmap(2, 1, QImage::Format_RGB32);
  bitmap.fill(qRgb(0, 0, 0));
  LoadPngToBitmap(QString::fromStdString(dir.file("a.png")), bitmap);
  EXPECT_EQ(bitmap.pixel(0, 0), qRgb(100, 0, 0)); // 200 * 128 div 255
  EXPECT_EQ(bitmap.pixel(1, 0), qRgb(0, 0, 0));   // transparent: the old pixel stays
}

// DrawPngToCanvas uses only the rectangle's corner: the 3x3 image lands with its (0,0) at canvas
// (2,1) despite the 1x1 size, and what falls past the 4x3 canvas is cut off. Pixel (3,2) is image
// (1,1), grey 4, and column 1 keeps the red fill.
TEST(PngUnit, DrawsAtTheRectanglesCornerClippedToTheCanvas) {
  PngSpec s = spec(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
  for (int i = 0; i < 9; ++i)
    s.rows.insert(s.rows.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
  test_support::TempDir dir;
  writePng(dir.file("d.png"), s);
  ReadPngFile(QString::fromStdString(dir.file("d.png")));
  QImage canvas(4, 3, QImage::Format_RGB32);
  canvas.fill(qRgb(255, 0, 0));
  DrawPngToCanvas(canvas, QRect(2, 1, 1, 1));
  FreePngBuffer();
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(canvas.pixel(2, 1), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(3, 2), qRgb(4, 4, 4));
  EXPECT_EQ(canvas.pixel(1, 2), qRgb(255, 0, 0));
}

struct FailureCase {
  const char* name;
  std::string (*bytes)(); // the file's content; nullptr: no file at all
  // True only for the missing file, whose error message names the path.
  bool openError;
};

// A 32x32 image with varying samples, whose first half serves as the truncated case.
std::string validPngBytes() {
  test_support::TempDir dir;
  PngSpec s = spec(32, 32, PNG_COLOR_TYPE_RGB, 8, {});
  for (int i = 0; i < 32 * 32 * 3; ++i)
    s.rows.push_back(uint8_t(i * 7 % 251));
  writePng(dir.file("v.png"), s);
  return test_support::readFile(dir.file("v.png"));
}

std::string jpegBytes() {
  test_support::TempDir dir;
  picture_fixtures::writeJpeg(dir.file("j.jpg"), 8, 8, qRgb(1, 2, 3));
  return test_support::readFile(dir.file("j.jpg"));
}

// A 1-bit grey header of 60000 x 60000: tiny on disk, 3.6 GB decoded.
std::string hugePngBytes() {
  test_support::TempDir dir;
  writePng(dir.file("h.png"), spec(1, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}));
  // withHeaderSize changes the width and height recorded in the file's header; the loader must
  // report such a file as a read error.
  return picture_fixtures::withHeaderSize(test_support::readFile(dir.file("h.png")), 60000, 60000);
}

const FailureCase kFailures[] = {
    {"missing", nullptr, true},
    {"truncated",
     [] {
       std::string b = validPngBytes();
       return b.substr(0, b.size() / 2);
     },
     false},
    {"jpeg_named_png", jpegBytes, false},
    {"empty", [] { return std::string(); }, false},
    {"too_large", hugePngBytes, false},
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class PngFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Every failure throws a runtime_error with one of two messages: a file that cannot be opened gets
// one naming its path, and a bad, empty, foreign or oversized file gets the general read message.
// The 1x1 bitmap keeps its size and colour, and PngPixels is null again, so no buffer is left
// behind.
TEST_P(PngFailureTest, RaisesItsMessageAndLeavesTheBitmap) {
  const FailureCase& c = GetParam();
  test_support::TempDir dir;
  const std::string path = dir.file("x.png");
  if (c.bytes != nullptr)
    test_support::writeFile(path, c.bytes());
  QImage bitmap(1, 1, QImage::Format_RGB32);
  bitmap.fill(qRgb(9, 9, 9));
  try {
    LoadPngToBitmap(QString::fromStdString(path), bitmap);
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    const std::string expected =
        c.openError ? "Error Opening File " + path + "!" : "Error Reading File!";
    EXPECT_EQ(e.what(), expected);
  }
  EXPECT_EQ(bitmap.size(), QSize(1, 1));
  EXPECT_EQ(bitmap.pixel(0, 0), qRgb(9, 9, 9));
  EXPECT_EQ(PngPixels, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, PngFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
