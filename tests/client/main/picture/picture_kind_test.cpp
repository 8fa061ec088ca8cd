/*
 * Checks that loadPictureFile picks a decoder from the kinds named in a file path, and that it
 * leaves the target image alone when a load fails. Each parameterised case writes its file into a
 * fresh temp folder, fills a 1x1 image with kBefore and calls loadPictureFile with the folder and
 * the relative name. It then compares the returned PictureChange, the text of any runtime_error
 * and chosen pixels. Separate tests cover an empty name, the format loadPictureByKind returns, and
 * where loadGifFile puts the rows of an interlaced GIF.
 */
#include "client/main/picture/picture_kind.h"

#include "client/main/picture/gif_loader.h"

#include "tests/client/main/picture/picture_fixtures.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
// A pixel still this colour after the call shows the load did not replace the image.
constexpr QRgb kBefore = 0xFF010203; // what the image shows before a load
const QRgb kRed = qRgb(255, 0, 0);
// near() allows ±3 per channel, so this JPEG colour may come back slightly off.
const QRgb kJpegColour = qRgb(200, 40, 40);
const QRgb kBmpColour = qRgb(10, 200, 30);

// None writes nothing, so the file is missing. The two Corrupt kinds start like a real file and
// then break off into garbage.
enum class Content { None, Png, Jpeg, Gif, Bmp, CorruptJpeg, CorruptGif };

// Every fixture's pixel (1, 0) tells the kinds apart: the PNG's and the GIF's
// are transparent (white), the JPEG's and the BMP's are their flat colour.
void writeContent(Content content, const std::string& path) {
  using namespace picture_fixtures;
  switch (content) {
  case Content::None:
    return;
  case Content::Png: {
    PngSpec s;
    s.width = 2;
    s.colorType = PNG_COLOR_TYPE_RGBA;
    // Two RGBA pixels: (0,0) is opaque red and (1,0) has alpha 0. The cases expect opaque white at
    // (1,0), so transparent parts must come out white.
    s.rows = {255, 0, 0, 255, 0, 0, 0, 0};
    writePng(path, s);
    return;
  }
  case Content::Jpeg:
    writeJpeg(path, 16, 16, kJpegColour);
    return;
  case Content::Gif:
    // Palette red, green, blue, black. Frame one is {0,3} with index 3 transparent, so its (1,0)
    // is white. Frame two is all green and has no transparency, so a green (1,0) would mean the
    // wrong frame was used.
    writeGif(path, {kRed, qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)},
             {{2, 1, {0, 3}, 3}, {2, 1, {1, 1}, -1}});
    return;
  case Content::Bmp: {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(kBmpColour);
    image.save(QString::fromStdString(path), "BMP");
    return;
  }
  case Content::CorruptJpeg:
    // The explicit length of 13 keeps the embedded zero byte, which would otherwise end the string
    // early.
    test_support::writeFile(path, std::string("\xFF\xD8\xFF\xC0\x00\x02garbage", 13));
    return;
  case Content::CorruptGif:
    test_support::writeFile(path, "GIF89a\x02\x00garbage");
    return;
  }
}

struct Pixel {
  int x;
  int y;
  QRgb expected;
};

// fileName is relative to the temp folder. A null error means the call must not throw.
struct KindCase {
  const char* name;
  const char* fileName; // under the adventure folder
  Content content;
  PictureChange change;
  std::vector<Pixel> pixels;
  const char* error = nullptr; // "@" stands for "Error Opening File " + path + "!"
};

const KindCase kCases[] = {
    {"png", "a.png", Content::Png, PictureChange::Loaded, {{0, 0, kRed}, {1, 0, kOpaqueWhite}}},
    {"jpeg",
     "a.jpg",
     Content::Jpeg,
     PictureChange::Loaded,
     {{0, 0, kJpegColour}, {1, 0, kJpegColour}}},
    {"gif_first_frame",
     "a.gif",
     Content::Gif,
     PictureChange::Loaded,
     {{0, 0, kRed}, {1, 0, kOpaqueWhite}}},
    {"bmp", "a.bmp", Content::Bmp, PictureChange::Loaded, {{1, 0, kBmpColour}}},
    {"upper_case_extension", "foto.PNG", Content::Png, PictureChange::Unchanged, {{0, 0, kBefore}}},
    {"jpeg_extension", "foto.jpeg", Content::Jpeg, PictureChange::Unchanged, {{0, 0, kBefore}}},
    {"missing_jpeg", "x.jpg", Content::None, PictureChange::Unchanged, {{0, 0, kBefore}}},
    {"missing_gif", "x.gif", Content::None, PictureChange::Unchanged, {{0, 0, kBefore}}},
    {"corrupt_jpeg", "c.jpg", Content::CorruptJpeg, PictureChange::Unchanged, {{0, 0, kBefore}}},
    {"corrupt_gif", "c.gif", Content::CorruptGif, PictureChange::Unchanged, {{0, 0, kBefore}}},
    {"png_test_first_keeps_png",
     "a.png.jpg",
     Content::Png,
     PictureChange::Loaded,
     {{1, 0, kOpaqueWhite}}},
    {"jpeg_test_after_failed_png",
     "foto.png.jpg",
     Content::Jpeg,
     PictureChange::Unchanged,
     {{0, 0, kBefore}},
     "Error Reading File!"},
    {"gif_after_quiet_jpeg_failure",
     "a.jpg.gif",
     Content::Gif,
     PictureChange::Loaded,
     {{1, 0, kOpaqueWhite}}},
    {"jpeg_in_gif_folder",
     "d.gif/a.jpg",
     Content::Jpeg,
     PictureChange::Loaded,
     {{1, 0, kJpegColour}}},
    {"bmp_in_png_folder",
     "d.png/a.bmp",
     Content::Bmp,
     PictureChange::Unchanged,
     {{0, 0, kBefore}},
     "Error Reading File!"},
    {"missing_png", "x.png", Content::None, PictureChange::Unchanged, {{0, 0, kBefore}}, "@"},
};

// Alpha is ignored. For example, 198,41,40 still matches kJpegColour (200,40,40).
bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
         std::abs(qBlue(a) - qBlue(b)) <= 3;
}

// gtest prints the case name in failure messages instead of the raw struct bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class PictureKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(PictureKindTest, LoadsByEveryKindNamedInThePath) {
  const KindCase& c = GetParam();
  test_support::TempDir dir;
  const std::string path = dir.file(c.fileName);
  // Needed for names such as "d.gif/a.jpg" that include a subfolder.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  writeContent(c.content, path);
  QImage image(1, 1, QImage::Format_RGB32);
  image.fill(kBefore);
  PictureChange change = PictureChange::Unchanged;
  try {
    // The "@" message expects path, the folder and the name joined.
    change = loadPictureFile(QString::fromStdString(dir.path() + "/"), c.fileName, image);
    EXPECT_EQ(c.error, nullptr) << "no error raised";
  } catch (const std::runtime_error& e) {
    // An unexpected throw ends the test here, so the pixel checks are skipped.
    ASSERT_NE(c.error, nullptr) << e.what();
    const std::string expected =
        std::string(c.error) == "@" ? "Error Opening File " + path + "!" : c.error;
    EXPECT_EQ(e.what(), expected);
  }
  // When the call throws, change keeps its Unchanged start value, so every error case expects
  // Unchanged.
  EXPECT_EQ(change, c.change);
  for (const Pixel& p : c.pixels) {
    // Keeps pixel() from reading outside the image, for example at (1,0) of the untouched 1x1
    // image.
    ASSERT_TRUE(image.valid(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(near(image.pixel(p.x, p.y), p.expected))
        << std::hex << image.pixel(p.x, p.y) << " at " << p.x << "," << p.y;
  }
}

// The suffix must be a valid identifier and unique, which each case name is.
INSTANTIATE_TEST_SUITE_P(Paths, PictureKindTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureKind, EmptyNameClearsThePicture) {
  QImage image(1, 1, QImage::Format_RGB32);
  // An empty name gives Cleared and a null image without looking in the folder.
  EXPECT_EQ(loadPictureFile("/nowhere/", "", image), PictureChange::Cleared);
  EXPECT_TRUE(image.isNull());
}

TEST(PictureKind, LoadedPicturesArePlain32BitBitmaps) {
  test_support::TempDir dir;
  for (Content content : {Content::Png, Content::Jpeg, Content::Gif, Content::Bmp}) {
    // The number in the name keeps each kind's file apart, for example Content::Jpeg gives
    // "f2.jpg".
    const std::string path = dir.file("f" + std::to_string(int(content)) +
                                      (content == Content::Png    ? ".png"
                                       : content == Content::Jpeg ? ".jpg"
                                       : content == Content::Gif  ? ".gif"
                                                                  : ".bmp"));
    writeContent(content, path);
    QImage image;
    ASSERT_EQ(loadPictureByKind(QString::fromStdString(path), image), PictureChange::Loaded)
        << path;
    // Each kind, the RGBA PNG and the palette GIF included, must come back as RGB32.
    EXPECT_EQ(image.format(), QImage::Format_RGB32) << path;
  }
}

TEST(PictureKind, InterlacedGifRowsLandInPlace) {
  test_support::TempDir dir;
  const std::string path = dir.file("i.gif");
  // Nine rows reach all four passes, so they are written in the order 0,8,4,2,6,1,3,5,7. The
  // loader has to put each one back at its own y.
  picture_fixtures::GifFrame frame{1, 9, {}, -1, true};
  for (int y = 0; y < 9; ++y)
    frame.indexes.push_back(uint8_t(y % 3));
  picture_fixtures::writeGif(path, {kRed, qRgb(0, 255, 0), qRgb(0, 0, 255)}, {frame});
  QImage image;
  ASSERT_TRUE(loadGifFile(QString::fromStdString(path), image));
  for (int y = 0; y < 9; ++y)
    EXPECT_EQ(image.pixel(0, y), (y % 3 == 0   ? kRed
                                  : y % 3 == 1 ? qRgb(0, 255, 0)
                                               : qRgb(0, 0, 255)))
        << y;
}

} // namespace
