#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/ui/application.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CreateForms();
  Form1->show();
  const int code = platform::Application::run();
  DestroyForms();
  return code;
}
