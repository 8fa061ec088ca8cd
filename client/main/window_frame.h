#pragma once

// The frame of the client's borderless tool windows: a flat ground of the
// windows' colour over the whole client area, and the title bar picture
// across its top by which the window is dragged.

#include "platform/ui/components.h"

#include <string>

struct WindowFrame {
  platform::Shape* ground;
  platform::Image* bar;
};

WindowFrame createWindowFrame(QWidget* window, int width, int height);

// The title, the vertical lock and the close button on the bar of a tool
// window.
struct TitleControls {
  platform::Label* title;
  platform::Image* lock;
  platform::Image* close;
};

TitleControls createTitleControls(QWidget* window, const std::string& title, int titleWidth,
                                  int lockLeft, int closeLeft);
