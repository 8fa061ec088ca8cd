/*
 * Moves a borderless window with the pointer: press records the grab point, each move while
 * dragging shifts the window by the pointer's offset from it, and the vertical lock pins the
 * window's top.
 */
#include "client/main/window_drag.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"

namespace {
constexpr int kLockedTop = 51;
} // namespace

void WindowDrag::press(int X, int Y) {
  DragX = X;
  DragY = Y;
  Dragging = true;
}

void WindowDrag::move(platform::Form& window, int X, int Y) const {
  if (!Dragging)
    return;
  if (X != DragX)
    window.setLeft(window.left() + (X - DragX));
  if (!VertLock && Y != DragY)
    window.setTop(window.top() + (Y - DragY));
}

void WindowDrag::toggleLock(platform::Form& window, platform::Image& tic) {
  VertLock = !VertLock;
  tic.assignPicture(VertLock ? *Form1->Tic2 : *Form1->Tic1);
  if (VertLock)
    window.setTop(kLockedTop);
}
