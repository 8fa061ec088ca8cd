// The yardstick of the client's start-up: a program that shows one browser
// view and nothing else, marking its first paint as the client does.
//   VORN_FIRST_PAINT_MARK=1 first_paint_bare
#include "platform/ui/first_paint_mark.h"

#include <QApplication>
#include <QWebEngineView>

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  platform::FirstPaintMark::installWhenAsked();
  QWebEngineView view;
  view.resize(940, 480);
  view.show();
  return app.exec();
}
