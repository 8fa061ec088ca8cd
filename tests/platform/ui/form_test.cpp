/*
 * Checks the top-level Form: its start state, window flags, geometry setters, colour and mask, and
 * above all when its onActivate handler runs. The activation tests show and raise windows, then
 * pump events with waitFor until the handler has counted, because activation arrives
 * asynchronously. The last test checks the screen size helpers.
 */
#include "platform/ui/form.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using test_support::waitFor;

TEST(Form, StartsHiddenAndTopLevel) {
  Form f;
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(f.isWindow());
  EXPECT_EQ(f.parentWidget(), nullptr);
}

TEST(Form, FlagsKeepTheWindowAsShownOrHidden) {
  Form f;
  f.setBorderless(true);
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
  f.setVisible(true);
  f.setStayOnTop(true);
  EXPECT_TRUE(f.visible());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Each flag change here must leave the window visible, although changing window flags would
  // otherwise hide it.
  f.setBorderless(false);
  EXPECT_TRUE(f.visible());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(Form, GeometryColourAndRegion) {
  Form f;
  f.setBounds(10, 20, 300, 200);
  f.setLeft(15);
  f.setHeight(250);
  EXPECT_EQ(f.left(), 15);
  EXPECT_EQ(f.top(), 20);
  EXPECT_EQ(f.width(), 300);
  EXPECT_EQ(f.height(), 250);
  f.setColor(0xE1E1E1);
  EXPECT_EQ(fromQColor(f.palette().color(QPalette::Window)), 0xE1E1E1u);
  f.setRegion(QRegion(0, 20, 300, 230));
  EXPECT_EQ(f.mask(), QRegion(0, 20, 300, 230));
  // An empty region clears the mask rather than hiding the whole window.
  f.setRegion(QRegion());
  EXPECT_TRUE(f.mask().isEmpty());
}

TEST(Form, ActivationRunsTheHandlerThroughTheReport) {
  std::vector<std::string> reports;
  Application::setExceptionReporter([&](const std::string& t) { reports.push_back(t); });
  Form f;
  int activations = 0;
  f.onActivate = [&] {
    ++activations;
    throw std::runtime_error("boom");
  };
  f.setVisible(true);
  f.bringToFront();
  // The result is not asserted here, because the checks below report a timeout more clearly.
  waitFor([&] { return activations > 0; }, 2000);
  Application::setExceptionReporter({});
  EXPECT_GE(activations, 1);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], "boom");
}

// Nothing but the window itself activates it here: no window manager, no
// click. Showing it is enough, and each activation runs the handler once.
TEST(Form, ShowingActivatesOnceWithoutAWindowManager) {
  Form first;
  Form second;
  int firstActivations = 0;
  int secondActivations = 0;
  first.onActivate = [&] { ++firstActivations; };
  second.onActivate = [&] { ++secondActivations; };
  first.setVisible(true);
  EXPECT_TRUE(waitFor([&] { return firstActivations == 1; }, 2000));
  EXPECT_TRUE(first.isActiveWindow());
  second.setVisible(true);
  EXPECT_TRUE(waitFor([&] { return secondActivations == 1; }, 2000));
  first.bringToFront();
  EXPECT_TRUE(waitFor([&] { return firstActivations == 2; }, 2000));
  // A window shown again while it is the active one is not activated twice.
  first.setVisible(true);
  // Showing and activating the window that is already active must not run the handler again.
  first.activateWindow();
  // A condition that never holds just pumps events for 200 ms, so any late activation would be
  // counted before the checks.
  waitFor([] { return false; }, 200);
  EXPECT_EQ(firstActivations, 2);
  EXPECT_EQ(secondActivations, 1);
}

TEST(Screen, HasASize) {
  EXPECT_GT(screenWidth(), 0);
  EXPECT_GT(screenHeight(), 0);
}

} // namespace
