// The bound on open connections: past it a new connection is closed as
// soon as it is accepted, the ones already open keep being served, and a
// place freed by a close is taken again. Shown with a small bound, on the
// listener alone, so the test needs no thousands of sockets.
#include "server/http/http_listener.h"
#include "tests/server/raw_http.h"
#include "tests/server/served_listener.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace {

constexpr size_t kBound = 4;
const std::string kRequest = "GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class AnswersOk : public vornsrv::RequestHandler {
public:
  vornsrv::HeadVerdict onHead(vornsrv::Exchange& exchange) override {
    exchange.response.setContent("ok", "text/plain");
    return vornsrv::HeadVerdict::Answered;
  }
  void onBody(vornsrv::Exchange&) override {}
};

class ConnectionBoundTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_GT(port, 0); }
  void TearDown() override {
    for (int sock : held)
      ::close(sock);
  }

  // A reply on a kept-alive connection: the listener took the connection.
  static bool answered(int sock) {
    return sendAll(sock, kRequest) && readOneReply(sock).find("\r\n\r\nok") != std::string::npos;
  }

  // Connects until one is answered, as the server sees a peer's close only
  // when it next reads; -1 when none is within the test's patience.
  int connectAnswered() {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const int sock = connectTo(port);
      if (sock >= 0 && answered(sock))
        return sock;
      ::close(sock);
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return -1;
  }

  AnswersOk handler;
  ServedListener served{handler, vornsrv::ListenerSettings{false, kBound}};
  const int port = served.port();
  std::vector<int> held;
};

TEST_F(ConnectionBoundTest, OnePastTheBoundIsClosedAndTheOpenOnesAreStillServed) {
  for (size_t i = 0; i < kBound; ++i) {
    held.push_back(connectTo(port));
    ASSERT_TRUE(answered(held.back())) << "connection " << i;
  }
  const int extra = connectTo(port);
  ASSERT_GE(extra, 0);
  sendAll(extra, kRequest);
  const RawReply refused = readUntilClosed(extra);
  ::close(extra);
  EXPECT_TRUE(refused.closedByServer);
  EXPECT_EQ(refused.bytes, "");
  for (int sock : held)
    EXPECT_TRUE(answered(sock));
}

TEST_F(ConnectionBoundTest, AClosedConnectionMakesRoomForANewOne) {
  for (size_t i = 0; i < kBound; ++i) {
    held.push_back(connectTo(port));
    ASSERT_TRUE(answered(held.back())) << "connection " << i;
  }
  ::close(held.back());
  held.pop_back();
  const int next = connectAnswered();
  EXPECT_GE(next, 0) << "the freed place was not taken again";
  held.push_back(next);
}

} // namespace
