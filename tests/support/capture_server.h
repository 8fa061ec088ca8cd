#pragma once

// A small HTTP server on a free loopback port, in a thread of its own, that
// records every request it gets and answers as the test tells it. It is
// stopped and joined when the object goes away.

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct CapturedRequest {
  std::string method;
  std::string target; // path and query, as sent
  httplib::Headers headers;
  std::string body;
};

class CaptureServer {
public:
  using Responder = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit CaptureServer(Responder responder = {});
  ~CaptureServer();
  CaptureServer(const CaptureServer&) = delete;
  CaptureServer& operator=(const CaptureServer&) = delete;

  int port() const { return mPort; }
  std::string root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }
  std::vector<CapturedRequest> requests() const;

private:
  void handle(const httplib::Request& req, httplib::Response& res);

  httplib::Server mServer;
  Responder mResponder;
  mutable std::mutex mMutex;
  std::vector<CapturedRequest> mRequests;
  int mPort = 0;
  std::thread mThread;
};

} // namespace test_support
