/*
 * Cuts a window to the non-fuchsia part of a frame picture: frameRuns scans each row for runs of
 * kept pixels, frameRegion unites them, and shapeWindowToFrame sizes a borderless window to the
 * picture and masks it.
 */
#include "platform/ui/shape_window.h"

#include "platform/ui/components.h"
#include "platform/ui/form.h"

namespace {

constexpr QRgb kFuchsia = 0xFF00FF;

bool isOpaque(const QRgb* row, int x) {
  // Masking to the low 24 bits compares only red, green and blue, so alpha never matters.
  return (row[x] & 0xFFFFFF) != kFuchsia;
}

} // namespace

std::vector<QRect> frameRuns(const QImage& frame) {
  std::vector<QRect> runs;
  if (frame.isNull())
    return runs;
  // In ARGB32 each scan line reads directly as QRgb values, whatever the source format.
  const QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
  const int width = pixels.width();
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    int x = 0;
    while (x < width) {
      const bool opaque = isOpaque(row, x);
      int end = x + 1;
      while (end < width && isOpaque(row, end) == opaque)
        ++end;
      if (opaque)
        runs.emplace_back(QPoint(x, y), QPoint(end - 1, y));
      x = end;
    }
  }
  return runs;
}

QRegion frameRegion(const QImage& frame) {
  QRegion region;
  for (const QRect& run : frameRuns(frame))
    region += run;
  return region;
}

void shapeWindowToFrame(platform::Form& window, const platform::Image& frame) {
  window.setBorderless(true);
  const QImage& picture = frame.picture();
  if (picture.isNull())
    return;
  window.resize(picture.size());
  window.setRegion(frameRegion(picture));
  window.update();
}
