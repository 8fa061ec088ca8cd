// The whole update round on this machine: a newer client placed on the
// server and signed there, the offer accepted in the client, the real
// updater fetched and started, its start button pressed, the new client
// fetched over the old one and started. The updater runs on an X server of
// its own, where a test can press its button as an author would.
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/platform/ui/bare_x_server.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"
#include "updater/core/release_signature.h"

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using test_support::readFile;

// Runs a program to its end; its output, trimmed.
std::string run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return process.readAllStandardOutput().trimmed().toStdString();
}

// The new client records that it ran, and with which arguments, whole.
std::string newClient(const std::string& folder) {
  return "#!/bin/sh\n" +
         test_support::writeWholeCommand("echo new client \"$@\"", folder + "ran.txt") + "\n";
}

// Presses the updater's start button (its centre, in the window) once the
// window is up.
bool pressStart(const QString& display) {
  qputenv("DISPLAY", display.toUtf8());
  const std::string window =
      run("xdotool", {"search", "--sync", "--onlyvisible", "--class", "vornupd"});
  if (window.empty())
    return false;
  run("xdotool",
      {"mousemove", "--window", QString::fromStdString(window), "340", "33", "click", "1"});
  return true;
}

TEST(UpdateRoundTest, TheOfferFetchesTheUpdaterWhichPutsTheNewClientInPlaceAndStartsIt) {
  const test_support::BareXServer x;
  if (x.display().isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
    GTEST_SKIP() << "needs Xvfb and xdotool";
  test_support::VornsrvProcess server;
  server.addAccount("ana", "pw");
  server.setSetting("version", "0.3a");
  test_support::ClientWindows windows(server.root(), server.root());
  const std::string folder = windows.exeDir();
  server.putProgramFile("vornupd", readFile(VORNUPD_PATH));
  server.putProgramFile("VORNscript", newClient(folder));
  const QStringList data = {"--data", QString::fromStdString(server.dataDir())};
  const std::string key = run(VORNSRV_PATH, QStringList{"sign"} + data + QStringList{"vornupd"});
  ASSERT_EQ(run(VORNSRV_PATH, QStringList{"sign"} + data + QStringList{"VORNscript"}), key);
  ASSERT_TRUE(parseReleaseKey(key));
  setenv(kReleaseKeySetting, key.c_str(), 1);
  test_support::writeFile(folder + "VORNscript", "#!/bin/sh\necho old\n");
  fs::permissions(folder + "VORNscript", fs::perms(0750));

  Form2->XLog->setContent("ana");
  Form2->XSen->setContent("pw");
  Form2->btLogClick();
  ASSERT_TRUE(Form2->PanVrs->isVisible());
  // The updater and what it starts inherit the setting and the X server.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("DISPLAY", x.display().toUtf8().constData(), 1);
  Form2->Image14Click();
  EXPECT_EQ(Form2->Std->caption(), "Ok");
  EXPECT_TRUE(platform::Application::terminated());
  ASSERT_TRUE(pressStart(x.display()));
  EXPECT_EQ(test_support::waitForFile(folder + "ran.txt", 20000), "new client\n");
  EXPECT_EQ(readFile(folder + "VORNscript"), newClient(folder));
  EXPECT_EQ(fs::status(folder + "VORNscript").permissions(), fs::perms(0750));
  unsetenv(kReleaseKeySetting);
}

} // namespace
