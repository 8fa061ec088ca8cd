/*
 * Builds the settings file's lines and reads some of them back: the password is stored protected
 * behind a marker, and integer lines are parsed strictly.
 */
#include "client/main/settings_file.h"

#include "platform/core/data_protection.h"

#include <charconv>

namespace {
// Tells a protected password line from an older file's plain one.
const std::string kProtectedMarker = "{dp1}";
} // namespace

std::string protectPasswordLine(const std::string& password) {
  // An empty password becomes an empty line, not a bare marker, so passwordFromLine later returns
  // it unchanged.
  if (password.empty())
    return {};
  return kProtectedMarker + platform::protectData(password);
}

std::string passwordFromLine(const std::string& line) {
  // rfind at position 0 only tests the prefix; a line without the marker is an older plain
  // password and is returned as it is.
  if (line.rfind(kProtectedMarker, 0) != 0)
    return line;
  // A protected line that cannot be unprotected yields an empty password.
  return platform::unprotectData(line.substr(kProtectedMarker.size())).value_or(std::string());
}

std::vector<std::string> settingsLines(const std::string& login, const std::string& password,
                                       const WindowPlace& tools, const WindowPlace& preview,
                                       const WindowPlace& editor) {
  // The order is login, password, then top and left for the tools, preview and editor windows,
  // then a closing "..." line.
  return {login,
          protectPasswordLine(password),
          std::to_string(tools.top),
          std::to_string(tools.left),
          std::to_string(preview.top),
          std::to_string(preview.left),
          std::to_string(editor.top),
          std::to_string(editor.left),
          "..."};
}

int lineToInt(const std::string& line) {
  const char* begin = line.data();
  const char* end = begin + line.size();
  // from_chars rejects a leading '+', so it is skipped: "+12" gives 12, while "" and "+" throw
  // because nothing is left, "12a" throws because ptr stops short, and an overflowing value throws
  // through ec.
  if (begin != end && *begin == '+')
    ++begin;
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end)
    throw ConvertError("'" + line + "' is not a valid integer value");
  return value;
}
