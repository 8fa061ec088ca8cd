#pragma once

#include "server/http/http_message.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vornsrv {

// The boundary of a "multipart/form-data; boundary=..." Content-Type, its
// quotes taken off; nothing for any other type.
std::optional<std::string> multipartBoundary(std::string_view contentType);

// The parts of a multipart/form-data body, by their field name; nothing
// when the body does not follow the format (no opening boundary, a part
// without its blank line, no closing boundary).
std::optional<std::multimap<std::string, FormPart>> parseMultipart(std::string_view body,
                                                                   const std::string& boundary);

} // namespace vornsrv
