// Test programs of window-free units run without any application object, so
// they need no display; they still get a configuration folder of their own.
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  static test_support::TempDir config("config");
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
