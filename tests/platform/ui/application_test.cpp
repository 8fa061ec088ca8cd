/*
 * Tests Application's static helpers. guard runs a callable and turns any exception into text for
 * the exception reporter, and exceptionText names an exception pointer. processMessages runs
 * queued Qt events, sleep blocks, and run, terminate and resume drive the event loop. The reporter
 * is process-wide state, so the fixture installs a recorder and clears it again after each test.
 */
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using platform::Application;

namespace {

// Records the reports in place of the error box and restores it afterwards.
class ExceptionSeam : public ::testing::Test {
protected:
  ExceptionSeam() {
    // The recorder captures this, so the destructor must clear it before the fixture is gone.
    Application::setExceptionReporter([this](const std::string& t) { reports.push_back(t); });
  }
  ~ExceptionSeam() override { Application::setExceptionReporter({}); }
  std::vector<std::string> reports;
};

TEST_F(ExceptionSeam, GuardReportsWhatAHandlerRaises) {
  Application::guard([] { throw std::runtime_error("Error Reading File!"); });
  // Anything not derived from std::exception is reported as "Unknown exception". A callable that
  // returns, or an empty one, adds no report.
  Application::guard([] { throw 42; });
  Application::guard([] {});
  Application::guard({});
  EXPECT_EQ(reports, (std::vector<std::string>{"Error Reading File!", "Unknown exception"}));
}

TEST_F(ExceptionSeam, HandleExceptionGoesToTheRecorder) {
  Application::handleException(std::make_exception_ptr(std::out_of_range("List index")));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "List index");
}

TEST(ExceptionText, NamesTheException) {
  EXPECT_EQ(platform::exceptionText(std::make_exception_ptr(std::logic_error("x"))), "x");
  EXPECT_EQ(platform::exceptionText(std::make_exception_ptr(3.5)), "Unknown exception");
  // A null pointer is named the same way as an unknown exception.
  EXPECT_EQ(platform::exceptionText(nullptr), "Unknown exception");
}

TEST(ProcessMessages, RunsAQueuedCall) {
  bool ran = false;
  // A zero timer only queues the call; it runs when processMessages dispatches the queue.
  QTimer::singleShot(0, [&] { ran = true; });
  Application::processMessages();
  EXPECT_TRUE(ran);
}

TEST(Sleep, BlocksForAboutTheTime) {
  QElapsedTimer t;
  t.start();
  Application::sleep(30);
  // 29 rather than 30 allows for a millisecond of timer rounding.
  EXPECT_GE(t.elapsed(), 29);
}

} // namespace

namespace {

TEST(DefaultReport, WithoutAScreenGoesToTheErrorStream) {
  // A modal box that nobody can close would hang here.
  Application::setExceptionReporter({});
  testing::internal::CaptureStderr();
  Application::guard([] { throw std::runtime_error("Error Opening File x.png!"); });
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error Opening File x.png!"),
            std::string::npos);
}

TEST(Loop, TerminateStopsTheLoopAndALaterRunEndsAtOnce) {
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    Application::terminate();
  });
  QTimer watchdog; // ends the loop should terminate() fail to
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(5000);
  // terminate() makes run return 0. The terminated state then stays, so the second run returns 0
  // at once.
  EXPECT_EQ(Application::run(), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(Application::terminated());
  EXPECT_EQ(Application::run(), 0);
  // Resumed, the loop runs again until it is told to end.
  Application::resume();
  EXPECT_FALSE(Application::terminated());
  QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
  // After resume, the loop ends on QCoreApplication::exit, and run returns the code it was given.
  EXPECT_EQ(Application::run(), 7);
}

} // namespace
