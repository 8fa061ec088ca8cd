#include "form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace platform {

Form::Form() : Control<QWidget>(nullptr) {}

Form::~Form() = default;

void Form::bringToFront() {
  raise();
  activateWindow();
}

void Form::setBorderless(bool on) {
  setFlag(Qt::FramelessWindowHint, on);
}

void Form::setStayOnTop(bool on) {
  setFlag(Qt::WindowStaysOnTopHint, on);
}

void Form::setColor(Color c) {
  QPalette p = palette();
  p.setColor(QPalette::Window, toQColor(c));
  setPalette(p);
  setAutoFillBackground(true);
}

void Form::setRegion(const QRegion& region) {
  if (region.isEmpty())
    clearMask();
  else
    setMask(region);
}

bool Form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && onActivate)
    Application::guard(onActivate);
  return Control<QWidget>::event(e);
}

// New window flags re-create the native window, which hides it; a shown
// window must stay shown.
void Form::setFlag(Qt::WindowType flag, bool on) {
  if (windowFlags().testFlag(flag) == on)
    return;
  const bool shown = isVisible();
  setWindowFlag(flag, on);
  if (shown)
    show();
}

int screenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int screenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

} // namespace platform
