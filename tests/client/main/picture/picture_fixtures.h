#pragma once
// Small picture files written for the decoder tests with the libraries' own
// encoders, so every fixture is exact and made at run time.

#include <QImage>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace picture_fixtures {

// A PNG as its samples: rows packed exactly as the file stores them
// (big-endian 16-bit samples, low bit depths packed from the high bit).
struct PngSpec {
  int width = 1;
  int height = 1;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  std::vector<uint8_t> rows;
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha; // tRNS of a palette image
  bool hasTransparentColour = false; // tRNS of a grey or RGB image
  png_color_16 transparentColour{};
  bool interlaced = false;
};

inline void writePngChunks(png_structp png, png_infop info, const PngSpec& spec) {
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty())
    png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
  if (!spec.paletteAlpha.empty())
    png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
  if (spec.hasTransparentColour)
    png_set_tRNS(png, info, nullptr, 0, &spec.transparentColour);
  png_write_info(png, info);
  const size_t rowBytes = spec.rows.size() / size_t(spec.height);
  std::vector<png_bytep> rowPointers;
  for (int y = 0; y < spec.height; ++y)
    rowPointers.push_back(const_cast<uint8_t*>(spec.rows.data()) + rowBytes * size_t(y));
  png_write_image(png, rowPointers.data());
  png_write_end(png, info);
}

// Plain C frames only between setjmp and libpng's jump.
inline bool writePngFrames(FILE* fp, const PngSpec& spec) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, fp);
  writePngChunks(png, info, spec);
  png_destroy_write_struct(&png, &info);
  return true;
}

inline void writePng(const std::string& path, const PngSpec& spec) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr)
    throw std::runtime_error("cannot write " + path);
  const bool written = writePngFrames(fp, spec);
  std::fclose(fp);
  if (!written)
    throw std::runtime_error("libpng could not write " + path);
}

// Rewrites the IHDR's width and height of a PNG file's bytes (CRC included).
inline std::string withHeaderSize(std::string png, uint32_t width, uint32_t height) {
  const size_t ihdr = 8 + 4; // signature, chunk length
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
  };
  put32(ihdr + 4, width);
  put32(ihdr + 8, height);
  const auto* bytes = reinterpret_cast<const Bytef*>(png.data() + ihdr);
  put32(ihdr + 4 + 13, uint32_t(crc32(0, bytes, 4 + 13)));
  return png;
}

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

[[noreturn]] inline void onJpegWriteError(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

inline bool writeJpegFrames(FILE* fp, int width, int height, const std::vector<uint8_t>& rgb) {
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onJpegWriteError;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, fp);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + size_t(cinfo.next_scanline) * width * 3;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// A JPEG of one flat colour (flat, so the lossy coding keeps it nearly exact).
inline void writeJpeg(const std::string& path, int width, int height, QRgb colour) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < width * height; ++i)
    rgb.insert(rgb.end(), {uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour))});
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr)
    throw std::runtime_error("cannot write " + path);
  const bool written = writeJpegFrames(fp, width, height, rgb);
  std::fclose(fp);
  if (!written)
    throw std::runtime_error("libjpeg could not write " + path);
}

// One GIF frame: palette indexes row by row, an optional transparent index.
struct GifFrame {
  int width = 1;
  int height = 1;
  std::vector<uint8_t> indexes;
  int transparent = -1;
  bool interlaced = false; // rows then go in the four passes' order
};

inline std::vector<int> gifRowOrder(const GifFrame& frame) {
  std::vector<int> order;
  if (!frame.interlaced) {
    for (int y = 0; y < frame.height; ++y)
      order.push_back(y);
    return order;
  }
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < frame.height; y += step[pass])
      order.push_back(y);
  return order;
}

inline bool putGifFrame(GifFileType* gif, const GifFrame& frame) {
  if (frame.transparent >= 0) {
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = frame.transparent;
    GifByteType ext[4];
    const size_t len = EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_ERROR)
      return false;
  }
  if (EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, frame.interlaced, nullptr) ==
      GIF_ERROR)
    return false;
  for (int y : gifRowOrder(frame)) {
    auto* line = const_cast<GifPixelType*>(frame.indexes.data() + size_t(y) * frame.width);
    if (EGifPutLine(gif, line, frame.width) == GIF_ERROR)
      return false;
  }
  return true;
}

// A GIF whose global palette holds the given colours (padded to 4).
inline void writeGif(const std::string& path, const std::vector<QRgb>& colours,
                     const std::vector<GifFrame>& frames) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr)
    throw std::runtime_error("cannot write " + path);
  std::vector<GifColorType> table(4);
  for (size_t i = 0; i < colours.size() && i < table.size(); ++i)
    table[i] = {GifByteType(qRed(colours[i])), GifByteType(qGreen(colours[i])),
                GifByteType(qBlue(colours[i]))};
  ColorMapObject* map = GifMakeMapObject(4, table.data());
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, frames[0].width, frames[0].height, 2, 0, map) != GIF_ERROR;
  for (const GifFrame& frame : frames)
    ok = ok && putGifFrame(gif, frame);
  GifFreeMapObject(map);
  EGifCloseFile(gif, &error);
  if (!ok)
    throw std::runtime_error("giflib could not write " + path);
}

} // namespace picture_fixtures
