#pragma once

#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

// Lets the windows, browsers and servers work until the condition holds or
// the deadline passes; tells whether it holds.
inline bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// The text of a file that a program started by the test writes, once it is
// there, or the empty text when the deadline passes first. The program must
// write the file whole: beside it, then renamed into place (writeWholeCommand),
// so the file never exists half written.
inline std::string waitForFile(const std::string& path, int ms = 10000) {
  const auto there = [&] { return std::filesystem::exists(path); };
  return waitFor(there, ms) ? readFile(path) : std::string();
}

// A shell command for fake programs: the output of `command` written to
// `path` whole, through a file beside it.
inline std::string writeWholeCommand(const std::string& command, const std::string& path) {
  return command + " > \"" + path + ".part\" && mv \"" + path + ".part\" \"" + path + "\"";
}

} // namespace test_support
