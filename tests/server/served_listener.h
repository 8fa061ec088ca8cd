#pragma once

// A listener alone, serving a test's own handler on a free loopback port
// from a thread of its own until it goes.
#include "server/http/http_listener.h"

#include <thread>

namespace server_test {

class ServedListener {
public:
  explicit ServedListener(vornsrv::RequestHandler& handler, vornsrv::ListenerSettings settings = {})
      : mListener(handler, settings) {
    mPort = mListener.bind("127.0.0.1", 0);
    if (mPort > 0)
      mServing = std::thread([this] { mListener.run(); });
  }
  ~ServedListener() {
    mListener.stop();
    if (mServing.joinable())
      mServing.join();
  }
  ServedListener(const ServedListener&) = delete;
  ServedListener& operator=(const ServedListener&) = delete;

  // -1 when the listener could not bind.
  int port() const { return mPort; }

private:
  vornsrv::HttpListener mListener;
  int mPort = -1;
  std::thread mServing;
};

} // namespace server_test
