#pragma once

// The settings file "VORNscript.ini": nine plain lines beside the program
// (login, protected password, the Top and Left of three windows, "...").

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The password line as written: a marker, then the per-user protected
// bytes in Base64. An empty password gives an empty line.
std::string protectPasswordLine(const std::string& password);
// The password a line 2 holds: a protected line that opens for this user
// gives the password, one that does not gives the empty text, and a line
// without the marker is an older file's plain password, used as it is.
std::string passwordFromLine(const std::string& line);

struct WindowPlace {
  int top = 0;
  int left = 0;
};

// Lines 1 and 2 as the file holds them: the login and the password line
// (protected, or an older file's plain password).
struct AccountLines {
  std::string login;
  std::string passwordLine;
};

// The nine lines, in file order; the password is written protected.
std::vector<std::string> settingsLines(const std::string& login, const std::string& password,
                                       const WindowPlace& tools, const WindowPlace& preview,
                                       const WindowPlace& editor);
// The same with lines 1 and 2 given as they are to be written.
std::vector<std::string> settingsLines(const AccountLines& account, const WindowPlace& tools,
                                       const WindowPlace& preview, const WindowPlace& editor);

// A settings line that is not a whole number.
class ConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
// A decimal integer, optionally signed; anything else raises ConvertError.
int lineToInt(const std::string& line);

// What a settings file's text gives, as far as its lines go: line 1 the
// login, line 2 the password (opened with passwordFromLine; `account`
// keeps both lines as they stand, empty when missing), lines 3 to 8
// the Top and Left of the tools window, the preview and the editor, in
// that order. The places stop before the first line that is not a whole
// number; `error` then holds that line's ConvertError text, for the caller
// to raise once the values before it are applied. Lines 9 on are not read.
struct SettingsRead {
  std::optional<std::string> login;
  std::optional<std::string> password;
  AccountLines account;
  std::vector<int> places;
  std::optional<std::string> error;
};
SettingsRead readSettingsText(const std::string& text);
