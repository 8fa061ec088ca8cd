/*
 * Writes and reads the nine-line settings file. The password line is protected by the platform's
 * data protection and prefixed by a marker; reading opens it again, or uses the text as it stands
 * when the marker is absent. readSettingsText fills in what the text has and records the first bad
 * place line instead of throwing.
 */
#include "client/core/settings_file.h"

#include "client/core/whole_number.h"
#include "platform/core/data_protection.h"
#include "platform/core/string_list.h"

namespace {
// Tells a protected password line from an older file's plain one.
const std::string kProtectedMarker = "{dp1}";
} // namespace

std::string protectPasswordLine(const std::string& password) {
  // An empty password writes an empty line with no marker, which reads back unchanged as the empty
  // password.
  if (password.empty())
    return {};
  return kProtectedMarker + platform::protectData(password);
}

std::string passwordFromLine(const std::string& line) {
  // rfind from position 0 matches only a marker at the very start of the line.
  if (line.rfind(kProtectedMarker, 0) != 0)
    return line;
  return platform::unprotectData(line.substr(kProtectedMarker.size())).value_or(std::string());
}

std::vector<std::string> settingsLines(const std::string& login, const std::string& password,
                                       const WindowPlace& tools, const WindowPlace& preview,
                                       const WindowPlace& editor) {
  // This overload protects the password and delegates to the second one, which writes the lines as
  // they are given.
  return settingsLines({login, protectPasswordLine(password)}, tools, preview, editor);
}

std::vector<std::string> settingsLines(const AccountLines& account, const WindowPlace& tools,
                                       const WindowPlace& preview, const WindowPlace& editor) {
  return {account.login,
          account.passwordLine,
          std::to_string(tools.top),
          std::to_string(tools.left),
          std::to_string(preview.top),
          std::to_string(preview.left),
          std::to_string(editor.top),
          std::to_string(editor.left),
          "..."};
}

int lineToInt(const std::string& line) {
  const std::optional<int> value = readWholeNumber(line);
  if (!value)
    throw ConvertError("'" + line + "' is not a valid integer value");
  return *value;
}

SettingsRead readSettingsText(const std::string& text) {
  constexpr std::size_t kFirstPlace = 2, kPlaces = 6;
  const platform::StringList lines(text);
  SettingsRead read;
  if (lines.count() >= 1) {
    read.login = lines[0];
    read.account.login = lines[0];
  }
  if (lines.count() >= 2) {
    read.account.passwordLine = lines[1];
    read.password = passwordFromLine(lines[1]);
  }
  for (std::size_t i = kFirstPlace; i < kFirstPlace + kPlaces && i < lines.count(); ++i) {
    try {
      // The exception is caught and stored here, so places read before the bad line are kept: "10"
      // followed by "x" keeps [10] and sets the error.
      read.places.push_back(lineToInt(lines[i]));
    } catch (const ConvertError& error) {
      read.error = error.what();
      break;
    }
  }
  return read;
}
