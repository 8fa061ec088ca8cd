#pragma once
// JPEG pictures through libjpeg: decoded at full size, 24 bits a pixel.

#include <QImage>
#include <QString>

// Decodes the JPEG file at path into image (Format_RGB32). Returns false,
// leaving image untouched, when the file is missing or cannot be decoded;
// libjpeg's errors never leave this function.
bool loadJpegFile(const QString& path, QImage& image);
