/*
 * Tests for the tools window's update entry, which starts an updater named vornupd from the
 * executable's folder and then ends the run. When the updater is missing, the client fetches it
 * and its signature from the server's vornnc folder, and writes it only if the test release key
 * signed it. The fake updater is a shell script that writes the arguments it got to args.txt.
 * waitForFile reads that file, so the tests can compare the arguments the client passed.
 */
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/release_key.h"
#include "tests/support/wait.h"
#include "updater/core/updater_token.h"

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

// The trailing newline is the one echo writes after the arguments.
std::string expectedArguments() {
  return std::string(UpdaterToken) + " " + Form1->SiteUrl + "vornnc/ script VORNscript\n";
}

// The server's program folder: the fake updater, with the signature it is
// given when there is one.
CaptureServer::Responder programFolder(const std::string& signature) {
  // The updater is served at one path and its signature at another. A missing signature, like any
  // other path, gets 404.
  return [signature](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/vornnc/vornupd")
      res.set_content(kFakeUpdater, "application/octet-stream");
    else if (req.path == "/vornnc/vornupd.sig" && !signature.empty())
      res.set_content(signature, "application/octet-stream");
    else
      res.status = 404;
  };
}

TEST(UpdateOfferTest, FetchesAMissingUpdaterStartsItAndEnds) {
  test_support::TestReleaseKey key;
  CaptureServer capture(programFolder(key.sign(kFakeUpdater)));
  ClientWindows windows(capture.root());
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Ok");
  EXPECT_EQ(waitForFile(windows.exeDir() + "args.txt"), expectedArguments());
  EXPECT_TRUE(platform::Application::terminated());
  // The run ends without writing the settings file.
  EXPECT_FALSE(std::filesystem::exists(Form1->SettingsPath()));
}

// The fetched updater is started only when the release key signed it; else
// none is written, so nothing runs, and the run still ends.
TEST(UpdateOfferTest, AnUpdaterThatDoesNotVerifyIsNeitherWrittenNorStarted) {
  test_support::TestReleaseKey other;
  const std::string wrong = other.sign(kFakeUpdater);
  test_support::TestReleaseKey key;
  // Both an absent signature and one made with another key must stop the updater from being
  // written.
  for (const std::string& signature : {std::string(), wrong}) {
    SCOPED_TRACE(signature.empty() ? "no signature" : "another key's signature");
    CaptureServer capture(programFolder(signature));
    ClientWindows windows(capture.root());
    Form2->Image14Click();
    EXPECT_EQ(Form2->Std->caption(), "Baixando...");
    EXPECT_FALSE(std::filesystem::exists(windows.exeDir() + "vornupd"));
    EXPECT_TRUE(platform::Application::terminated());
    // The updater and its signature are each requested once.
    EXPECT_EQ(capture.requests().size(), 2u);
  }
}

TEST(UpdateOfferTest, AnUpdaterInTheFolderIsStartedWithoutAFetch) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  const std::string updater = windows.exeDir() + "vornupd";
  // The updater is placed by the test and made executable, so the entry must start it without a
  // request; the caption stays at "Baixando...".
  test_support::writeFile(updater, kFakeUpdater);
  std::filesystem::permissions(updater, std::filesystem::perms::owner_all);
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Baixando...");
  EXPECT_EQ(waitForFile(windows.exeDir() + "args.txt"), expectedArguments());
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_TRUE(platform::Application::terminated());
}

TEST(UpdateOfferTest, AFailedFetchStillEndsTheRunQuietly) {
  // Every path gets 404, so the fetch fails. No file is written, no report is made, and the run
  // still ends.
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  ClientWindows windows(capture.root());
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Baixando...");
  EXPECT_FALSE(std::filesystem::exists(windows.exeDir() + "vornupd"));
  EXPECT_TRUE(platform::Application::terminated());
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
