#pragma once

// The conventions of the server protocol that need no window: building a
// request address, reading an Ok reply, and the blank converters.

#include "platform/core/string_list.h"

#include <string>
#include <utility>
#include <vector>

using QueryKeys = std::vector<std::pair<std::string, std::string>>;

// base + script + ".php?Login=" + login + "&Senha=" + password, then
// "&key=value" for each key in order. The login, the password and every
// value are percent-encoded (percent_encoding.h), so the server reads them
// as they were typed; the base, the script and the keys go as they are.
std::string requestUrl(const std::string& base, const std::string& script, const std::string& login,
                       const std::string& password, const QueryKeys& keys = {});

// A data reply succeeded when its first line is exactly "Ok". An empty reply
// has no first line and so is an error reply.
bool isOkReply(const platform::StringList& lines);
// An action reply succeeded only when the whole text is "Ok".
inline bool isOkText(const std::string& reply) {
  return reply == "Ok";
}

// The first line of a reply, or the empty text when it has none.
std::string firstLine(const platform::StringList& lines);

std::string underscoreToSpace(const std::string& s);
std::string spaceToUnderscore(const std::string& s);

// A version reply offers an update when it is not empty and differs from
// the client's own text, compared exactly.
bool isNewVersion(const std::string& reply, const std::string& own);
