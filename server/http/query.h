#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornsrv {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// The text after the first "?" of a request target; empty when there is none.
std::string_view rawQuery(std::string_view target);

// Splits "a=1&b=2" into pairs and decodes each side as the system's PHP
// server does: "+" is a blank and "%" with two hexadecimal digits a byte.
// The client escapes every other byte of a value ("+" goes as "%2B"), so a
// value with "%", "&", "#", "+", "=" or "?" arrives whole. A "%" without
// two hexadecimal digits is kept as it is.
QueryPairs parseQuery(std::string_view query);

std::string percentDecode(std::string_view text);
// percentDecode with "+" read as a blank first.
std::string formDecode(std::string_view text);

// Escapes everything but letters, digits and "-._~", for values put into
// links and addresses that this server writes itself.
std::string percentEncode(std::string_view text);

} // namespace vornsrv
