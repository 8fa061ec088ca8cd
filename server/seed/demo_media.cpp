// The demo adventure's pictures and sounds, made here so that the seed
// needs no files of its own.
#include "server/seed/demo_seed.h"

#include <png.h>
#include <stdexcept>
#include <vector>

namespace vornsrv {

namespace {

// libpng calls this for each chunk of encoded output; the io pointer is the std::string that
// demoPng registers, so the whole PNG builds up in memory.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// Output goes to a string, so there is nothing to flush.
void flushNothing(png_structp) {}

// Shift 16 picks red, 8 green and 0 blue out of a 0xRRGGBB colour.
unsigned channel(unsigned colour, int shift) {
  return (colour >> shift) & 0xFF;
}

// Builds one row of 3 bytes per pixel: each channel is a linear mix of the two colours weighted by
// the row's distance from the top and bottom rows, and the two outermost pixels on every edge take
// the bottom colour.
std::vector<png_byte> gradientRow(int y, int width, int height, unsigned top, unsigned bottom) {
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  const bool frameRow = y < 2 || y >= height - 2;
  for (int x = 0; x < width; ++x) {
    const bool frame = frameRow || x < 2 || x >= width - 2;
    for (int c = 0; c < 3; ++c) {
      const int shift = 16 - 8 * c;
      const unsigned a = channel(top, shift), b = channel(bottom, shift);
      // Example: a 200, b 0, height 5, y 2 gives (200*2 + 0*2) / 4 = 100; with height 1 the
      // divisor is forced to 1, so the single row is the top colour.
      const unsigned mixed = (a * (height - 1 - y) + b * y) / (height > 1 ? height - 1 : 1);
      row[static_cast<size_t>(x) * 3 + c] = static_cast<png_byte>(frame ? b : mixed);
    }
  }
  return row;
}

} // namespace

std::string demoPng(int width, int height, unsigned top, unsigned bottom) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot start a PNG");
  }
  // libpng reports write errors by jumping back here, so both structs are freed and the failure
  // becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write a PNG");
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  // Eight bits per channel and RGB without alpha match the 3 bytes per pixel that gradientRow
  // gives.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    std::vector<png_byte> row = gradientRow(y, width, height, top, bottom);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding, no CRC: 417 bytes a
// frame. Side information and main data of zeros decode as silence.
std::string silentMp3(int frames) {
  // Each frame is the same header followed by zeros, so the result is 417 times `frames` bytes,
  // for example 16680 for 40 frames, and empty for zero or fewer.
  constexpr size_t kFrameBytes = 417;
  std::string frame(kFrameBytes, '\0');
  frame[0] = static_cast<char>(0xFF);
  frame[1] = static_cast<char>(0xFB);
  frame[2] = static_cast<char>(0x90);
  frame[3] = static_cast<char>(0x64);
  std::string out;
  for (int i = 0; i < frames; ++i)
    out += frame;
  return out;
}

} // namespace vornsrv
