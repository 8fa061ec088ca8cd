#include "client/main/picture/png_rows.h"

namespace {

// One decoded pixel: red, green, blue and inverted alpha.
struct Rgba {
  uint32_t r, g, b, a;
};

// The decoded layouts; a 16-bit sample is read by its high (second) byte.
struct Grey8 {
  static constexpr int kBytes = 1;
  static Rgba read(const uint8_t* p) { return {p[0], p[0], p[0], 0}; }
};
struct GreyAlpha8 {
  static constexpr int kBytes = 2;
  static Rgba read(const uint8_t* p) { return {p[0], p[0], p[0], p[1]}; }
};
struct Grey16 {
  static constexpr int kBytes = 2;
  static Rgba read(const uint8_t* p) { return {p[1], p[1], p[1], 0}; }
};
struct Rgb8 {
  static constexpr int kBytes = 3;
  static Rgba read(const uint8_t* p) { return {p[0], p[1], p[2], 0}; }
};
struct Rgba8 {
  static constexpr int kBytes = 4;
  static Rgba read(const uint8_t* p) { return {p[0], p[1], p[2], p[3]}; }
};
struct GreyAlpha16 {
  static constexpr int kBytes = 4;
  static Rgba read(const uint8_t* p) { return {p[1], p[1], p[1], p[3]}; }
};
struct Rgb16 {
  static constexpr int kBytes = 6;
  static Rgba read(const uint8_t* p) { return {p[1], p[3], p[5], 0}; }
};
struct Rgba16 {
  static constexpr int kBytes = 8;
  static Rgba read(const uint8_t* p) { return {p[1], p[3], p[5], p[7]}; }
};

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// a = 0 takes the new colour, 255 keeps the old one, between them a blend.
inline uint32_t blend(uint32_t old, const Rgba& p) {
  if (p.a == 0)
    return opaque(p.r, p.g, p.b);
  if (p.a == 255)
    return old;
  return opaque(pngBlendChannel((old >> 16) & 0xFF, p.r, p.a),
                pngBlendChannel((old >> 8) & 0xFF, p.g, p.a),
                pngBlendChannel(old & 0xFF, p.b, p.a));
}

template <class Layout> void paintRow(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += Layout::kBytes)
    dst[x] = blend(dst[x], Layout::read(src));
}

// Narrow layouts grow into the block from its end backwards, wide ones
// shrink from its start forwards, so no pixel is overwritten before it is
// read.
template <class Layout> void paintBlock(uint8_t* block, size_t count) {
  auto* dst = reinterpret_cast<uint32_t*>(block);
  if (Layout::kBytes <= 4) {
    for (size_t k = count; k-- > 0;)
      dst[k] = blend(0xFFFFFFFFu, Layout::read(block + k * Layout::kBytes));
  } else {
    for (size_t k = 0; k < count; ++k)
      dst[k] = blend(0xFFFFFFFFu, Layout::read(block + k * Layout::kBytes));
  }
}

template <class Painter>
Painter pick(int bytesPerPixel, int bitDepth, Painter grey8, Painter greyAlpha8, Painter grey16,
             Painter rgb8, Painter rgba8, Painter greyAlpha16, Painter rgb16, Painter rgba16) {
  const bool wide = bitDepth == 16;
  switch (bytesPerPixel) {
  case 1:
    return grey8;
  case 2:
    return wide ? grey16 : greyAlpha8;
  case 3:
    return rgb8;
  case 4:
    return wide ? greyAlpha16 : rgba8;
  case 6:
    return rgb16;
  case 8:
    return rgba16;
  default:
    return nullptr;
  }
}

} // namespace

PngRowPainter pngRowPainter(int bytesPerPixel, int bitDepth) {
  return pick<PngRowPainter>(bytesPerPixel, bitDepth, paintRow<Grey8>, paintRow<GreyAlpha8>,
                             paintRow<Grey16>, paintRow<Rgb8>, paintRow<Rgba8>,
                             paintRow<GreyAlpha16>, paintRow<Rgb16>, paintRow<Rgba16>);
}

PngBlockPainter pngBlockPainter(int bytesPerPixel, int bitDepth) {
  return pick<PngBlockPainter>(bytesPerPixel, bitDepth, paintBlock<Grey8>, paintBlock<GreyAlpha8>,
                               paintBlock<Grey16>, paintBlock<Rgb8>, paintBlock<Rgba8>,
                               paintBlock<GreyAlpha16>, paintBlock<Rgb16>, paintBlock<Rgba16>);
}

// From the end backwards, so no index is overwritten before it is read.
void paintPaletteBlock(uint8_t* block, size_t count, const uint32_t colours[256]) {
  auto* dst = reinterpret_cast<uint32_t*>(block);
  for (size_t k = count; k-- > 0;)
    dst[k] = colours[block[k]];
}
