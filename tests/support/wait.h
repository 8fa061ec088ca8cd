#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace test_support {

// Lets the windows, browsers and servers work until the condition holds or
// the deadline passes; tells whether it holds.
inline bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

} // namespace test_support
