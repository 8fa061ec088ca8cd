#pragma once

// Dragging a borderless window by one of its surfaces (a title bar, a frame
// picture). The window follows the pointer, so the grab point stays under it
// and DragX, DragY keep the values of the press.

#include "platform/ui/components.h"
#include "platform/ui/form.h"

struct WindowDrag {
  int DragX = 0;
  int DragY = 0;
  bool Dragging = false;
  // A locked window moves sideways only.
  bool VertLock = false;

  // X, Y: the pointer within the pressed surface.
  void press(int X, int Y);
  void move(platform::Form& window, int X, int Y) const;
  void release() { Dragging = false; }
  // The title bar's lock toggle: unlocking shows the open face; locking
  // shows the closed face and puts the window's top at 51.
  void toggleLock(platform::Form& window, platform::Image& tic);
};
