// Draws the client's own window pictures (button faces, frame pictures,
// brand pictures, the map maker's tiles) and writes them as PNG files. Run
// by hand after a change here; the PNG files are kept in the repository and
// compiled into the programs, so the normal build never runs this.
//
//   QT_QPA_PLATFORM=offscreen draw_pictures [output folder]

#include "map_pictures.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cstdio>

#ifndef VORN_PICTURES_DIR
#define VORN_PICTURES_DIR "pictures"
#endif

namespace {

const QColor kFuchsia(255, 0, 255);
const QColor kInk(0x1E, 0x2A, 0x44);    // lettering
const QColor kAccent(0xE0, 0x7A, 0x1F); // the brand's orange
const QColor kPanel(0xE1, 0xE1, 0xE1);  // the tools window's colour

QString gOutDir;
bool gFailed = false;

// Pictures with few colours are written as palette PNGs; the colour table is
// built from the picture itself, so the conversion loses nothing.
QImage toPaletteIfExact(const QImage& rgb) {
  QSet<QRgb> seen;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      seen.insert(rgb.pixel(x, y) | 0xFF000000u);
      if (seen.size() > 256)
        return rgb;
    }
  QList<QRgb> table(seen.begin(), seen.end());
  std::sort(table.begin(), table.end());
  return rgb.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

void save(const QString& name, const QImage& image) {
  const QString path = gOutDir + "/" + name + ".png";
  if (!image.save(path, "PNG", 0)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    gFailed = true;
    return;
  }
  std::printf("%-16s %4d x %-4d %s\n", qPrintable(name), image.width(), image.height(),
              image.format() == QImage::Format_Indexed8 ? "palette" : "rgb");
}

QImage blank(int w, int h, const QColor& fill) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QFont font(int pixels, bool bold, bool antialias = true) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  return f;
}

// ---- button faces ---------------------------------------------------------

// A released face is lit from the top left (raised); a pressed face is
// darker, shadowed from the top left, its grip moved one pixel down and
// right (sunken), so the press reads at a glance on a 20 x 14 button.
QImage face(int w, int h, const QColor& base, bool pressed) {
  const QColor body = pressed ? base.darker(125) : base;
  QImage image = blank(w, h, body);
  QPainter p(&image);
  for (int y = 1; y < h - 1; ++y) { // soft banding, top lighter
    const int shade = 100 + (pressed ? -1 : 1) * (h / 2 - y) * 24 / h;
    p.setPen(shade >= 100 ? body.lighter(shade) : body.darker(200 - shade));
    p.drawLine(1, y, w - 2, y);
  }
  const QColor light = pressed ? body.darker(150) : body.lighter(160);
  const QColor dark = pressed ? body.lighter(130) : body.darker(170);
  p.setPen(light);
  p.drawLine(1, 1, w - 2, 1);
  p.drawLine(1, 1, 1, h - 2);
  p.setPen(dark);
  p.drawLine(1, h - 2, w - 2, h - 2);
  p.drawLine(w - 2, 1, w - 2, h - 2);
  p.setPen(QColor(0x30, 0x36, 0x40));
  p.drawRect(0, 0, w - 1, h - 1);
  const int shift = pressed ? 1 : 0; // the grip: a short bright bar
  const int gw = w / 3, gx = (w - gw) / 2 + shift, gy = h / 2 - 1 + shift;
  p.fillRect(gx, gy, gw, 2, pressed ? body.lighter(115) : body.lighter(175));
  p.end();
  return image;
}

void drawFaces() {
  struct Pair {
    const char* up;
    const char* down;
    int w, h;
    QColor base;
  };
  const Pair pairs[] = {
      {"btUp", "btDw", 20, 14, QColor(0x8A, 0x96, 0xA8)},
      {"btUp3", "btDw3", 20, 14, QColor(0x3A, 0x7C, 0xA5)},
      {"btUp2", "btDw2", 20, 38, QColor(0x2F, 0x8F, 0x83)},
      {"btUp1", "btDw1", 30, 21, QColor(0x4A, 0x6F, 0xA5)},
  };
  for (const Pair& pair : pairs) {
    save(pair.up, toPaletteIfExact(face(pair.w, pair.h, pair.base, false)));
    save(pair.down, toPaletteIfExact(face(pair.w, pair.h, pair.base, true)));
  }
}

// The vertical-lock toggle: an open padlock (free) and a closed one (locked).
QImage padlock(bool locked) {
  QImage image = blank(14, 14, kPanel);
  QPainter p(&image);
  p.setPen(kInk);
  const int top = locked ? 2 : 0; // the open shackle rises, its left leg free
  p.drawLine(5, top, 8, top);
  p.drawPoint(4, top + 1);
  p.drawPoint(9, top + 1);
  p.drawLine(4, top + 2, 4, locked ? 6 : 3);
  p.drawLine(9, top + 2, 9, 6);
  p.fillRect(3, 7, 8, 6, locked ? kAccent : QColor(0x9A, 0xA4, 0xB0));
  p.drawRect(3, 7, 7, 5);
  p.fillRect(6, 9, 2, 2, kInk); // keyhole
  p.end();
  return image;
}

// ---- frame pictures -------------------------------------------------------

// The 16 colours of the frame pictures. Drawing uses these colours only and
// no antialiasing, so the conversion to 16 colours is exact and the
// transparent colour never bleeds into a neighbouring pixel.
QList<QRgb> framePalette() {
  QList<QRgb> table = {kFuchsia.rgb(),         qRgb(255, 255, 255), qRgb(0, 0, 0),
                       qRgb(0x40, 0x48, 0x58), kInk.rgb(),          kAccent.rgb()};
  for (int i = 0; i < 10; ++i) // bands of the updater's body
    table.append(qRgb(0xF4 - i * 6, 0xF6 - i * 5, 0xFA - i * 3));
  return table;
}

QImage toFramePalette(const QImage& rgb) {
  return rgb.convertToFormat(QImage::Format_Indexed8, framePalette(), Qt::ThresholdDither);
}

// Lettering with a one-pixel white halo so it reads over any desktop.
void haloText(QPainter& p, int x, int baseline, const QString& text, const QFont& f) {
  p.setFont(f);
  p.setPen(Qt::white);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy)
        p.drawText(x + dx, baseline + dy, text);
  p.setPen(kInk);
  p.drawText(x, baseline, text);
}

QImage previewFrame() {
  QImage image = blank(940, 480, kFuchsia);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  haloText(p, 8, 15, QString::fromUtf8("Visualização"), font(13, true, false));
  p.fillRect(0, 20, 940, 460, Qt::white);
  p.setPen(QColor(0x40, 0x48, 0x58));
  p.drawRect(0, 20, 939, 459);
  p.end();
  return toFramePalette(image);
}

// The updater's window: a rounded box; the corners outside it are fuchsia.
QImage updaterFrame() {
  const int w = 400, h = 60;
  QImage image = blank(w, h, kFuchsia);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPainterPath box;
  box.addRoundedRect(QRectF(0, 0, w - 1, h - 1), 9, 9);
  p.setClipPath(box);
  const QList<QRgb> table = framePalette();
  for (int y = 0; y < h; ++y)
    p.fillRect(0, y, w, 1, QColor(table[6 + y * 10 / h]));
  p.fillRect(0, 0, 5, h, kAccent);
  p.setClipping(false);
  p.setPen(QColor(0x40, 0x48, 0x58));
  p.setBrush(Qt::NoBrush);
  p.drawPath(box);
  p.end();
  return toFramePalette(image);
}

// ---- brand pictures -------------------------------------------------------

// "VORN" in ink, "script" (or a second word) in the accent colour.
void brandWord(QPainter& p, const QRect& r, const QString& first, const QString& second,
               int pixels) {
  const QFont bold = font(pixels, true);
  const QFont light = font(pixels, false);
  const int w1 = QFontMetrics(bold).horizontalAdvance(first);
  const int w2 = QFontMetrics(light).horizontalAdvance(second);
  const int x = r.left() + (r.width() - w1 - w2) / 2;
  const int baseline = r.top() + (r.height() + QFontMetrics(bold).capHeight()) / 2;
  p.setFont(bold);
  p.setPen(kInk);
  p.drawText(x, baseline, first);
  p.setFont(light);
  p.setPen(kAccent);
  p.drawText(x + w1, baseline, second);
}

const QColor kBar(0xD6, 0xDE, 0xE8);

// The top bar: a flat light band with an orange rule along its foot, so the
// stretched strip beside the brand picture continues it without a seam.
QImage topBar(int w) {
  QImage image = blank(w, 54, kBar);
  QPainter p(&image);
  p.fillRect(0, 51, w, 2, kAccent);
  p.fillRect(0, 53, w, 1, QColor(0x9A, 0xA4, 0xB0));
  p.end();
  return image;
}

QImage topo1() {
  QImage image = topBar(150);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  brandWord(p, QRect(0, 18, 150, 30), "VORN", "script", 22);
  p.end();
  return image;
}

QImage titleBar() {
  QImage image = blank(418, 24, kBar);
  QPainter p(&image);
  for (int y = 0; y < 24; ++y)
    p.fillRect(0, y, 418, 1, kBar.lighter(112 - y / 2));
  p.fillRect(0, 22, 418, 1, kAccent);
  p.fillRect(0, 23, 418, 1, QColor(0x9A, 0xA4, 0xB0));
  p.end();
  return image;
}

QImage brandCard(int w, int h, const QString& first, const QString& second, int pixels,
                 const QString& tagline = {}) {
  QImage image = blank(w, h, kPanel);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QColor(0x9A, 0xA4, 0xB0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);
  p.fillRect(12, h - 6, w - 24, 2, kAccent);
  const int textBottom = tagline.isEmpty() ? h - 8 : h - 22;
  brandWord(p, QRect(0, 0, w, textBottom), first, second, pixels);
  if (!tagline.isEmpty()) {
    p.setFont(font(11, false));
    p.setPen(QColor(0x5B, 0x76, 0x8C));
    p.drawText(QRect(0, h - 24, w, 16), Qt::AlignCenter, tagline);
  }
  p.end();
  return image;
}

// ---- placeholder ----------------------------------------------------------

// Shown where a picture file is missing: a framed landscape sign, greyed.
QImage placeholder() {
  QImage image = blank(64, 64, QColor(0xF2, 0xF2, 0xF2));
  QPainter p(&image);
  const QColor grey(0xA8, 0xAE, 0xB6);
  p.setPen(grey);
  p.drawRect(0, 0, 63, 63);
  p.drawRect(12, 16, 39, 31);
  p.setBrush(grey);
  p.drawEllipse(QPoint(41, 25), 4, 4);
  p.drawPolygon(
      QPolygon({QPoint(13, 46), QPoint(25, 30), QPoint(33, 40), QPoint(38, 35), QPoint(50, 46)}));
  p.end();
  return image;
}

void drawAll() {
  drawFaces();
  save("Tic1", toPaletteIfExact(padlock(false)));
  save("Tic2", toPaletteIfExact(padlock(true)));
  save("Topo1", toPaletteIfExact(topo1()));
  save("Topo2", toPaletteIfExact(topBar(16)));
  save("Barra", toPaletteIfExact(titleBar()));
  save("preview_frame", previewFrame());
  save("updater_frame", updaterFrame());
  save("Logo", toPaletteIfExact(brandCard(300, 90, "VORN", "script", 40,
                                          QString::fromUtf8("autoria de aventuras ilustradas"))));
  save("Image30", toPaletteIfExact(brandCard(190, 64, "Quivela", "", 26,
                                             QString::fromUtf8("aventuras ilustradas"))));
  save("Image31", toPaletteIfExact(brandCard(190, 64, "Quivela", " mobile", 22)));
  save("Icc0", toPaletteIfExact(placeholder()));
  for (const auto& [name, picture] : mapPictures())
    save(name, toPaletteIfExact(picture));
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  gOutDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(VORN_PICTURES_DIR);
  if (!QDir().mkpath(gOutDir)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(gOutDir));
    return 1;
  }
  drawAll();
  return gFailed ? 1 : 0;
}
