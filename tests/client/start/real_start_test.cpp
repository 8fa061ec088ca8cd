// The client started as its program starts, beside a settings file of its
// own: this test program lives in a folder of its own, which stands for
// the program folder.
#include "client/core/settings_file.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QMediaPlayer>
#include <QWebEnginePage>
#include <filesystem>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

class SettingsBesideTheProgram {
public:
  SettingsBesideTheProgram() {
    std::string text;
    for (const std::string& line : settingsLines("ana", "segredo", {60, 20}, {70, 300}, {80, 200}))
      text += line + "\r\n";
    test_support::writeFile(path, text);
  }
  ~SettingsBesideTheProgram() { std::filesystem::remove(path); }
  const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/VORNscript.ini";
};

// No window manager activates the main window here; the saved login must
// be in the edits all the same, before the author clicks anything.
TEST(RealStartTest, TheSavedLoginIsInTheEditsWithoutAnyClick) {
  for (const char* root : {"VORN_SITE_ROOT", "VORN_SITE_ROOT2", "VORN_QR_ROOT"})
    setenv(root, "http://127.0.0.1:9/", 1);
  std::vector<std::string> reports;
  platform::Application::setExceptionReporter(
      [&](const std::string& text) { reports.push_back(text); });
  SettingsBesideTheProgram settings;
  CreateForms();
  Form1->show();
  test_support::waitFor([&] { return !(Form2->XLog->content().empty()); });
  EXPECT_EQ(Form1->ExeDir + "VORNscript.ini", settings.path);
  EXPECT_EQ(Form2->XLog->content(), "ana");
  EXPECT_EQ(Form2->XSen->content(), "segredo");
  EXPECT_EQ(Form2->top(), 60);
  EXPECT_TRUE(reports.empty());
  // The browser and sound engines are slow to start and no window needs
  // them before the author browses or plays.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_TRUE(window->findChildren<QWebEnginePage*>().empty()) << typeid(*window).name();
    EXPECT_TRUE(window->findChildren<QMediaPlayer*>().empty()) << typeid(*window).name();
  }
  DestroyForms();
  platform::Application::setExceptionReporter({});
}

} // namespace
