// A program that starts as the client does: one window shown, then the
// message loop. It ends at the window's first activation, or after ten
// seconds without one, and prints how often the window was activated.
#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::Form form;
  form.setBounds(0, 0, 200, 100);
  int activations = 0;
  form.onActivate = [&] {
    ++activations;
    platform::Application::terminate();
  };
  form.setVisible(true);
  QTimer::singleShot(10000, [] { platform::Application::terminate(); });
  platform::Application::run();
  std::printf("activations %d\n", activations);
  return 0;
}
