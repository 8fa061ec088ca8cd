#pragma once
// The client's own PNG decoder over libpng. It holds one image at a time in
// unit-level state (the decoder is not re-entrant: main thread only) and
// paints it into a bitmap, blending translucent pixels over what the bitmap
// already holds, so a new (white) bitmap shows transparent parts as white.

#include <QImage>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>

// The last image's properties; they describe the decoded data once a read
// has passed libpng's update of the header, and keep their values until the
// next LoadPngToBitmap resets them.
extern int32_t PngWidth;
extern int32_t PngHeight;
extern int32_t PngBitDepth;
extern int32_t PngColorType;
extern int32_t PngBytesPerPixel;
// The decoded rows, top row first, each PngWidth * PngBytesPerPixel bytes,
// one after the other; PngRows[i] points at row i. Both exist only during a
// LoadPngToBitmap call.
extern uint8_t* PngPixels;
extern uint8_t** PngRows;

// Largest pixel block (and painted bitmap) the decoder accepts; a larger
// image fails as unreadable rather than exhausting memory.
constexpr uint64_t kPngMaxBlockBytes = 256ull * 1024 * 1024; // as kPictureMaxBytes

// Decodes FileName and paints it into Bitmap, sized to the image (Format_RGB32;
// pixels of a new bitmap start white). Throws std::runtime_error with
// "Error Opening File <FileName>!" when the file cannot be opened and
// "Error Reading File!" when it cannot be decoded. Bitmap is left as it was
// when the read fails.
void LoadPngToBitmap(const QString& FileName, QImage& Bitmap);

// Decodes FileName into the unit's state (same errors as LoadPngToBitmap).
// The file is closed and libpng's structures freed on every path.
void ReadPngFile(const QString& FileName);

// Releases the old buffers and allocates PngPixels and PngRows for the
// current width, height and bytes per pixel; a size of zero gives none.
// Returns false when memory is exhausted.
bool AllocPngBuffer();

// Releases PngPixels and PngRows.
void FreePngBuffer();

// Paints the decoded image onto Canvas with its top-left corner at Rect's
// top-left corner (Rect's size is not used); clipped to the canvas.
void DrawPngToCanvas(QImage& Canvas, const QRect& Rect);
