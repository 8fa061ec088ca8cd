/*
 * Turns the updater's raw argument list into UpdaterArguments, or nothing when the start must end.
 * Arguments past the list's end read as empty strings, so a short list fails on the missing token
 * or base instead of on an index.
 */
#include "updater/core/updater_arguments.h"

#include "updater/core/updater_token.h"

#include <algorithm>

namespace {

std::string argument(const std::vector<std::string>& args, std::size_t index) {
  return index < args.size() ? args[index] : std::string();
}

} // namespace

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..")
    return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Bytes below 0x20 and 0x7f are control characters; bytes from 0x80 up pass, so UTF-8 names
    // are kept.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::optional<UpdaterArguments> readUpdaterArguments(const std::vector<std::string>& args) {
  if (argument(args, 0) != UpdaterToken)
    return std::nullopt;
  UpdaterArguments read;
  read.baseUrl = argument(args, 1);
  if (read.baseUrl.empty())
    return std::nullopt;
  if (!argument(args, 2).empty())
    read.title = "VORN Quivela - " + argument(args, 2);
  read.fileName = argument(args, 3);
  if (!read.fileName.empty() && !isPlainFileName(read.fileName))
    return std::nullopt;
  return read;
}
