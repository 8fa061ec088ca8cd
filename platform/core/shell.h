#pragma once

#include <string>
#include <vector>

namespace platform {

// Opens a web address (http:// or https://) in the desktop's default browser,
// or starts the program fileName with params as its arguments. Never waits
// for what it started and never reports: a missing program is simply nothing.
void shellOpen(const std::string& fileName, const std::string& params);

// Splits a parameter text into arguments the way a POSIX shell splits words:
// blanks separate, single and double quotes group, a backslash escapes the
// next character (inside double quotes only before \ " $ ` and a line
// break). Nothing is expanded; the text never reaches a shell.
std::vector<std::string> splitShellWords(const std::string& text);

} // namespace platform
