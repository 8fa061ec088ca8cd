#pragma once

// Cutting a borderless window to its frame picture: fuchsia pixels of the
// picture are holes, every other pixel is the window. Shared by the preview
// window and the updater's window.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

namespace platform {
class Form;
class Image;
} // namespace platform

// The opaque runs of each row of the frame, top row first, left to right:
// one rectangle one pixel high for every run of pixels that are not exactly
// fuchsia ($FF00FF; alpha is not looked at). A row that is all fuchsia gives
// none; a run that reaches the last pixel ends at the picture's width.
std::vector<QRect> frameRuns(const QImage& frame);

// The union of frameRuns: the part of the window that stays.
QRegion frameRegion(const QImage& frame);

// Makes the window borderless, gives it the frame picture's size and cuts it
// to the picture's region. A window whose frame has no picture keeps its
// size and shows whole.
void shapeWindowToFrame(platform::Form& window, const platform::Image& frame);
