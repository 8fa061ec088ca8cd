#pragma once
// Picture loading by the kind named in the path: the routine behind the main
// window's LoadPictureFile and FetchAndLoadPicture. It needs no window; the
// caller puts the resulting bitmap into its image component.

#include <QImage>
#include <QString>

// What a load did to the target image.
enum class PictureChange {
  Unchanged, // no decoder ran, or every one that ran failed quietly
  Loaded,    // at least one decoder replaced the image
  Cleared,   // empty file name: the image shows nothing
};

// Loads the file at path into image by four independent, case-sensitive
// tests for ".png", ".jpg", ".bmp" and ".gif" anywhere in the path (folders
// included), in that order; every test that matches loads, so the last
// successful load wins ("a.png.jpg" goes through the PNG decoder first).
// A path with none of the texts (".PNG", ".jpeg") changes nothing.
// A PNG that cannot be opened throws std::runtime_error
// "Error Opening File <path>!", one that cannot be decoded throws
// "Error Reading File!" (image unchanged, later tests not run); a JPEG, BMP
// or GIF that cannot be read is skipped silently. Transparent parts of a PNG
// or GIF come out white. Results are Format_RGB32.
// FetchAndLoadPicture uses this on ExeDir + Folder + "/" + FileName.
PictureChange loadPictureByKind(const QString& path, QImage& image);

// LoadPictureFile's steps: an empty fileName clears image (null QImage,
// Cleared); otherwise loadPictureByKind(folder + fileName, image), the
// file not tested for existence first. folder is AdvDir, ending in "/".
PictureChange loadPictureFile(const QString& folder, const QString& fileName, QImage& image);

// The ".bmp" step: the file's own loader by its real extension
// (a Windows bitmap for ".bmp"), flattened over white. False when the file
// cannot be read.
bool loadBitmapFile(const QString& path, QImage& image);
