#pragma once
// GIF pictures through giflib: the first frame, as a bitmap.

#include <QImage>
#include <QString>

// Decodes the first frame of the GIF file at path into image (Format_RGB32,
// the size of the GIF's logical screen; pixels the frame does not cover or
// marks transparent are white). Returns false, leaving image untouched, when
// the file is missing or holds no readable frame.
bool loadGifFile(const QString& path, QImage& image);
