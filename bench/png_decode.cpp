// PNG decoding speed: the client's own decoder (LoadPngToBitmap) against
// Qt's PNG reader on a map-sized RGBA picture and a palette picture.
// Usage: png_decode [runs]   (default 10 runs of each)

#include "client/main/picture/PngUnit.h"

#include "bench_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 2200;
constexpr int kHeight = 1600;

// Smooth shapes with a little noise, as drawn maps and scenes have, so the
// compressed size is realistic rather than trivially small.
uint32_t noise(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 24;
}

QImage rgbaPicture() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  uint32_t seed = 1;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const int alpha = (x / 200 + y / 200) % 4 == 0 ? (x + y) % 256 : 255;
      row[x] =
          qRgba((x / 9 + int(noise(seed) % 8)) % 256, (y / 7) % 256, ((x ^ y) / 16) % 256, alpha);
    }
  }
  return image;
}

QImage palettePicture() {
  QImage image(kWidth, kHeight, QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (int i = 0; i < 64; ++i)
    colours.append(qRgba(i * 4, 255 - i * 3, (i * 37) % 256, i < 4 ? i * 60 : 255));
  image.setColorTable(colours);
  uint32_t seed = 7;
  for (int y = 0; y < kHeight; ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < kWidth; ++x)
      row[x] = uchar(((x / 40 + y / 30) + (noise(seed) % 16 == 0 ? 1 : 0)) % 64);
  }
  return image;
}

// The three decodes take turns run by run, so a change of the machine's
// load falls on all of them alike; the ratios are the medians of each
// run's own ratio.
void measure(const char* label, const QString& path, int runs) {
  std::vector<double> own, qt, qt32, ratio, ratio32;
  for (int i = 0; i < runs; ++i) {
    own.push_back(bench::elapsedMs([&] {
      QImage bitmap;
      LoadPngToBitmap(path, bitmap);
    }));
    qt.push_back(bench::elapsedMs([&] { QImage image(path); }));
    qt32.push_back(bench::elapsedMs(
        [&] { QImage image = QImage(path).convertToFormat(QImage::Format_RGB32); }));
    ratio.push_back(own.back() / qt.back());
    ratio32.push_back(own.back() / qt32.back());
  }
  std::printf("%-8s LoadPngToBitmap %7.2f ms | QImage(path) %7.2f ms (ratio %.2f) | "
              "QImage(path)+RGB32 %7.2f ms (ratio %.2f)\n",
              label, bench::median(own), bench::median(qt), bench::median(ratio),
              bench::median(qt32), bench::median(ratio32));
}

} // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  QTemporaryDir dir;
  if (!dir.isValid())
    return 1;
  const QString rgba = dir.filePath("rgba.png");
  const QString palette = dir.filePath("palette.png");
  if (!rgbaPicture().save(rgba, "PNG") || !palettePicture().save(palette, "PNG"))
    return 1;
  std::printf("%d x %d, median of %d runs\n", kWidth, kHeight, runs);
  measure("rgba", rgba, runs);
  measure("palette", palette, runs);
  return 0;
}
