#include "client/core/updater_token.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using test_support::CaptureServer;
using test_support::ClientWindows;

namespace {

// An updater that writes the arguments it got beside itself.
const char* const kFakeUpdater = "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";

std::string waitForFile(const std::string& path) {
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return std::filesystem::exists(path) ? test_support::readFile(path) : std::string();
}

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
