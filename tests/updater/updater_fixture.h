#pragma once

// The updater's window made afresh for a test, with the given command line
// and a program folder of its own in place of the updater's.

#include "platform/ui/application.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"
#include "updater/core/updater_arguments.h"
#include "updater/updunit1.h"

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

inline bool waitForTerminated(int ms = 5000) {
  return waitFor([] { return platform::Application::terminated(); }, ms);
}

class UpdaterWindow {
public:
  explicit UpdaterWindow(std::vector<std::string> arguments) : mExeDir("vornupd") {
    using namespace updunit1;
    Arguments = std::move(arguments);
    UpdBaseUrl.clear();
    UpdFileName = kDefaultFileName;
    Dragging = Downloading = Interrupted = false;
    platform::Application::resume();
    Form1 = new TForm1;
    UpdExeDir = exeDir();
  }
  ~UpdaterWindow() {
    delete Form1;
    Form1 = nullptr;
  }
  UpdaterWindow(const UpdaterWindow&) = delete;
  UpdaterWindow& operator=(const UpdaterWindow&) = delete;

  std::string exeDir() const { return mExeDir.path() + "/"; }

private:
  TempDir mExeDir;
};

} // namespace test_support
