#pragma once

// The map picture as a Windows bitmap file, written row by row straight
// from the picture's own pixels: 24 bits a pixel, the bottom row first,
// each row padded to four bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mapcore {

// The picture's pixels as 0xAARRGGBB words (the alpha is not written),
// `stride` words from one row's start to the next.
struct PixelRows {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
};

// The file's bytes; `bytes` is reused, so a caller that keeps it between
// pictures of one size allocates nothing. False for a picture with no
// pixels, whose file would be no picture at all.
bool writeBitmapFile(const PixelRows& picture, std::string& bytes);

} // namespace mapcore
