#pragma once

// The image buttons' pressed and released faces. Every window copies them
// from the main window's hidden face pictures, so one look is one pair.

#include "platform/ui/components.h"

enum class ButtonFace {
  Bar,   // btDw / btUp, 20 x 14: the main window's exit and background toggle
  Small, // btDw3 / btUp3, 20 x 14
  Tall,  // btDw2 / btUp2, 20 x 38
  Wide,  // btDw1 / btUp1, 30 x 21
};

// The size of a button that wears the look: its faces' size.
QSize faceSize(ButtonFace face);

void showPressedFace(platform::Image& button, ButtonFace face);
void showReleasedFace(platform::Image& button, ButtonFace face);

// The button shows the pressed face while a mouse button holds it down and
// the released one when it is let go. The faces are read from Form1 at each
// press, so the main window binds its own buttons while it is being made.
void bindButtonFaces(platform::Image& button, ButtonFace face);
// bindButtonFaces, and the released face at once.
void setButtonFaces(platform::Image& button, ButtonFace face);
