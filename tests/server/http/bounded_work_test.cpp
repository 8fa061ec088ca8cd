// Requests that would make the server work without bound: huge or endless
// bodies, many ranges, slow and idle connections, compression, a stop.
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"

#include <gtest/gtest.h>
#include <thread>

using namespace server_test;

namespace {

const std::string kStore = "/vornnc/fkolm/qncPtScp.php?Login=ana&Senha=segredo&Pfx=cas&Scp=inicio";

class BoundedWorkTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.addAccount("ana", "segredo");
    server.addAdventure("cas", "A_Casa", "ana");
    server.putScript("cas", "inicio", "texto do autor");
  }

  std::string head(const std::string& target, const std::string& extra) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra +
           "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n";
  }

  test_support::VornsrvProcess server;
};

TEST_F(BoundedWorkTest, AChunkedBodyOverTheLimitIsRefusedAndNotStored) {
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(sendAll(sock, head(kStore, "Transfer-Encoding: chunked\r\n")));
  std::string part = "--XyZ\r\nContent-Disposition: form-data; name=\"texto\"\r\n\r\n";
  const std::string mebibyte(1 << 20, 'x');
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", part.size());
  sendAll(sock, size + part + "\r\n");
  std::snprintf(size, sizeof size, "%zx\r\n", mebibyte.size());
  size_t sent = 0;
  while (sent < 100 && sendAll(sock, size + mebibyte + "\r\n"))
    ++sent;
  EXPECT_LT(sent, 100u) << "the server read past its limit";
  ::close(sock);
  EXPECT_EQ(*server.store().script("cas", "inicio"), "texto do autor");
  EXPECT_EQ(get(server, "/vornnc/fkolm/scpVrs.php").body, "0.2c");
}

// The login pair is in the address; a wrong one is answered before a byte
// of the body is read.
TEST_F(BoundedWorkTest, ALargeBodyWithAWrongLoginIsRefusedBeforeItIsRead) {
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  const std::string target = "/vornnc/fkolm/qncPtScp.php?Login=ana&Senha=errada&Pfx=cas&Scp=inicio";
  ASSERT_TRUE(sendAll(sock, head(target, "Content-Length: 300000000\r\n")));
  const RawReply reply = readUntilClosed(sock);
  ::close(sock);
  EXPECT_NE(reply.bytes.find("Login ou senha inválidos!"), std::string::npos) << reply.bytes;
  EXPECT_TRUE(reply.closedByServer);
}

// A body no address here wants is left unread: each gets its usual answer
// from the head alone, and the server closes the connection rather than
// wait for the body.
TEST_F(BoundedWorkTest, AnAddressThatTakesNoBodyAnswersWithoutReadingOne) {
  server.putFile("cas", "foto.png", "PNG");
  const struct {
    const char* label;
    std::string target;
    const char* replyStart;
  } cases[] = {
      {"static file", "/html/brenvo/cas/cas-foto.png", "HTTP/1.1 404"},
      {"run page", "/html/brenvo/exescp.php?Pfx=cas&Idx=1&Scp=inicio", "HTTP/1.1 200"},
      {"QR picture", "/chart?cht=qr&chs=100x100&chl=abc", "HTTP/1.1 200"},
      {"unknown name", "/vornnc/fkolm/naoexiste.php", "HTTP/1.1 404"},
      {"script without a body", "/vornnc/fkolm/scpVrs.php", "HTTP/1.1 200"},
  };
  for (const auto& c : cases) {
    const int sock = connectTo(server.port());
    ASSERT_GE(sock, 0);
    ASSERT_TRUE(sendAll(sock, head(c.target, "Content-Length: 300000000\r\n")));
    const RawReply reply = readUntilClosed(sock);
    ::close(sock);
    EXPECT_EQ(reply.bytes.rfind(c.replyStart, 0), 0u)
        << c.label << ": " << reply.bytes.substr(0, 200);
    EXPECT_TRUE(reply.closedByServer) << c.label << ": the connection was kept for the body";
  }
}

// After a client error there is no next request to wait for: the server
// closes at once rather than after its idle time.
TEST_F(BoundedWorkTest, AClientErrorClosesItsConnectionAtOnce) {
  const std::string host = "Host: 127.0.0.1\r\n";
  const std::string version = "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n";
  const struct {
    const char* label;
    std::string request;
    const char* replyStart;
  } cases[] = {
      {"unreadable request line", "GARBAGE\r\n\r\n", "HTTP/1.1 400"},
      {"overlong address",
       "GET /vornnc/fkolm/scpVrs.php?x=" + std::string(9000, 'a') + " HTTP/1.1\r\n" + host +
           "Connection: close\r\n\r\n",
       "HTTP/1.1 414"},
      {"negative length", version + host + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400"},
      {"length in exponent form", version + host + "Content-Length: 1e18\r\n\r\n", "HTTP/1.1 400"},
      {"two lengths", version + host + "Content-Length: 0\r\nContent-Length: 5\r\n\r\n",
       "HTTP/1.1 400"},
      {"two Host headers", version + host + "Host: evil.example.com\r\n\r\n", "HTTP/1.1 400"},
      {"a body over the limit", head(kStore, "Content-Length: 300000000\r\n"), "HTTP/1.1 413"},
      {"missing file", "GET /html/brenvo/cas/cas-nada.png HTTP/1.1\r\n" + host + "\r\n",
       "HTTP/1.1 404"},
  };
  for (const auto& c : cases) {
    const int sock = connectTo(server.port());
    ASSERT_GE(sock, 0);
    ASSERT_TRUE(sendAll(sock, c.request));
    const RawReply reply = readUntilClosed(sock);
    ::close(sock);
    EXPECT_EQ(reply.bytes.rfind(c.replyStart, 0), 0u)
        << c.label << ": " << reply.bytes.substr(0, 200);
    EXPECT_TRUE(reply.closedByServer) << c.label << ": the connection stayed open";
  }
  EXPECT_EQ(*server.store().script("cas", "inicio"), "texto do autor");
}

TEST_F(BoundedWorkTest, ManyRangesNeverSendMoreThanTheFile) {
  const std::string picture(1 << 20, 'p');
  server.putFile("cas", "foto.png", picture);
  std::string ranges = "bytes=0-";
  for (int i = 0; i < 2700; ++i)
    ranges += ",0-";
  httplib::Client client("127.0.0.1", server.port());
  const auto reply = client.Get("/html/brenvo/cas/cas-foto.png", {{"Range", ranges}});
  ASSERT_TRUE(reply);
  EXPECT_LE(reply->body.size(), picture.size());
  // One range is still served as one.
  const auto one = client.Get("/html/brenvo/cas/cas-foto.png", {{"Range", "bytes=10-19"}});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->status, 206);
  EXPECT_EQ(one->body, std::string(10, 'p'));
}

TEST_F(BoundedWorkTest, TextRepliesToABrowserAreNotCompressedWithBrotli) {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "msg= linha " + std::to_string(i) + " cmd= $sala\r\n";
  server.putScript("cas", "inicio", text);
  httplib::Client client("127.0.0.1", server.port());
  const auto reply = client.Get("/html/brenvo/exescp.php?Pfx=cas&Idx=1&Scp=inicio",
                                {{"Accept-Encoding", "gzip, deflate, br"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_NE(reply->get_header_value("Content-Encoding"), "br");
}

// Slow heads, idle connections and one more client: the last is answered,
// and a head that never ends is dropped at its deadline, not kept alive by
// each new byte.
TEST_F(BoundedWorkTest, SlowAndIdleConnectionsLeaveOtherClientsAnswered) {
  std::vector<int> idle, slow;
  for (int i = 0; i < 32; ++i) {
    idle.push_back(connectTo(server.port()));
    slow.push_back(connectTo(server.port()));
    sendAll(slow.back(), "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  bool dropped = false;
  // Far more seconds than the head's deadline, a byte a second.
  for (int second = 0; second < 60 && !dropped; ++second) {
    EXPECT_EQ(get(server, "/vornnc/fkolm/scpVrs.php").body, "0.2c");
    for (int sock : slow)
      dropped = !sendAll(sock, "X") || dropped;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  EXPECT_TRUE(dropped) << "a head one byte a second was never cut off";
  for (int sock : idle)
    ::close(sock);
  for (int sock : slow)
    ::close(sock);
}

TEST(BoundedStopTest, AStopWithAnIdleKeptAliveConnectionEndsAtOnce) {
  test_support::VornsrvProcess server;
  httplib::Client client("127.0.0.1", server.port());
  client.set_keep_alive(true);
  ASSERT_TRUE(client.Get("/vornnc/fkolm/scpVrs.php"));
  const int idle = connectTo(server.port());
  // An idle connection would hold the stop past the fixture's patience
  // (then the server is killed and the status says so).
  EXPECT_EQ(server.stop(), 0) << "an idle connection held the stop";
  ::close(idle);
}

TEST(HostNameTest, ALoopbackServerAnswersOnlyLoopbackHostNames) {
  test_support::VornsrvProcess server;
  httplib::Client client("127.0.0.1", server.port());
  const struct {
    const char* host;
    int status;
  } cases[] = {{"127.0.0.1", 200},
               {"localhost:8080", 200},
               {"[::1]:80", 200},
               {"evil.example.com", 403},
               {"127.0.0.1.evil.example", 403}};
  for (const auto& c : cases) {
    const auto reply = client.Get("/vornnc/fkolm/scpVrs.php", {{"Host", c.host}});
    ASSERT_TRUE(reply) << c.host;
    EXPECT_EQ(reply->status, c.status) << c.host;
  }
}

} // namespace
