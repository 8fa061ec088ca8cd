#include "application.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>

namespace platform {

namespace {

bool gTerminated = false;
Application::ExceptionReporter gReporter;

// The default report. On a platform without a screen nobody could see or
// close a modal box and the program would hang in it, so the text goes to
// the error stream there.
void showErrorBox(const std::string& text) {
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                        QString::fromStdString(text));
}

} // namespace

void Application::processMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::terminate() {
  gTerminated = true;
  QCoreApplication::exit(0);
}

bool Application::terminated() {
  return gTerminated;
}

void Application::resume() {
  gTerminated = false;
}

int Application::run() {
  // exit() only stops a loop that is running: a terminate() that came
  // before the loop started must still end the program.
  if (gTerminated)
    return 0;
  return QApplication::exec();
}

void Application::sleep(int milliseconds) {
  if (milliseconds > 0)
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void Application::setExceptionReporter(ExceptionReporter reporter) {
  gReporter = std::move(reporter);
}

void Application::handleException(std::exception_ptr error) {
  const std::string text = exceptionText(error);
  if (gReporter)
    gReporter(text);
  else
    showErrorBox(text);
}

void Application::guard(const std::function<void()>& handler) {
  if (!handler)
    return;
  try {
    handler();
  } catch (...) {
    handleException(std::current_exception());
  }
}

std::string exceptionText(std::exception_ptr error) {
  if (!error)
    return "Unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

} // namespace platform
