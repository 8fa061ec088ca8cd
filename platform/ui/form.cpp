#include "form.h"

#include <QApplication>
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

// Without a window manager (a bare X server) nothing keeps stay-on-top
// windows above the others, so a window that comes up or to the front lifts
// them again itself.
static void raiseStayOnTopWindows(const QWidget* except) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != except && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      w->raise();
}

// A window that is shown becomes the active one, as on the desktop the
// windows were made for. Without a window manager (a bare X server) nothing
// else would activate it, and its activation handler would wait for the
// first click. The request waits until the native window exists; where a
// window manager activates the window as well, the platform still reports
// one activation, as the active window changes only once.
void Form::activateWhenShown() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (isVisible() && !isActiveWindow())
          activateWindow();
      },
      Qt::QueuedConnection);
}

bool Form::event(QEvent* e) {
  const bool result = Control<QWidget>::event(e);
  const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) && !onTop)
    raiseStayOnTopWindows(this);
  if (e->type() == QEvent::Show)
    activateWhenShown();
  if (e->type() == QEvent::WindowActivate && onActivate)
    Application::guard(onActivate);
  return result;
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

QRect availableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

} // namespace platform
