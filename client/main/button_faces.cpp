/*
 * Maps each button look to a pair of Form1's face pictures and to a size, and swaps a button's
 * picture between the pair on mouse down and mouse up.
 */
#include "client/main/button_faces.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"

namespace {

// Pointers to members of TForm1, so a pair names the pictures and each use reads them from the
// Form1 that exists at that moment.
struct FacePair {
  platform::Image* TForm1::*pressed;
  platform::Image* TForm1::*released;
};

FacePair facePair(ButtonFace face) {
  switch (face) {
  case ButtonFace::Bar:
    return {&TForm1::btDw, &TForm1::btUp};
  case ButtonFace::Small:
    return {&TForm1::btDw3, &TForm1::btUp3};
  case ButtonFace::Tall:
    return {&TForm1::btDw2, &TForm1::btUp2};
  case ButtonFace::Wide:
    break;
  }
  // Wide, and any value outside the enumeration, ends here with the btDw1 / btUp1 pair.
  return {&TForm1::btDw1, &TForm1::btUp1};
}

} // namespace

QSize faceSize(ButtonFace face) {
  switch (face) {
  case ButtonFace::Tall:
    return {20, 38};
  case ButtonFace::Wide:
    return {30, 21};
  case ButtonFace::Bar:
  case ButtonFace::Small:
    break;
  }
  return {20, 14};
}

void showPressedFace(platform::Image& button, ButtonFace face) {
  button.assignPicture(*(Form1->*facePair(face).pressed));
}

void showReleasedFace(platform::Image& button, ButtonFace face) {
  button.assignPicture(*(Form1->*facePair(face).released));
}

void bindButtonFaces(platform::Image& button, ButtonFace face) {
  // The button is captured by reference, so it must outlive these handlers.
  button.onMouseDown = [&button, face](platform::MouseButton, int, int) {
    showPressedFace(button, face);
  };
  button.onMouseUp = [&button, face](platform::MouseButton, int, int) {
    showReleasedFace(button, face);
  };
}

void setButtonFaces(platform::Image& button, ButtonFace face) {
  bindButtonFaces(button, face);
  showReleasedFace(button, face);
}
