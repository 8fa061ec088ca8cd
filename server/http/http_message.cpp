/*
 * Looks up request headers and edits reply headers by name without regard to case, and replaces a
 * reply's content so that no earlier file slice or budget share stays with it.
 */
#include "server/http/http_message.h"

#include <strings.h>

namespace vornsrv {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

bool HttpRequest::hasHeader(const std::string& name) const {
  return headerCount(name) > 0;
}

std::string HttpRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (sameName(key, name))
      return value;
  return {};
}

size_t HttpRequest::headerCount(const std::string& name) const {
  size_t count = 0;
  for (const auto& header : headers)
    count += sameName(header.first, name) ? 1 : 0;
  return count;
}

void HttpResponse::setContent(std::string content, std::string type) {
  body = std::move(content);
  contentType = std::move(type);
  file.reset();
  held.reset(); // a share sized for the text it replaces
}

// Overwrites the value of the first header of that name in place, keeping its position and the
// name's original spelling; with none, appends the pair as given.
void HttpResponse::setHeader(const std::string& name, const std::string& value) {
  for (auto& header : headers)
    if (sameName(header.first, name)) {
      header.second = value;
      return;
    }
  headers.emplace_back(name, value);
}

} // namespace vornsrv
