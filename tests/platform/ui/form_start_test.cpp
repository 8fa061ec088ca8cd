#include "tests/platform/ui/bare_x_server.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the start probe on the given platform and returns what it printed.
std::string startOn(const QString& platform, const QString& display = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", platform);
  if (!display.isEmpty())
    env.insert("DISPLAY", display);
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(FORM_START_PROBE_PATH, {});
  if (!probe.waitForFinished(30000))
    probe.kill();
  return probe.readAllStandardOutput().trimmed().toStdString();
}

// A real start, the message loop running, activates the shown window once,
// with no click and no window manager to do it.
TEST(FormStart, ShownWindowIsActivatedOffscreen) {
  EXPECT_EQ(startOn("offscreen"), "activations 1");
}

TEST(FormStart, ShownWindowIsActivatedOnABareXServer) {
  const test_support::BareXServer server;
  if (server.display().isEmpty())
    GTEST_SKIP() << "no Xvfb on this machine";
  EXPECT_EQ(startOn("xcb", server.display()), "activations 1");
}

} // namespace
