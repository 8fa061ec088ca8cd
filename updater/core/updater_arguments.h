#pragma once

// The updater's command line: the token, the folder address on the server,
// the title's suffix and the name of the program file to replace.

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kDefaultTitle = "VORN Quivela - mobile";
inline constexpr const char* kDefaultFileName = "VORNnc";

struct UpdaterArguments {
  std::string baseUrl;
  // Empty when the title keeps what it shows.
  std::string title;
  // Empty when the file name keeps its default.
  std::string fileName;
};

// Nothing when the updater must end at once: the first argument is not the
// client's token (letter case counts), the second is missing or empty, or a
// fourth names anything but a plain file name (it becomes the name of a file
// written beside the updater and then started). `args` are the program's
// arguments without the program's own name.
std::optional<UpdaterArguments> readUpdaterArguments(const std::vector<std::string>& args);

// A name that stays in the updater's folder: not empty, not "." or "..", no
// folder separator, no control character.
bool isPlainFileName(const std::string& name);
