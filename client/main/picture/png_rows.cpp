#include "client/main/picture/png_rows.h"

namespace {

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// a is the inverted alpha: 0 takes the new colour, 255 keeps the old one.
inline void blend(uint32_t* dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) {
    *dst = opaque(r, g, b);
  } else if (a != 255) {
    const uint32_t old = *dst;
    *dst = opaque(pngBlendChannel((old >> 16) & 0xFF, r, a),
                  pngBlendChannel((old >> 8) & 0xFF, g, a), pngBlendChannel(old & 0xFF, b, a));
  }
}

void paintGrey8(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x)
    dst[x] = opaque(src[x], src[x], src[x]);
}

void paintGreyAlpha8(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 2)
    blend(dst + x, src[0], src[0], src[0], src[1]);
}

void paintGrey16(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 2)
    dst[x] = opaque(src[1], src[1], src[1]);
}

void paintRgb8(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 3)
    dst[x] = opaque(src[0], src[1], src[2]);
}

void paintRgba8(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 4)
    blend(dst + x, src[0], src[1], src[2], src[3]);
}

void paintGreyAlpha16(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 4)
    blend(dst + x, src[1], src[1], src[1], src[3]);
}

void paintRgb16(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 6)
    dst[x] = opaque(src[1], src[3], src[5]);
}

void paintRgba16(const uint8_t* src, uint32_t* dst, int count) {
  for (int x = 0; x < count; ++x, src += 8)
    blend(dst + x, src[1], src[3], src[5], src[7]);
}

} // namespace

PngRowPainter pngRowPainter(int bytesPerPixel, int bitDepth) {
  const bool wide = bitDepth == 16;
  switch (bytesPerPixel) {
  case 1:
    return paintGrey8;
  case 2:
    return wide ? paintGrey16 : paintGreyAlpha8;
  case 3:
    return paintRgb8;
  case 4:
    return wide ? paintGreyAlpha16 : paintRgba8;
  case 6:
    return paintRgb16;
  case 8:
    return paintRgba16;
  default:
    return nullptr;
  }
}
