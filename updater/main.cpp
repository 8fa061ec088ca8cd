#include "updater/updunit1.h"

#include <QApplication>

int main(int argc, char** argv) {
  // Taken before Qt reads the command line for options of its own.
  updunit1::Arguments.assign(argv + 1, argv + argc);
  QApplication app(argc, argv);
  Form1 = new TForm1;
  Form1->show();
  // The argument checks run at the window's activation, which no window
  // manager may bring about.
  Form1->bringToFront();
  const int code = platform::Application::run();
  delete Form1;
  return code;
}
