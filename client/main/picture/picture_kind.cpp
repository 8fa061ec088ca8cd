/*
 * Turns a file path into a Format_RGB32 picture by choosing decoders from texts found in the path,
 * and reports through PictureChange whether the target image was replaced, cleared or left alone.
 * loadPictureFile handles the empty name and joins folder and name. loadPictureByKind runs every
 * decoder whose text matches, so a later success overwrites an earlier one. loadBitmapFile reads
 * through Qt's image reader and flattens any transparency over white.
 */
#include "client/main/picture/picture_kind.h"

#include "client/main/picture/PngUnit.h"
#include "client/main/picture/gif_loader.h"
#include "client/main/picture/jpeg_loader.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

QImage flattenOverWhite(const QImage& decoded) {
  if (!decoded.hasAlphaChannel())
    return decoded.convertToFormat(QImage::Format_RGB32);
  // Pictures with alpha are painted onto a white-filled RGB32 canvas, so transparent pixels come
  // out white.
  QImage flat(decoded.size(), QImage::Format_RGB32);
  // A canvas that could not be allocated is returned null, and loadBitmapFile reports that as a
  // failed read.
  if (flat.isNull())
    return flat;
  flat.fill(0xFFFFFFFFu);
  QPainter painter(&flat);
  painter.drawImage(0, 0, decoded);
  return flat;
}

} // namespace

bool loadBitmapFile(const QString& path, QImage& image) {
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  if (format.isEmpty())
    return false;
  QImageReader reader(path, format);
  // With detection off, only the decoder named by the lower-cased suffix runs: "x.BMP" is read as
  // "bmp", and content that does not match its extension fails.
  reader.setAutoDetectImageFormat(false);
  QImage decoded;
  if (!reader.read(&decoded))
    return false;
  QImage flat = flattenOverWhite(decoded);
  if (flat.isNull())
    return false;
  image = std::move(flat);
  return true;
}

PictureChange loadPictureByKind(const QString& path, QImage& image) {
  PictureChange change = PictureChange::Unchanged;
  if (path.contains(QLatin1String(".png"))) {
    QImage bitmap;
    // This step returns nothing to test, so getting past the call counts as Loaded; decoding into
    // a fresh QImage means image is only replaced after the call returns.
    LoadPngToBitmap(path, bitmap);
    image = std::move(bitmap);
    change = PictureChange::Loaded;
  }
  if (path.contains(QLatin1String(".jpg")) && loadJpegFile(path, image))
    change = PictureChange::Loaded;
  if (path.contains(QLatin1String(".bmp")) && loadBitmapFile(path, image))
    change = PictureChange::Loaded;
  if (path.contains(QLatin1String(".gif")) && loadGifFile(path, image))
    change = PictureChange::Loaded;
  return change;
}

PictureChange loadPictureFile(const QString& folder, const QString& fileName, QImage& image) {
  if (fileName.isEmpty()) {
    image = QImage();
    return PictureChange::Cleared;
  }
  return loadPictureByKind(folder + fileName, image);
}
