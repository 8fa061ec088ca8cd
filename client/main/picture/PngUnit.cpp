#include "client/main/picture/PngUnit.h"

#include "client/main/picture/png_rows.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <stdexcept>
#include <string>

int32_t PngWidth = 0;
int32_t PngHeight = 0;
int32_t PngBitDepth = 0;
int32_t PngColorType = 0;
int32_t PngBytesPerPixel = 0;
uint8_t* PngPixels = nullptr;
uint8_t** PngRows = nullptr;

namespace {

const char* const kReadError = "Error Reading File!";

enum class ReadOutcome { Read, NotCreated, Failed };

// How a palette image is decoded: expanded by libpng into the unit's pixel
// layouts (what ReadPngFile gives), or kept as one index a pixel and painted
// through its colours over white, which spares libpng's pass that writes
// every pixel out at four bytes (most of the cost beyond inflating).
enum class PaletteRead { Expanded, AsIndexes };

// The colours of the image read as indexes, over white, by index; indexes
// past the palette are opaque black, as libpng expands them.
uint32_t gPaletteOverWhite[256];
bool gPaletteTransparent = false;
bool gReadAsIndexes = false;

// libpng's errors come back here; the jump returns control to the setjmp of
// readWithLibpng. Only plain C frames lie in between, so no destructor is
// skipped.
[[noreturn]] void onPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void readHeader(png_structp png, png_infop info) {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  PngWidth = static_cast<int32_t>(width);
  PngHeight = static_cast<int32_t>(height);
  PngBitDepth = bitDepth;
  PngColorType = colorType;
}

// Both the decoded block and the 32-bit bitmap it is painted into must stay
// under the limit; this also keeps every size computation far from overflow.
bool fitsSizeLimit(size_t rowBytes) {
  const uint64_t pixels = uint64_t(PngWidth) * uint64_t(PngHeight);
  return uint64_t(rowBytes) * uint64_t(PngHeight) <= kPngMaxBlockBytes &&
         pixels * 4 <= kPngMaxBlockBytes;
}

// The palette's colours as the 4-byte layout's painter would paint them.
void keepPaletteOverWhite(png_structp png, png_infop info) {
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  gPaletteTransparent = png_get_valid(png, info, PNG_INFO_tRNS) == PNG_INFO_tRNS;
  if (gPaletteTransparent)
    png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
  for (int i = 0; i < 256; ++i) {
    uint8_t rgba[4] = {0, 0, 0, 0}; // red, green, blue, inverted alpha
    if (i < count) {
      rgba[0] = colours[i].red;
      rgba[1] = colours[i].green;
      rgba[2] = colours[i].blue;
    }
    if (alpha != nullptr && i < alphaCount)
      rgba[3] = uint8_t(255 - alpha[i]);
    uint32_t white = 0xFFFFFFFFu;
    pngRowPainter(4, 8)(rgba, &white, 1);
    gPaletteOverWhite[i] = white;
  }
}

void askForTransformations(png_structp png, png_infop info, PaletteRead palette) {
  png_set_invert_alpha(png);
  gReadAsIndexes = PngColorType == PNG_COLOR_TYPE_PALETTE && palette == PaletteRead::AsIndexes;
  if (gReadAsIndexes) {
    keepPaletteOverWhite(png, info);
    if (PngBitDepth < 8)
      png_set_packing(png);
    png_set_interlace_handling(png);
    return;
  }
  if (PngColorType == PNG_COLOR_TYPE_PALETTE && PngBitDepth <= 8)
    png_set_expand(png);
  if (PngColorType == PNG_COLOR_TYPE_GRAY && PngBitDepth < 8)
    png_set_expand(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) == PNG_INFO_tRNS)
    png_set_expand(png);
  if (PngBitDepth < 8)
    png_set_packing(png);
  if (PngBitDepth == 16)
    png_set_swap(png);
  // Interlaced images are read whole by png_read_image; asking here keeps
  // libpng from warning about it.
  png_set_interlace_handling(png);
}

// The read proper; may leave through onPngError. Returns false for an image
// the decoder refuses (too large) or when memory runs out.
bool decodeInto(png_structp png, png_infop info, FILE* fp, PaletteRead palette) {
  png_init_io(png, fp);
  png_set_read_status_fn(png, nullptr);
  png_read_info(png, info);
  readHeader(png, info);
  askForTransformations(png, info, palette);
  png_read_update_info(png, info);
  readHeader(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  if (PngWidth <= 0 || !fitsSizeLimit(rowBytes))
    return false;
  PngBytesPerPixel = static_cast<int32_t>(rowBytes / size_t(PngWidth));
  if (!AllocPngBuffer())
    return false;
  if (PngPixels != nullptr && PngRows != nullptr)
    png_read_image(png, PngRows);
  return true;
}

// C-style on purpose: setjmp/longjmp must not cross C++ objects.
ReadOutcome readWithLibpng(FILE* fp, PaletteRead palette) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
  if (png == nullptr)
    return ReadOutcome::NotCreated;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return ReadOutcome::Failed;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return ReadOutcome::Failed;
  }
  const bool read = decodeInto(png, info, fp, palette);
  png_destroy_read_struct(&png, &info, nullptr);
  return read ? ReadOutcome::Read : ReadOutcome::Failed;
}

void resetState() {
  FreePngBuffer();
  PngWidth = 0;
  PngHeight = 0;
}

// The bitmap takes the image's size; what it held stays in the overlap and
// new pixels are white, as a freshly sized bitmap's are.
QImage sizedBitmap(const QImage& old, int width, int height) {
  if (width <= 0 || height <= 0)
    return QImage();
  QImage canvas(width, height, QImage::Format_RGB32);
  if (canvas.isNull())
    return canvas;
  canvas.fill(0xFFFFFFFFu);
  if (old.isNull())
    return canvas;
  const QImage src = old.convertToFormat(QImage::Format_RGB32);
  const int rows = std::min(height, src.height());
  const size_t bytes = size_t(std::min(width, src.width())) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(canvas.scanLine(y), src.constScanLine(y), bytes);
  return canvas;
}

void freeBlock(void* block) {
  std::free(block);
}

// A new bitmap is white, so the decoded block itself becomes the bitmap:
// no second image-sized buffer is written.
void paintNewBitmap(PngBlockPainter paint, QImage& Bitmap) {
  const size_t pixels = size_t(PngWidth) * size_t(PngHeight);
  paint(PngPixels, pixels);
  void* block = PngPixels;
  if (PngBytesPerPixel > 4) {
    if (void* smaller = std::realloc(block, pixels * 4))
      block = smaller;
  }
  PngPixels = nullptr;
  Bitmap = QImage(static_cast<uchar*>(block), PngWidth, PngHeight, qsizetype(PngWidth) * 4,
                  QImage::Format_RGB32, freeBlock, block);
  if (Bitmap.isNull()) {
    std::free(block);
    throw std::runtime_error(kReadError);
  }
}

void readPngFile(const QString& FileName, PaletteRead palette) {
  gReadAsIndexes = false;
  FILE* fp = std::fopen(QFile::encodeName(FileName).constData(), "rb");
  if (fp == nullptr)
    throw std::runtime_error("Error Opening File " + FileName.toStdString() + "!");
  const ReadOutcome outcome = readWithLibpng(fp, palette);
  std::fclose(fp);
  if (outcome == ReadOutcome::Failed) {
    FreePngBuffer();
    throw std::runtime_error(kReadError);
  }
}

void paintIndexes(uint8_t* block, size_t count) {
  paintPaletteBlock(block, count, gPaletteOverWhite);
}

// After a read as indexes the unit's fields say what the expanded read
// would have said, so they describe the image alike whichever way it went.
void describeAsExpanded() {
  PngBitDepth = 8;
  PngColorType = gPaletteTransparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  PngBytesPerPixel = gPaletteTransparent ? 4 : 3;
}

struct BufferGuard {
  ~BufferGuard() { FreePngBuffer(); }
};

} // namespace

void FreePngBuffer() {
  std::free(PngPixels);
  std::free(PngRows);
  PngPixels = nullptr;
  PngRows = nullptr;
}

bool AllocPngBuffer() {
  FreePngBuffer();
  const size_t rowBytes = size_t(PngWidth) * size_t(PngBytesPerPixel);
  const size_t blockBytes = rowBytes * size_t(PngHeight);
  if (blockBytes == 0)
    return true;
  // Room for the 32-bit bitmap too, so a new bitmap is painted in place;
  // the part that is never written costs no memory.
  const size_t bitmapBytes = size_t(PngWidth) * size_t(PngHeight) * 4;
  PngPixels = static_cast<uint8_t*>(std::malloc(std::max(blockBytes, bitmapBytes)));
  PngRows = static_cast<uint8_t**>(std::malloc(size_t(PngHeight) * sizeof(uint8_t*)));
  if (PngPixels == nullptr || PngRows == nullptr) {
    FreePngBuffer();
    return false;
  }
  for (int32_t i = 0; i < PngHeight; ++i)
    PngRows[i] = PngPixels + rowBytes * size_t(i);
  return true;
}

void ReadPngFile(const QString& FileName) {
  readPngFile(FileName, PaletteRead::Expanded);
}

void DrawPngToCanvas(QImage& Canvas, const QRect& Rect) {
  if (PngPixels == nullptr || Canvas.isNull())
    return;
  const PngRowPainter paint = pngRowPainter(PngBytesPerPixel, PngBitDepth);
  if (paint == nullptr)
    return;
  if (Canvas.format() != QImage::Format_RGB32)
    Canvas = Canvas.convertToFormat(QImage::Format_RGB32);
  const int left = Rect.left();
  const int top = Rect.top();
  const int firstCol = std::max(0, -left);
  const int endCol = std::min(PngWidth, Canvas.width() - left);
  const int firstRow = std::max(0, -top);
  const int endRow = std::min(PngHeight, Canvas.height() - top);
  if (firstCol >= endCol)
    return;
  const size_t skip = size_t(firstCol) * size_t(PngBytesPerPixel);
  for (int y = firstRow; y < endRow; ++y) {
    auto* dst = reinterpret_cast<uint32_t*>(Canvas.scanLine(y + top)) + left + firstCol;
    paint(PngRows[y] + skip, dst, endCol - firstCol);
  }
}

void LoadPngToBitmap(const QString& FileName, QImage& Bitmap) {
  resetState();
  BufferGuard guard;
  // A palette image painted over what a bitmap holds blends pixel by pixel
  // in the expanded layout; into a new bitmap it goes through its palette.
  readPngFile(FileName, Bitmap.isNull() ? PaletteRead::AsIndexes : PaletteRead::Expanded);
  if (gReadAsIndexes) {
    gReadAsIndexes = false;
    if (PngPixels != nullptr)
      paintNewBitmap(paintIndexes, Bitmap);
    else
      Bitmap = QImage();
    describeAsExpanded();
    return;
  }
  const PngBlockPainter inPlace = pngBlockPainter(PngBytesPerPixel, PngBitDepth);
  if (Bitmap.isNull() && PngPixels != nullptr && inPlace != nullptr) {
    paintNewBitmap(inPlace, Bitmap);
    return;
  }
  QImage canvas = sizedBitmap(Bitmap, PngWidth, PngHeight);
  if (canvas.isNull() && PngWidth > 0 && PngHeight > 0)
    throw std::runtime_error(kReadError);
  DrawPngToCanvas(canvas, QRect(0, 0, canvas.width(), canvas.height()));
  Bitmap = std::move(canvas);
}
