#pragma once

#include "color.h"
#include "control.h"

#include <QRegion>
#include <QWidget>
#include <functional>

namespace platform {

// A top-level window. The derived window's constructor is its creation
// handler; its destructor runs its destruction handler. Windows start hidden.
class Form : public Control<QWidget> {
public:
  Form();
  ~Form() override;

  bool visible() const { return isVisible(); }
  void setVisible(bool v) override { Control<QWidget>::setVisible(v); }
  void bringToFront();

  // Borderless: no title bar, no border icons.
  void setBorderless(bool on);
  void setStayOnTop(bool on);
  void setColor(Color c);
  // Cuts the window to a region (window coordinates); empty shows it whole.
  void setRegion(const QRegion& region);

  // Runs at every activation of the window. Showing the window activates
  // it, with or without a window manager.
  std::function<void()> onActivate;

protected:
  bool event(QEvent* e) override;

private:
  void setFlag(Qt::WindowType flag, bool on);
  void activateWhenShown();
};

// The screen's size, as the windows lay themselves out by it.
int screenWidth();
int screenHeight();
// The part of the screen that windows may take: the screen without the
// desktop's own bars.
QRect availableScreenArea();

} // namespace platform
