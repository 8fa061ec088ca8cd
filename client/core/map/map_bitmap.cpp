/*
 * Writes a 24-bit Windows bitmap file into a string. writeBitmapFile checks the picture and sizes
 * the buffer once. putHeaders then fills the 14-byte file header and the 40-byte info header.
 * putRow copies each picture row into its slot, counted from the bottom, keeping blue, green and
 * red, dropping alpha and zero-padding the row's end.
 */
#include "client/core/map/map_bitmap.h"

namespace mapcore {

namespace {

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;

// Low byte first, the order of every multi-byte field in the bitmap headers.
void put16(char* at, std::uint16_t value) {
  at[0] = static_cast<char>(value & 0xFF);
  at[1] = static_cast<char>(value >> 8);
}

void put32(char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putHeaders(char* at, const PixelRows& picture, std::size_t rowBytes) {
  const std::size_t imageBytes = rowBytes * std::size_t(picture.height);
  at[0] = 'B';
  at[1] = 'M';
  put32(at + 2, std::uint32_t(kFileHeader + kInfoHeader + imageBytes));
  put32(at + 6, 0);
  put32(at + 10, std::uint32_t(kFileHeader + kInfoHeader));
  char* info = at + kFileHeader;
  put32(info, std::uint32_t(kInfoHeader));
  put32(info + 4, std::uint32_t(picture.width));
  put32(info + 8, std::uint32_t(picture.height)); // positive: bottom row first
  put16(info + 12, 1);                            // planes
  put16(info + 14, 24);                           // bits a pixel
  put32(info + 16, 0);                            // not compressed
  put32(info + 20, std::uint32_t(imageBytes));
  for (std::size_t field = 24; field < kInfoHeader; field += 4)
    put32(info + field, 0); // resolution and palette: none
}

void putRow(char* at, const std::uint32_t* pixels, int width, std::size_t rowBytes) {
  char* const end = at + rowBytes;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t pixel = pixels[x];
    at[0] = static_cast<char>(pixel & 0xFF);
    at[1] = static_cast<char>((pixel >> 8) & 0xFF);
    at[2] = static_cast<char>((pixel >> 16) & 0xFF);
    at += 3;
  }
  // The one to three padding bytes are zeroed here because resize keeps the earlier contents of a
  // reused buffer.
  while (at != end)
    *at++ = 0;
}

} // namespace

bool writeBitmapFile(const PixelRows& picture, std::string& bytes) {
  if (!picture.pixels || picture.width <= 0 || picture.height <= 0)
    return false;
  // Rows are rounded up to a multiple of four bytes: a width of 5 gives 15 pixel bytes and (15 +
  // 3) / 4 * 4 = 16.
  const std::size_t rowBytes = (std::size_t(picture.width) * 3 + 3) / 4 * 4;
  const std::size_t headers = kFileHeader + kInfoHeader;
  bytes.resize(headers + rowBytes * std::size_t(picture.height));
  char* out = bytes.data();
  putHeaders(out, picture, rowBytes);
  for (int y = 0; y < picture.height; ++y) {
    // Picture row y goes to file row height - 1 - y, since a positive height stores the bottom row
    // first; with height 3, row 0 is written last.
    char* row = out + headers + rowBytes * std::size_t(picture.height - 1 - y);
    putRow(row, picture.pixels + picture.stride * std::size_t(y), picture.width, rowBytes);
  }
  return true;
}

} // namespace mapcore
