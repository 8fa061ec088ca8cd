/*
 * Runs an httplib server on a free loopback port in a worker thread. Each GET and POST is recorded
 * under the mutex before the responder, or a plain "Ok", answers. The constructor waits up to
 * about five seconds for the server to be listening, and the destructor stops it and then joins
 * the thread.
 */
#include "tests/support/capture_server.h"

#include <chrono>

namespace test_support {

CaptureServer::CaptureServer(Responder responder) : mResponder(std::move(responder)) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  mServer.Get(".*", handler);
  mServer.Post(".*", handler);
  mPort = mServer.bind_to_any_port("127.0.0.1");
  mThread = std::thread([this] { mServer.listen_after_bind(); });
  for (int i = 0; i < 5000 && !mServer.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CaptureServer::~CaptureServer() {
  mServer.stop();
  mThread.join();
}

std::vector<CapturedRequest> CaptureServer::requests() const {
  std::lock_guard lock(mMutex);
  return mRequests;
}

void CaptureServer::handle(const httplib::Request& req, httplib::Response& res) {
  {
    std::lock_guard lock(mMutex);
    mRequests.push_back({req.method, req.target, req.headers, req.body});
  }
  if (mResponder)
    mResponder(req, res);
  else
    res.set_content("Ok", "text/plain");
}

} // namespace test_support
