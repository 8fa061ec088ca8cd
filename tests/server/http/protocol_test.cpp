// What the server says about its connections: the limits of a head, when
// "100 Continue" comes, and that every reply after which the connection
// closes says so.
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace {

const std::string kStorePath =
    "/vornnc/fkolm/qncPtScp.php?Login=ana&Senha=segredo&Pfx=cas&Scp=inicio";
const std::string kWrongStorePath =
    "/vornnc/fkolm/qncPtScp.php?Login=ana&Senha=errada&Pfx=cas&Scp=inicio";

std::string multipartBody(const std::string& text) {
  return "--XyZ\r\nContent-Disposition: form-data; name=\"texto\"\r\n\r\n" + text +
         "\r\n--XyZ--\r\n";
}

std::string storeHead(const std::string& target, const std::string& extra) {
  return "POST " + target + " HTTP/1.1\r\n" + kHostLine + extra +
         "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n";
}

class ProtocolTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.addAccount("ana", "segredo");
    server.addAdventure("cas", "A_Casa", "ana");
    server.putScript("cas", "inicio", "texto do autor");
  }

  RawReply exchange(const std::string& request) {
    const int sock = connectTo(server.port());
    EXPECT_GE(sock, 0);
    sendAll(sock, request);
    RawReply reply = readUntilClosed(sock);
    ::close(sock);
    return reply;
  }

  test_support::VornsrvProcess server;
};

TEST_F(ProtocolTest, AHeadOverItsLimitIsAnswered431) {
  const RawReply reply = exchange("GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine +
                                  "X-Long: " + std::string(70 * 1024, 'a') + "\r\n\r\n");
  EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 431", 0), 0u) << reply.bytes.substr(0, 200);
  EXPECT_TRUE(reply.closedByServer);
  // Just under the limit is a head like any other.
  const RawReply under =
      exchange("GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine +
               "X-Long: " + std::string(60 * 1024, 'a') + "\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(under.bytes.rfind("HTTP/1.1 200", 0), 0u) << under.bytes.substr(0, 200);
}

// A client that asks to wait is told to go on only once its pair matched;
// a wrong pair gets its refusal, and its body is never asked for.
TEST_F(ProtocolTest, ContinueComesOnlyAfterThePairMatched) {
  const std::string body = multipartBody("novo texto");
  const std::string expect =
      "Expect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  const RawReply refused = exchange(storeHead(kWrongStorePath, expect));
  EXPECT_EQ(refused.bytes.find("100 Continue"), std::string::npos) << refused.bytes;
  EXPECT_NE(refused.bytes.find("Login ou senha inválidos!"), std::string::npos) << refused.bytes;

  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(sendAll(sock, storeHead(kStorePath, expect + "Connection: close\r\n")));
  char interim[64] = {};
  ASSERT_GT(::recv(sock, interim, sizeof interim - 1, 0), 0);
  EXPECT_STREQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_TRUE(sendAll(sock, body));
  const RawReply stored = readUntilClosed(sock);
  ::close(sock);
  EXPECT_EQ(stored.bytes.rfind("HTTP/1.1 200", 0), 0u) << stored.bytes;
  EXPECT_EQ(*server.store().script("cas", "inicio"), "novo texto");
}

TEST_F(ProtocolTest, ABodyScriptSentNoLengthIsAnswered411) {
  const RawReply reply = exchange(storeHead(kStorePath, "") + multipartBody("sem tamanho"));
  EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 411", 0), 0u) << reply.bytes.substr(0, 200);
  EXPECT_EQ(*server.store().script("cas", "inicio"), "texto do autor");
}

// The next request on the same connection finds it closed: a guesser
// starts over with a new connection for every guess.
TEST_F(ProtocolTest, ARefusedPairClosesItsKeptAliveConnection) {
  const std::string version = "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "\r\n";
  const struct {
    const char* password;
    bool staysOpen;
  } cases[] = {{"segredo", true}, {"errada", false}};
  for (const auto& c : cases) {
    const int sock = connectTo(server.port());
    ASSERT_GE(sock, 0);
    sendAll(sock, "GET /vornnc/fkolm/scpLog.php?Login=ana&Senha=" + std::string(c.password) +
                      " HTTP/1.1\r\n" + kHostLine + "\r\n");
    const std::string first = readOneReply(sock);
    EXPECT_EQ(first.rfind("HTTP/1.1 200", 0), 0u) << first;
    sendAll(sock, version);
    const std::string second = readOneReply(sock);
    ::close(sock);
    EXPECT_EQ(second.ends_with("0.2c"), c.staysOpen) << c.password << ": " << second;
  }
}

// A transfer coding the parser takes no body from is refused, and the
// connection closes: the bytes after the head, here a request of their
// own, are never read as one.
TEST_F(ProtocolTest, AnUnreadableTransferCodingIsRefusedAndCloses) {
  const std::string hidden = "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "\r\n";
  const struct {
    const char* codings;
    const char* status;
  } cases[] = {
      {"gzip", "400"},          {"identity", "400"},
      {"chunked, gzip", "400"}, {"chunked, chunked", "400"},
      {"gzip, chunked", "501"}, {"gzip\r\nTransfer-Encoding: chunked", "501"},
  };
  for (const auto& c : cases) {
    const std::string codings = std::string("Transfer-Encoding: ") + c.codings + "\r\n";
    const RawReply reply = exchange(storeHead(kStorePath, codings) + hidden);
    EXPECT_TRUE(reply.bytes.starts_with(std::string("HTTP/1.1 ") + c.status))
        << c.codings << ": " << reply.bytes;
    EXPECT_EQ(reply.bytes.find("HTTP/1.1", 1), std::string::npos)
        << c.codings << ": " << reply.bytes;
    EXPECT_NE(replyHead(reply.bytes).find("Connection: close"), std::string::npos) << c.codings;
    EXPECT_TRUE(reply.closedByServer) << c.codings;
  }
  EXPECT_EQ(*server.store().script("cas", "inicio"), "texto do autor");
}

// A client that shuts its sending side once its request is out (`nc -N`,
// many HTTP/1.0 scripts) still waits for the reply, and gets it.
TEST_F(ProtocolTest, AHalfClosedRequestIsAnswered) {
  server.putFile("cas", "fundo.png", "pixels");
  const struct {
    const char* label;
    std::string request;
    const char* body;
  } cases[] = {
      {"script", "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "\r\n", "0.2c"},
      {"HTTP/1.0", "GET /vornnc/fkolm/scpVrs.php HTTP/1.0\r\n\r\n", "0.2c"},
      {"file", "GET /html/brenvo/cas/cas-fundo.png HTTP/1.1\r\n" + kHostLine + "\r\n", "pixels"},
  };
  for (const auto& c : cases) {
    const int sock = connectTo(server.port());
    ASSERT_GE(sock, 0);
    ASSERT_TRUE(sendAll(sock, c.request));
    ::shutdown(sock, SHUT_WR);
    const RawReply reply = readUntilClosed(sock);
    ::close(sock);
    EXPECT_EQ(reply.bytes.find(" 200 "), 8u) << c.label << ": " << reply.bytes;
    EXPECT_TRUE(reply.bytes.ends_with(c.body)) << c.label << ": " << reply.bytes;
  }
}

// A refusal that closes its connection reaches its client, though the body
// it refused is still coming and the client is slow to read: the server
// reads and drops that body for a while before it closes, where a close
// with unread bytes would reset the connection and throw away what the
// client had not yet taken (here the end of a file asked for first, and
// the refusal).
TEST_F(ProtocolTest, AClosingRefusalReachesAClientThatKeepsSending) {
  const std::string picture(256 * 1024, 'p');
  server.putFile("cas", "fundo.png", picture);
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  const int small = 16 * 1024;
  ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  timeval timeout{20, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string body(100 * 1024, 'b');
  std::thread sending([&] {
    sendAll(sock, "GET /html/brenvo/cas/cas-fundo.png HTTP/1.1\r\n" + kHostLine + "\r\n" +
                      storeHead(kWrongStorePath,
                                "Content-Length: " + std::to_string(body.size()) + "\r\n") +
                      body);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const RawReply replies = readUntilClosed(sock);
  sending.join();
  ::close(sock);
  EXPECT_NE(replies.bytes.find(picture), std::string::npos) << "the file was cut short";
  EXPECT_TRUE(replies.bytes.ends_with("Login ou senha inválidos!")) << replies.bytes.size();
}

// A kept-alive connection serves so many requests, the last of them said
// to close it, and then closes.
TEST_F(ProtocolTest, AConnectionServesABoundedNumberOfRequests) {
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  const std::string version = "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "\r\n";
  int answered = 0;
  std::string last;
  for (int i = 0; i < 150 && sendAll(sock, version); ++i) {
    const std::string reply = readOneReply(sock);
    if (!reply.ends_with("0.2c"))
      break;
    ++answered;
    last = replyHead(reply);
  }
  EXPECT_TRUE(readUntilClosed(sock).closedByServer);
  ::close(sock);
  EXPECT_EQ(answered, 100);
  EXPECT_NE(last.find("Connection: close"), std::string::npos) << last;
}

// Each reply after which the server closes the connection says so, and
// the server then closes it; a kept-alive one does not.
TEST_F(ProtocolTest, EveryReplyThatClosesSaysSo) {
  const std::string version = "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n";
  const struct {
    const char* label;
    std::string request;
  } cases[] = {
      {"missing file", "GET /html/brenvo/cas/cas-nada.png HTTP/1.1\r\n" + kHostLine + "\r\n"},
      {"refused pair",
       "GET /vornnc/fkolm/scpLog.php?Login=ana&Senha=x HTTP/1.1\r\n" + kHostLine + "\r\n"},
      {"body left unread",
       "POST /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "Content-Length: 100000\r\n\r\n"},
      {"the client's own close", version + kHostLine + "Connection: close\r\n\r\n"},
      {"HTTP/1.0", "GET /vornnc/fkolm/scpVrs.php HTTP/1.0\r\n\r\n"},
      {"unreadable head", "GARBAGE\r\n\r\n"},
      {"two Host headers", version + kHostLine + kHostLine + "\r\n"},
      {"overlong address",
       "GET /x?" + std::string(9000, 'a') + " HTTP/1.1\r\n" + kHostLine + "\r\n"},
      {"overlong head", version + "X: " + std::string(70000, 'h') + "\r\n\r\n"},
      {"no length", storeHead(kStorePath, "")},
      {"too large", storeHead(kStorePath, "Content-Length: 300000000\r\n")},
  };
  for (const auto& c : cases) {
    const RawReply reply = exchange(c.request);
    EXPECT_NE(replyHead(reply.bytes).find("\r\nConnection: close"), std::string::npos)
        << c.label << ": " << replyHead(reply.bytes);
    EXPECT_TRUE(reply.closedByServer) << c.label;
  }
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  sendAll(sock, version + kHostLine + "\r\n");
  const std::string kept = readOneReply(sock);
  ::close(sock);
  EXPECT_EQ(replyHead(kept).find("Connection: close"), std::string::npos) << kept;
}

} // namespace

namespace {

// What arrives up to the end of a head; bytes past it would be a body.
std::string readHeadOnly(int sock) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
    if (n <= 0)
      break;
    head.append(buffer, static_cast<size_t>(n));
  }
  return head;
}

// One reply of any size: its head, then as many bytes as it says, each
// searched once (readOneReply searches all it has after every read).
std::string readLargeReply(int sock) {
  std::string reply = readHeadOnly(sock);
  const size_t end = reply.find("\r\n\r\n");
  const size_t at = reply.find("Content-Length: ");
  if (end == std::string::npos || at == std::string::npos || at > end)
    return reply;
  const size_t whole = end + 4 + std::stoul(reply.substr(at + 16));
  std::vector<char> buffer(1 << 20);
  while (reply.size() < whole) {
    const ssize_t n = ::recv(sock, buffer.data(), buffer.size(), 0);
    if (n <= 0)
      break;
    reply.append(buffer.data(), static_cast<size_t>(n));
  }
  return reply;
}

std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "linha " + std::to_string(i) + " do roteiro longo\r\n";
  return text;
}

} // namespace

// A text larger than a socket's buffers can take at once (at most 4 MiB
// to send and, at first, 128 KiB to receive) arrives whole, and the
// kept-alive connection then answers its next request.
TEST_F(ProtocolTest, ALargeTextReachesItsClientWhole) {
  const std::string text = numberedLines(400000);
  server.putScript("cas", "longo", text);
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  const std::string get =
      "GET /vornnc/fkolm/qncGtScp.php?Login=ana&Senha=segredo&Pfx=cas&Scp=longo HTTP/1.1\r\n" +
      kHostLine + "\r\n";
  for (int round = 0; round < 2; ++round) {
    sendAll(sock, get);
    const std::string reply = readLargeReply(sock);
    const size_t bodyStart = reply.find("\r\n\r\n") + 4;
    ASSERT_EQ(reply.size() - bodyStart, text.size() + 4) << "round " << round;
    EXPECT_TRUE(reply.ends_with(text)) << "round " << round;
  }
  ::close(sock);
}

// A HEAD is answered with the head alone, the length it would have had
// included: the connection's next reply then starts where it should.
TEST_F(ProtocolTest, HeadOnlyRepliesSendNoBody) {
  server.putFile("cas", "fundo.png", std::string(5000, 'p'));
  const struct {
    const char* label;
    std::string request;
    const char* length;
  } cases[] = {
      {"HEAD of a file", "HEAD /html/brenvo/cas/cas-fundo.png HTTP/1.1\r\n", "5000"},
      {"HEAD of a script", "HEAD /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n", "4"},
  };
  for (const auto& c : cases) {
    const int sock = connectTo(server.port());
    ASSERT_GE(sock, 0);
    sendAll(sock, c.request + kHostLine + "\r\n");
    const std::string head = readHeadOnly(sock);
    EXPECT_NE(head.find(std::string("Content-Length: ") + c.length), std::string::npos)
        << c.label << ": " << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << c.label << ": " << head;
    sendAll(sock, "GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "\r\n");
    const std::string next = readOneReply(sock);
    EXPECT_TRUE(next.starts_with("HTTP/1.1 200")) << c.label << ": " << next;
    EXPECT_TRUE(next.ends_with("0.2c")) << c.label << ": " << next;
    ::close(sock);
  }
}

// A small file's head waits for its bytes, so the client wakes once for the
// whole reply: its first read holds all of it.
TEST_F(ProtocolTest, ASmallFileArrivesInOnePieceWithItsHead) {
  const std::string picture = "PNG" + std::string(163, 'p');
  server.putFile("cas", "chave.png", picture);
  const int sock = connectTo(server.port());
  ASSERT_GE(sock, 0);
  for (int request = 0; request < 20; ++request) {
    ASSERT_TRUE(
        sendAll(sock, "GET /html/brenvo/cas/cas-chave.png HTTP/1.1\r\n" + kHostLine + "\r\n"));
    char buffer[4096];
    const ssize_t got = ::recv(sock, buffer, sizeof buffer, 0);
    ASSERT_GT(got, 0);
    const std::string reply(buffer, static_cast<size_t>(got));
    EXPECT_TRUE(reply.ends_with("\r\n\r\n" + picture)) << "request " << request << ": " << reply;
  }
  ::close(sock);
}
