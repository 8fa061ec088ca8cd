/*
 * Builds request addresses and reads server replies, either as line lists or as whole texts. The
 * blank converters swap every "_" and " ".
 */
#include "client/core/protocol.h"

#include "client/core/percent_encoding.h"

#include <algorithm>

std::string requestUrl(const std::string& base, const std::string& script, const std::string& login,
                       const std::string& password, const QueryKeys& keys) {
  // Only the user-supplied texts are encoded, so the password "a&b" goes as "a%26b" and cannot
  // start a new parameter.
  std::string url =
      base + script + ".php?Login=" + percentEncode(login) + "&Senha=" + percentEncode(password);
  for (const auto& [key, value] : keys)
    url += "&" + key + "=" + percentEncode(value);
  return url;
}

bool isOkReply(const platform::StringList& lines) {
  return !lines.empty() && lines[0] == "Ok";
}

std::string firstLine(const platform::StringList& lines) {
  return lines.empty() ? std::string() : lines[0];
}

// The argument is taken by value, so the copy can be changed in place and returned.
static std::string replaced(std::string s, char from, char to) {
  std::replace(s.begin(), s.end(), from, to);
  return s;
}

std::string underscoreToSpace(const std::string& s) {
  return replaced(s, '_', ' ');
}
std::string spaceToUnderscore(const std::string& s) {
  return replaced(s, ' ', '_');
}

bool isNewVersion(const std::string& reply, const std::string& own) {
  return !reply.empty() && reply != own;
}
