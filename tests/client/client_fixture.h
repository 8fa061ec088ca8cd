#pragma once

// Creates the client's six windows against given servers, with a program
// folder of its own, and records what the default exception report would
// have shown instead of opening a box.

#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/core/online.h"
#include "platform/ui/application.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class ClientWindows {
public:
  explicit ClientWindows(const std::string& siteRoot = "http://127.0.0.1:9/",
                         const std::string& siteRoot2 = "http://127.0.0.1:9/")
      : mExeDir("exedir") {
    setenv("VORN_SITE_ROOT", siteRoot.c_str(), 1);
    setenv("VORN_SITE_ROOT2", siteRoot2.c_str(), 1);
    setenv("VORN_QR_ROOT", siteRoot.c_str(), 1);
    unsetenv("VORN_WEB_ROOT");
    unsetenv("VORN_WEB_ROOT2");
    platform::setForcedOffline(false);
    platform::Application::setExceptionReporter(
        [this](const std::string& text) { reports.push_back(text); });
    CreateForms();
    Form1->ExeDir = mExeDir.path() + "/";
  }
  ~ClientWindows() {
    DestroyForms();
    platform::setForcedOffline(false);
    platform::Application::setExceptionReporter({});
  }
  ClientWindows(const ClientWindows&) = delete;
  ClientWindows& operator=(const ClientWindows&) = delete;

  std::string exeDir() const { return mExeDir.path() + "/"; }
  // The run as the account (login, password, IDx) with the adventure of
  // the prefix open, its local folder made in the program folder.
  void openAdventure(const std::string& login, const std::string& password, const std::string& idx,
                     const std::string& pfx) {
    Form1->Login = login;
    Form1->Senha = password;
    Form1->Idx = idx;
    Form1->Pfx = pfx;
    Form1->AdvDir = exeDir() + pfx + "/";
    std::filesystem::create_directories(Form1->AdvDir);
  }
  std::vector<std::string> reports;

private:
  TempDir mExeDir;
};

} // namespace test_support
