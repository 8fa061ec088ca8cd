// Bodies and replies that take their time: each has a deadline of its own,
// counted from when it starts and fitting its size, and one that stops
// moving is closed. Shown by the bytes that arrived, never by a clock.
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace slow_transfer {

const std::string kFilePath = "/html/brenvo/cas/cas-grande.png";

// A receive buffer this small keeps the reply in the server, not in the
// kernel's buffers of the client's side.
int connectNarrow(int port) {
  return connectTo(port, 20, 16 * 1024);
}

// The head of a reply, read a byte at a time so that none of its body is.
std::string readHeadAlone(int sock) {
  std::string head;
  char byte;
  while (!head.ends_with("\r\n\r\n") && ::recv(sock, &byte, 1, 0) == 1)
    head += byte;
  return head;
}

// The reply's body bytes, read at about 1.5 MiB/s, up to `length` of them or
// the server's close.
size_t readBodySlowly(int sock, size_t length) {
  readHeadAlone(sock);
  std::vector<char> buffer(64 * 1024);
  size_t got = 0;
  while (got < length) {
    const ssize_t n = ::recv(sock, buffer.data(), std::min(buffer.size(), length - got), 0);
    if (n <= 0)
      break;
    got += static_cast<size_t>(n);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return got;
}

// Whether the server closed its end: a read that ends, or fails, at once.
bool closedByServer(int sock) {
  pollfd poller{sock, POLLIN | POLLRDHUP, 0};
  return ::poll(&poller, 1, 0) > 0 && (poller.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// What arrives until the server closes or `most` bytes came.
RawReply readUntilClosedOrWhole(int sock, size_t most) {
  RawReply reply;
  std::vector<char> buffer(1 << 20);
  while (reply.bytes.size() < most) {
    const ssize_t n = ::recv(sock, buffer.data(), buffer.size(), 0);
    if (n <= 0)
      break;
    reply.bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  return reply;
}

class SlowTransferTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.addAccount("ana", "segredo");
    server.addAdventure("cas", "A_Casa", "ana");
    server.putScript("cas", "inicio", "texto do autor");
  }

  // Waits, with the test's own patience, until the server holds no more
  // sockets than `sockets`.
  bool serverHoldsAtMost(long sockets) {
    for (int wait = 0; wait < 600; ++wait) {
      if (openSockets(server.pid()) <= sockets)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  test_support::VornsrvProcess server;
};

// The reply's time starts with the reply: neither the wait for the request
// nor the head's time is taken from it. After a pause of most of the idle
// time on a kept-alive connection, a file far larger than the sockets'
// buffers still arrives whole at a rate well above the minimum.
TEST_F(SlowTransferTest, AFileReadSteadilyAfterAPauseArrivesWhole) {
  const size_t size = 8u << 20;
  server.putFile("cas", "grande.png", std::string(size, 'g'));
  const int sock = connectNarrow(server.port());
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(sendAll(sock, "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "\r\n"));
  ASSERT_TRUE(readOneReply(sock).ends_with("0.2c"));
  std::this_thread::sleep_for(std::chrono::seconds(4));
  ASSERT_TRUE(sendAll(sock, "GET " + kFilePath + " HTTP/1.1\r\n" + kHostLine + "\r\n"));
  EXPECT_EQ(readBodySlowly(sock, size), size);
  ::close(sock);
}

// A client that stops reading is closed once nothing moved for a while,
// long before the minimum rate would have ended so large a reply.
TEST_F(SlowTransferTest, AReplyThatStopsBeingReadIsCutOff) {
  const size_t size = 32u << 20;
  server.putFile("cas", "grande.png", std::string(size, 'g'));
  const long idle = openSockets(server.pid());
  const int sock = connectNarrow(server.port());
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(sendAll(sock, "GET " + kFilePath + " HTTP/1.1\r\n" + kHostLine + "\r\n"));
  char first;
  ASSERT_EQ(::recv(sock, &first, 1, MSG_PEEK), 1);
  EXPECT_TRUE(serverHoldsAtMost(idle)) << "the stalled reply was still held";
  const RawReply rest = readUntilClosed(sock);
  ::close(sock);
  EXPECT_TRUE(rest.closedByServer);
  EXPECT_LT(rest.bytes.size(), size);
}

// A client that reads in bursts (as curl's rate limit does: up to 10 MB at
// once, then a wait until its average is down) may pause after a burst for
// longer than a client that never read, and still gets the rest.
TEST_F(SlowTransferTest, AClientThatPausesAfterABurstGetsTheRest) {
  const size_t size = 20u << 20;
  server.putFile("cas", "grande.png", std::string(size, 'g'));
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(sendAll(sock, "GET " + kFilePath + " HTTP/1.1\r\n" + kHostLine + "\r\n"));
  const std::string head = readHeadAlone(sock);
  std::vector<char> buffer(1 << 20);
  size_t got = 0;
  while (got < (8u << 20)) {
    const ssize_t n = ::recv(sock, buffer.data(), buffer.size(), 0);
    ASSERT_GT(n, 0);
    got += static_cast<size_t>(n);
  }
  std::this_thread::sleep_for(std::chrono::seconds(13));
  const RawReply rest = readUntilClosedOrWhole(sock, size - got);
  ::close(sock);
  EXPECT_EQ(got + rest.bytes.size(), size) << "the reply was cut after the pause";
}

// A chunked body has no length to set its deadline by: the deadline grows
// with what arrived, so a body that keeps trickling in, never still for
// long, is cut off all the same, and nothing of it is stored.
TEST_F(SlowTransferTest, AChunkedBodyTrickledBelowTheRateIsCutOff) {
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(sendAll(sock, "POST /vornnc/fkolm/qncPtScp.php?Login=ana&Senha=segredo&Pfx=cas&"
                            "Scp=inicio HTTP/1.1\r\n" +
                                kHostLine +
                                "Transfer-Encoding: chunked\r\n"
                                "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n"));
  bool cut = false;
  for (int piece = 0; piece < 240 && !cut; ++piece) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    cut = closedByServer(sock) || !sendAll(sock, "1\r\n-\r\n");
  }
  ::close(sock);
  EXPECT_TRUE(cut) << "a minute of trickling was still read";
  EXPECT_EQ(*server.store().script("cas", "inicio"), "texto do autor");
}

} // namespace slow_transfer
