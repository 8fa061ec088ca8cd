#pragma once

// Small HTTP helpers for driving a VornsrvProcess from the server tests.
#include "server/http/query.h"
#include "tests/support/vornsrv_process.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace server_test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// "/vornnc/fkolm/<script>?k=v&..." with every value percent-escaped, as an
// HTTP layer would send characters an address cannot carry.
inline std::string scriptPath(const std::string& script, const Pairs& pairs = {}) {
  std::string path = "/vornnc/fkolm/" + script;
  char joint = '?';
  for (const auto& [key, value] : pairs) {
    path += joint + key + "=" + vornsrv::percentEncode(value);
    joint = '&';
  }
  return path;
}

// A loaded machine (tests side by side, a password hash each) can hold a
// reply back for seconds; a test waits for it rather than read a slow reply
// as none.
inline void waitPatiently(httplib::Client& client) {
  client.set_read_timeout(30, 0);
  client.set_write_timeout(30, 0);
}

struct Reply {
  int status = 0;
  std::string body;
  std::string contentType;
};

inline Reply get(const test_support::VornsrvProcess& server, const std::string& path) {
  httplib::Client client("127.0.0.1", server.port());
  waitPatiently(client);
  const auto result = client.Get(path.c_str());
  if (!result)
    return {};
  return {result->status, result->body, result->get_header_value("Content-Type")};
}

// POST of one file part, the way the client uploads a picture.
inline Reply postFile(const test_support::VornsrvProcess& server, const std::string& path,
                      const std::string& field, const std::string& bytes) {
  httplib::Client client("127.0.0.1", server.port());
  waitPatiently(client);
  const httplib::MultipartFormDataItems items = {
      {field, bytes, "C:/aventuras/abc/picture.png", "image/jpg"}};
  const auto result = client.Post(path.c_str(), items);
  if (!result)
    return {};
  return {result->status, result->body, result->get_header_value("Content-Type")};
}

// Sends `request` byte for byte (no client-side normalising of the target)
// and returns the status code of the reply, 0 when none came.
inline int rawStatus(const test_support::VornsrvProcess& server, const std::string& target) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int status = 0;
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request =
        "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(sock, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[64] = {};
    if (::recv(sock, buffer, sizeof buffer - 1, MSG_WAITALL) > 12)
      status = std::atoi(buffer + 9); // "HTTP/1.1 404 ..."
  }
  ::close(sock);
  return status;
}

// Splits a reply at CR LF, LF or CR; a break at the very end adds no line.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty())
    out.push_back(line);
  return out;
}

} // namespace server_test
