#pragma once

// Start-up timing for a program measured from outside: with
// VORN_FIRST_PAINT_MARK set in its environment, the program writes
// "first-paint <ns>" (the steady clock, which all processes share) on its
// standard output when its first window paints. Header only, so that a bare
// program measured beside the client marks its paint the same way.

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {

class FirstPaintMark : public QObject {
public:
  // Call once the application object exists.
  static void installWhenAsked() {
    if (std::getenv("VORN_FIRST_PAINT_MARK"))
      QCoreApplication::instance()->installEventFilter(new FirstPaintMark);
  }

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Paint || !receiver->isWidgetType())
      return false;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first-paint %lld\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    return false;
  }
};

} // namespace platform
