#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vornsrv {

// One part of a multipart/form-data body: a text field or a file.
struct FormPart {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string content;
};

// A request as the endpoints see it, whatever carried it: the target as it
// came, its path decoded, the headers in their order, and the body with
// its multipart parts once read.
struct HttpRequest {
  std::string method;
  std::string target; // "/vornnc/fkolm/scpLog.php?Login=..."
  std::string path;   // the target's path, percent-decoded
  std::string peer;   // the client's address, "127.0.0.1"; empty when unknown
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::multimap<std::string, FormPart> parts;

  // Header names compare without case; the first of several is taken.
  bool hasHeader(const std::string& name) const;
  std::string header(const std::string& name) const;
  size_t headerCount(const std::string& name) const;
};

// Bytes of a file on disk that a reply sends from there, in chunks.
struct FileSlice {
  std::shared_ptr<const int> fd; // closed with the last holder
  uint64_t offset = 0;
  uint64_t length = 0;
};

// A reply: the status, its text (or a slice of a file to stream) and the
// headers beside the Content-Type and the length.
struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<FileSlice> file;
  // The share of the reply budget its text holds, given back with it.
  std::shared_ptr<const void> held;

  void setContent(std::string content, std::string type);
  void setHeader(const std::string& name, const std::string& value);
};

} // namespace vornsrv
