#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/ui/application.h"
#include "platform/ui/first_paint_mark.h"

#include <QApplication>

int main(int argc, char** argv) {
  // The preview's browser shares its drawing context with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  platform::FirstPaintMark::installWhenAsked();
  CreateForms();
  Form1->show();
  const int code = platform::Application::run();
  DestroyForms();
  return code;
}
