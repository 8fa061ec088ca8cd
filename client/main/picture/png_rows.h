#pragma once
// Pixel painters of the PNG decoder: they turn decoded pixels (the layouts
// that PngUnit asks libpng for) into 32-bit bitmap pixels, blending by the
// inverted alpha (0 opaque, 255 transparent) over what the bitmap holds.

#include <cstddef>
#include <cstdint>

using PngRowPainter = void (*)(const uint8_t* src, uint32_t* dst, int count);
using PngBlockPainter = void (*)(uint8_t* block, size_t count);

// The painter for decoded pixels of bytesPerPixel bytes at bitDepth bits a
// sample (after libpng's transformations), or nullptr for a layout the
// decoder never produces. 16-bit samples (low byte first) count by their
// high byte; grey is painted as grey.
PngRowPainter pngRowPainter(int bytesPerPixel, int bitDepth);

// Same layouts, for a block of count contiguous decoded pixels turned in
// place into count 32-bit pixels over white (a new bitmap); the block must
// hold at least count * 4 bytes.
PngBlockPainter pngBlockPainter(int bytesPerPixel, int bitDepth);

// A block of count palette indexes, one byte each, turned in place into
// count 32-bit pixels: colours[index]. The block must hold count * 4 bytes.
void paintPaletteBlock(uint8_t* block, size_t count, const uint32_t colours[256]);

// One channel of the blend: (old * a + (255 - a) * fresh) div 255.
inline uint32_t pngBlendChannel(uint32_t old, uint32_t fresh, uint32_t a) {
  return (old * a + (255 - a) * fresh) / 255;
}
