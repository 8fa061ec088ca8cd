#pragma once

// The frame of the client's borderless tool windows: a flat ground of the
// windows' colour over the whole client area, and the title bar picture
// across its top by which the window is dragged.

#include "platform/ui/components.h"

struct WindowFrame {
  platform::Shape* ground;
  platform::Image* bar;
};

WindowFrame createWindowFrame(QWidget* window, int width, int height);
