/*
 * Decodes a JPEG through libjpeg into 24-bit RGB rows, then copies them into an opaque
 * Format_RGB32 image. libjpeg's fatal errors jump back to decodeJpeg, which destroys the
 * decompressor and returns false, and its warnings are silenced. loadJpegFile owns the file and
 * the row buffer and frees both on every path.
 */
#include "client/main/picture/jpeg_loader.h"

#include "client/main/picture/picture_limits.h"

#include <QFile>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// mgr comes first, so the error pointer libjpeg holds can be cast back to the whole struct in
// onJpegError.
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Corrupt-data warnings are tolerated, as libjpeg itself does; nothing is
// printed.
void onJpegMessage(j_common_ptr) {}

// 24-bit rows, top row first, malloc'ed by decodeJpeg and freed by the caller.
struct JpegPixels {
  uint8_t* rgb = nullptr;
  int width = 0;
  int height = 0;
};

bool readRows(jpeg_decompress_struct* cinfo, JpegPixels* out) {
  // The size limit is checked from the header, before decompression starts and before any
  // allocation.
  jpeg_read_header(cinfo, TRUE);
  if (!pictureFitsLimit(cinfo->image_width, cinfo->image_height))
    return false;
  cinfo->out_color_space = JCS_RGB;
  cinfo->scale_num = 1;
  cinfo->scale_denom = 1;
  jpeg_start_decompress(cinfo);
  // output_components is known only after jpeg_start_decompress, so output that is not
  // three-component RGB is refused here.
  if (cinfo->output_components != 3)
    return false;
  // For example, an image 640 wide gives 1920 bytes a row.
  const size_t stride = size_t(cinfo->output_width) * 3;
  out->rgb = static_cast<uint8_t*>(std::malloc(stride * cinfo->output_height));
  if (out->rgb == nullptr)
    return false;
  out->width = int(cinfo->output_width);
  out->height = int(cinfo->output_height);
  // One scanline at a time, each written straight into its place in the buffer.
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = out->rgb + stride * cinfo->output_scanline;
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

// C-style on purpose: setjmp/longjmp must not cross C++ objects.
bool decodeJpeg(FILE* fp, JpegPixels* out) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onJpegError;
  err.mgr.output_message = onJpegMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, fp);
  const bool read = readRows(&cinfo, out);
  jpeg_destroy_decompress(&cinfo);
  return read;
}

QImage toBitmap(const JpegPixels& pixels) {
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  if (image.isNull())
    return image;
  for (int y = 0; y < pixels.height; ++y) {
    const uint8_t* src = pixels.rgb + size_t(y) * size_t(pixels.width) * 3;
    auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < pixels.width; ++x, src += 3)
      dst[x] = 0xFF000000u | (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | src[2];
  }
  return image;
}

} // namespace

bool loadJpegFile(const QString& path, QImage& image) {
  FILE* fp = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (fp == nullptr)
    return false;
  JpegPixels pixels;
  const bool read = decodeJpeg(fp, &pixels);
  std::fclose(fp);
  QImage decoded;
  if (read)
    decoded = toBitmap(pixels);
  // Freeing a null pointer does nothing, so this covers a failure before malloc as well as a jump
  // after it.
  std::free(pixels.rgb);
  // decoded stays null when the read failed or the image could not be allocated.
  if (decoded.isNull())
    return false;
  image = std::move(decoded);
  return true;
}
