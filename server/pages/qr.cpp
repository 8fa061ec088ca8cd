// The QR picture service that stands in for the public one:
// /chart?cht=qr&chs=160x160&chl=<target>.
#include "server/pages/qr.h"

#include "server/endpoints/endpoints.h"
#include "server/http/query.h"

#include <memory>
#include <png.h>
#include <qrencode.h>
#include <vector>

namespace vornsrv {

namespace {

constexpr int kQuietZone = 4; // modules of white around the code
// Bounds on each side in pixels, checked by parseSize; at most a million grey bytes a picture.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 1000;

using Rows = std::vector<std::vector<png_byte>>;

// Draws the code into a grey picture. When the code fits, each module is a
// whole square of pixels; otherwise modules are sampled.
Rows drawCode(const QRcode& code, int width, int height) {
  // Starts all white, so the quiet zone and the margins left by rounding need no drawing.
  Rows rows(height, std::vector<png_byte>(width, 255));
  const int side = std::min(width, height);
  const int modules = code.width + 2 * kQuietZone;
  // With 160 pixels and a 21-module code (29 with the quiet zone), scale is 5, so 145 pixels are
  // drawn, with left and top at 7.
  const int scale = side / modules;
  // A scale of 0 means the picture is smaller than the code and its quiet zone; then the whole
  // side is used and each pixel takes the module at x * modules / side, so some modules are
  // skipped.
  const int drawn = scale > 0 ? modules * scale : side;
  const int left = (width - drawn) / 2, top = (height - drawn) / 2;
  for (int y = 0; y < drawn; ++y) {
    for (int x = 0; x < drawn; ++x) {
      const int mx = (scale > 0 ? x / scale : x * modules / side) - kQuietZone;
      const int my = (scale > 0 ? y / scale : y * modules / side) - kQuietZone;
      // Pixels in the quiet zone fall outside the code's grid and stay white.
      if (mx < 0 || my < 0 || mx >= code.width || my >= code.width)
        continue;
      // libqrencode marks a dark module by the lowest bit of its byte.
      if (code.data[my * code.width + mx] & 1)
        rows[top + y][left + x] = 0;
    }
  }
  return rows;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The string handed to png_set_write_fn, so the PNG is gathered in memory as libpng writes it.
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// libpng reports errors by longjmp; nothing with a destructor lives here.
bool writeGreyPng(Rows& rows, int width, int height, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reads the picture through one pointer per row into rows.
  std::vector<png_bytep> pointers(height);
  for (int y = 0; y < height; ++y)
    pointers[y] = rows[y].data();
  // A libpng error lands here with a nonzero result; `out` may then hold part of a PNG, which
  // qrPng drops.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos)
    return false;
  try {
    size_t used = 0;
    // used must equal the digits' length, so text like "160px" is refused; stoi throws when there
    // are no digits or on overflow.
    width = std::stoi(text.substr(0, x), &used);
    if (used != x)
      return false;
    height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1)
      return false;
  } catch (const std::exception&) {
    return false;
  }
  return width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide;
}

// The target is one query value, encoded whole (its own "?", "&" and "="
// included), so it is decoded once like any other value.
void chart(const HttpRequest& request, HttpResponse& response, Store&) {
  // When chs is absent, the picture is 160 by 160.
  std::string kind, size = "160x160", target;
  for (const auto& [key, value] : parseQuery(rawQuery(request.target))) {
    if (key == "cht")
      kind = value;
    else if (key == "chs")
      size = value;
    else if (key == "chl")
      target = value;
  }
  int width = 0, height = 0;
  if (kind != "qr" || !parseSize(size, width, height) || target.empty())
    return replyText(response, "Bad chart request", 400);
  // An empty result is answered as a target too long, the same reply when libpng fails.
  const std::string png = qrPng(target, width, height);
  if (png.empty())
    return replyText(response, "Target too long for a QR code", 400);
  response.setContent(png, "image/png");
}

} // namespace

std::string qrPng(const std::string& target, int width, int height) {
  // The code is freed by QRcode_free on every return; version 0 lets libqrencode choose the
  // smallest version that holds the data at the lowest correction level.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(target.size()),
                        reinterpret_cast<const unsigned char*>(target.data()), 0, QR_ECLEVEL_L),
      QRcode_free);
  if (!code)
    return {};
  Rows rows = drawCode(*code, width, height);
  std::string out;
  return writeGreyPng(rows, width, height, out) ? out : std::string();
}

void addQrService(Routes& routes) {
  routes.pages.push_back({"/chart", chart});
}

} // namespace vornsrv
