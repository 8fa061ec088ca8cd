// The real vornupd program: the command line is checked at the window's
// first activation, which comes with no click and no window manager.
#include "tests/platform/ui/bare_x_server.h"
#include "updater/core/updater_token.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Starts vornupd with `arguments` on the platform and tells whether it
// ended by itself within the time given.
bool endsWithin(int ms, const QStringList& arguments, const QString& platform,
                const QString& display = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", platform);
  if (!display.isEmpty())
    env.insert("DISPLAY", display);
  QProcess updater;
  updater.setProcessEnvironment(env);
  updater.start(VORNUPD_PATH, arguments);
  const bool ended = updater.waitForFinished(ms);
  if (!ended) {
    updater.kill();
    updater.waitForFinished(5000);
  }
  return ended && updater.exitStatus() == QProcess::NormalExit;
}

const QStringList kClientsArguments = {UpdaterToken, "http://127.0.0.1:9/vornnc/", "script",
                                       "VORNscript"};

TEST(UpdaterStartTest, AStartThatIsNotTheClientsEndsAtOnce) {
  EXPECT_TRUE(endsWithin(15000, {}, "offscreen"));
  EXPECT_TRUE(endsWithin(15000, {QString(UpdaterToken).toUpper(), "http://x/"}, "offscreen"));
  // The client's start waits for the author.
  EXPECT_FALSE(endsWithin(3000, kClientsArguments, "offscreen"));
}

TEST(UpdaterStartTest, OnABareXServerTooTheWrongStartEnds) {
  const test_support::BareXServer server;
  if (server.display().isEmpty())
    GTEST_SKIP() << "no Xvfb on this machine";
  EXPECT_TRUE(endsWithin(15000, {"nada"}, "xcb", server.display()));
  EXPECT_FALSE(endsWithin(3000, kClientsArguments, "xcb", server.display()));
}

} // namespace
