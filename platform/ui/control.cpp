#include "control.h"

namespace platform {

MouseButton toMouseButton(Qt::MouseButton button) {
  switch (button) {
  case Qt::RightButton:
    return MouseButton::Right;
  case Qt::MiddleButton:
    return MouseButton::Middle;
  default:
    // Extra buttons have no meaning of their own here; they act as the left.
    return MouseButton::Left;
  }
}

} // namespace platform
