// Test programs run under a QApplication on the offscreen platform, with a
// configuration folder of their own, so no user setting is touched.
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QT_MEDIA_BACKEND", "gstreamer", 0);
  static test_support::TempDir config("config");
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  // The preview's browser shares its drawing context with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
