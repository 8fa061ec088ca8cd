#pragma once

#include "application.h"

#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

namespace platform {

enum class MouseButton { Left, Right, Middle };

// The mouse events a component hands to its window's handlers. X and Y are
// in the component's own coordinates.
struct MouseEvents {
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(MouseButton, int x, int y)> onMouseDown;
  std::function<void(int x, int y)> onMouseMove;
  std::function<void(MouseButton, int x, int y)> onMouseUp;
};

MouseButton toMouseButton(Qt::MouseButton button);

// Position and size as the windows set them, on any widget.
template <class QtBase> class Placed : public QtBase {
public:
  using QtBase::QtBase;
  int left() const { return this->x(); }
  int top() const { return this->y(); }
  void setLeft(int v) { this->move(v, this->y()); }
  void setTop(int v) { this->move(this->x(), v); }
  void setWidth(int v) { this->resize(v, this->height()); }
  void setHeight(int v) { this->resize(this->width(), v); }
  void setBounds(int l, int t, int w, int h) { this->setGeometry(l, t, w, h); }
  std::string hint() const { return this->toolTip().toStdString(); }
  void setHint(const std::string& h) { this->setToolTip(QString::fromStdString(h)); }
  int tag = 0;
};

// A component that reports clicks and pointer moves to handlers. A click is
// a press and release of the left button inside the component; its handler
// runs before the release's. The pointer's moves are reported with or
// without a button held. The second press of a double click reports the
// double click and a press, and its release makes no second click. Whatever
// a handler raises goes to the application's exception report.
template <class QtBase> class Control : public Placed<QtBase>, public MouseEvents {
public:
  template <class... Args>
  explicit Control(Args&&... args) : Placed<QtBase>(std::forward<Args>(args)...) {
    this->setMouseTracking(true);
  }

protected:
  void mousePressEvent(QMouseEvent* e) override {
    mPressed = e->button() == Qt::LeftButton;
    fire(onMouseDown, toMouseButton(e->button()), e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (onMouseMove) {
      const QPoint p = e->position().toPoint();
      Application::guard([&] { onMouseMove(p.x(), p.y()); });
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click =
        mPressed && e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint());
    mPressed = false;
    if (click && onClick)
      Application::guard(onClick);
    fire(onMouseUp, toMouseButton(e->button()), e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (onDblClick && e->button() == Qt::LeftButton)
      Application::guard(onDblClick);
    mPressed = false;
    fire(onMouseDown, toMouseButton(e->button()), e);
  }

private:
  void fire(const std::function<void(MouseButton, int, int)>& handler, MouseButton b,
            QMouseEvent* e) {
    if (!handler)
      return;
    const QPoint p = e->position().toPoint();
    Application::guard([&] { handler(b, p.x(), p.y()); });
  }
  bool mPressed = false;
};

} // namespace platform
