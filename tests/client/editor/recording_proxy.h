#pragma once

// A recording stand-in between the client and the real vornsrv: every
// request is kept, in the order it came, and passed on to the server,
// whose reply goes back as it is. Multipart bodies are passed on part by
// part, as the server reads them.

#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"

#include <memory>
#include <string>
#include <vector>

namespace test_support {

class RecordingProxy {
public:
  explicit RecordingProxy(const VornsrvProcess& server)
      : mPort(server.port()),
        mCapture([this](const httplib::Request& req, httplib::Response& res) { pass(req, res); }) {}

  std::string root() const { return mCapture.root(); }

  // "GET target" or "POST target", from the request numbered `from` on.
  std::vector<std::string> requestsFrom(size_t from) const {
    std::vector<std::string> lines;
    const auto requests = mCapture.requests();
    for (size_t i = from; i < requests.size(); ++i)
      lines.push_back(requests[i].method + " " + requests[i].target);
    return lines;
  }
  size_t count() const { return mCapture.requests().size(); }

private:
  static httplib::MultipartFormDataItems partsOf(const httplib::Request& req) {
    httplib::MultipartFormDataItems items;
    for (const auto& [name, part] : req.files)
      items.push_back(part);
    return items;
  }

  void pass(const httplib::Request& req, httplib::Response& res) {
    httplib::Client client("127.0.0.1", mPort);
    client.set_read_timeout(30, 0);
    client.set_url_encode(false);
    httplib::Result result =
        req.method == "POST" ? client.Post(req.target, partsOf(req)) : client.Get(req.target);
    if (!result) {
      res.status = 502;
      return;
    }
    res.status = result->status;
    res.set_content(result->body, result->get_header_value("Content-Type"));
  }

  int mPort;
  CaptureServer mCapture;
};

} // namespace test_support
