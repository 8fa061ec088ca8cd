#pragma once

#include <exception>
#include <functional>
#include <string>

namespace platform {

// The program's application object: the message loop, its end, and the
// default report of an exception that leaves an event handler.
class Application {
public:
  using ExceptionReporter = std::function<void(const std::string& text)>;

  // Lets every pending window message run, then returns.
  static void processMessages();
  // Tells the message loop to stop; run() then returns.
  static void terminate();
  static bool terminated();
  // Lets the message loop run again after terminate(): a program that makes
  // its windows afresh for another round (each test of a test program)
  // starts from an application that has not been told to end.
  static void resume();
  // Runs the message loop until terminate().
  static int run();
  // Blocks the main thread.
  static void sleep(int milliseconds);

  // The default report is a modal error box with the exception's text.
  // Tests install a recorder; an empty reporter brings the box back.
  static void setExceptionReporter(ExceptionReporter reporter);
  static void handleException(std::exception_ptr error);
  // Runs an event handler; anything it raises goes to handleException.
  static void guard(const std::function<void()>& handler);
};

// The text that the default report shows for an exception.
std::string exceptionText(std::exception_ptr error);

} // namespace platform
