#include "client/core/updater_token.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/wait.h"

#include <filesystem>
#include <gtest/gtest.h>

using test_support::CaptureServer;
using test_support::ClientWindows;

namespace {

using test_support::waitForFile;

// An updater that writes the arguments it got beside itself, whole.
const std::string kFakeUpdater =
    "#!/bin/sh\n" + test_support::writeWholeCommand("echo \"$@\"", "$(dirname \"$0\")/args.txt") +
    "\n";

std::string expectedArguments() {
  return std::string(UpdaterToken) + " " + Form1->SiteUrl + "vornnc/ script VORNscript\n";
}

TEST(UpdateOfferTest, FetchesAMissingUpdaterStartsItAndEnds) {
  CaptureServer capture([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/vornnc/vornupd")
      res.set_content(kFakeUpdater, "application/octet-stream");
    else
      res.set_content("Ok", "text/plain");
  });
  ClientWindows windows(capture.root());
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Ok");
  EXPECT_EQ(waitForFile(windows.exeDir() + "args.txt"), expectedArguments());
  EXPECT_TRUE(platform::Application::terminated());
  EXPECT_FALSE(std::filesystem::exists(Form1->SettingsPath()));
}

TEST(UpdateOfferTest, AnUpdaterInTheFolderIsStartedWithoutAFetch) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  const std::string updater = windows.exeDir() + "vornupd";
  test_support::writeFile(updater, kFakeUpdater);
  std::filesystem::permissions(updater, std::filesystem::perms::owner_all);
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Baixando...");
  EXPECT_EQ(waitForFile(windows.exeDir() + "args.txt"), expectedArguments());
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_TRUE(platform::Application::terminated());
}

TEST(UpdateOfferTest, AFailedFetchStillEndsTheRunQuietly) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  ClientWindows windows(capture.root());
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Baixando...");
  EXPECT_FALSE(std::filesystem::exists(windows.exeDir() + "vornupd"));
  EXPECT_TRUE(platform::Application::terminated());
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
