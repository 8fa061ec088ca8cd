/*
 * Decodes only the first image of a GIF through giflib. readFirstFrame walks the records and keeps
 * a transparent index from any graphics control extension. At the first image descriptor it checks
 * the size limit and makes a white canvas the size of the logical screen. readFrame then pulls
 * each row, in interlace passes where needed, and paintLine clips it and writes palette colours
 * while skipping transparent pixels. Any giflib error, or a file with no image, gives false.
 */
#include "client/main/picture/gif_loader.h"

#include "client/main/picture/picture_limits.h"

#include <QFile>
#include <algorithm>
#include <gif_lib.h>
#include <vector>

namespace {

// A pixel index is 0 to 255, so -1 never matches one in paintLine.
constexpr int kNoTransparency = -1;

// The graphics control extension before a frame may name its transparent
// colour index.
bool readExtension(GifFileType* gif, int* transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
    return false;
  // The block's first byte is its length. Bit 0 of block[1] says whether block[4] holds the
  // transparent index, and a later control extension overrides an earlier one.
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
    *transparent = (block[1] & 0x01) ? block[4] : kNoTransparency;
  // The remaining sub-blocks are consumed so the reader stands at the next record; giflib sets
  // block to null after the last one.
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
      return false;
  }
  return true;
}

// Colours of the frame's palette as 32-bit pixels; indexes the palette does
// not hold paint black, the transparent index keeps the canvas.
std::vector<uint32_t> framePalette(const GifFileType* gif) {
  // A frame's local colour map takes precedence over the global one.
  const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
  std::vector<uint32_t> colours(256, 0xFF000000u);
  if (map == nullptr || map->Colors == nullptr)
    return colours;
  // The clamp keeps a count above 256 from indexing past the vector.
  const int count = std::clamp(map->ColorCount, 0, 256);
  for (int i = 0; i < count; ++i) {
    const GifColorType& c = map->Colors[i];
    colours[i] = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
  }
  return colours;
}

void paintLine(const GifByteType* line, int row, const std::vector<uint32_t>& colours,
               int transparent, const GifImageDesc& desc, QImage& canvas) {
  const int y = desc.Top + row;
  if (y < 0 || y >= canvas.height())
    return;
  auto* dst = reinterpret_cast<uint32_t*>(canvas.scanLine(y));
  // Take Left 10, Width 120 and a 100-wide canvas: end is 90, so frame pixels 0 to 89 land at x 10
  // to 99.
  const int end = std::min(desc.Width, canvas.width() - desc.Left);
  // A negative Left skips the frame's first -Left pixels.
  for (int x = std::max(0, -desc.Left); x < end; ++x) {
    if (line[x] != transparent)
      dst[desc.Left + x] = colours[line[x]];
  }
}

// Rows of an interlaced frame come in four passes.
bool readFrame(GifFileType* gif, int transparent, QImage& canvas) {
  const GifImageDesc& desc = gif->Image;
  const std::vector<uint32_t> colours = framePalette(gif);
  std::vector<GifByteType> line(size_t(desc.Width));
  // Pass one reads rows 0, 8, 16 and so on, pass two rows 4, 12, pass three rows 2, 6, 10, and
  // pass four the odd rows, so each row is read once in file order.
  static const int kStart[] = {0, 4, 2, 1};
  static const int kStep[] = {8, 8, 4, 2};
  const int passes = desc.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int step = desc.Interlace ? kStep[pass] : 1;
    for (int row = desc.Interlace ? kStart[pass] : 0; row < desc.Height; row += step) {
      if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
        return false;
      paintLine(line.data(), row, colours, transparent, desc, canvas);
    }
  }
  return true;
}

bool readFirstFrame(GifFileType* gif, QImage& canvas) {
  int transparent = kNoTransparency;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  while (DGifGetRecordType(gif, &type) != GIF_ERROR && type != TERMINATE_RECORD_TYPE) {
    if (type == EXTENSION_RECORD_TYPE && !readExtension(gif, &transparent))
      return false;
    if (type != IMAGE_DESC_RECORD_TYPE)
      continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR)
      return false;
    const GifImageDesc& desc = gif->Image;
    // A zero logical screen size falls back to the frame's far edge; for example Left 5 and Width
    // 20 give 25.
    const int width = gif->SWidth > 0 ? gif->SWidth : desc.Left + desc.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : desc.Top + desc.Height;
    if (!pictureFitsLimit(width, height) || desc.Width <= 0 || desc.Height <= 0)
      return false;
    canvas = QImage(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
      return false;
    canvas.fill(0xFFFFFFFFu);
    return readFrame(gif, transparent, canvas);
  }
  // Reached when the records end, or a record type cannot be read, before any image appears.
  return false;
}

} // namespace

bool loadGifFile(const QString& path, QImage& image) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
  if (gif == nullptr)
    return false;
  QImage canvas;
  const bool read = readFirstFrame(gif, canvas);
  // The file is closed on both paths; image changes only after a successful read.
  DGifCloseFile(gif, &error);
  if (!read)
    return false;
  image = std::move(canvas);
  return true;
}
