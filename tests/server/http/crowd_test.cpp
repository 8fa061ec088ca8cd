// Many clients that hold connections without finishing their requests:
// trickled bodies, slow readers of a large file, sign-ups sent and dropped,
// idle connections and slow heads. Each holds a socket and a bounded
// buffer, never a thread: another client is still answered, and the
// server's memory stays small.
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"

#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace {

#if defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// More connections than a thread-per-connection server would have threads.
constexpr int kCrowd = 150;
constexpr long kMemoryBoundKiB = 64 * 1024;
constexpr long kLeftBehindKiB = 12 * 1024;
// Each round of FiveCrowdsLeaveLittleBehind.
constexpr int kIdleCrowd = 3000;
constexpr int kSlowReaders = 400;

class CrowdTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.addAccount("ana", "segredo");
    server.addAdventure("cas", "A_Casa", "ana");
    server.putScript("cas", "inicio", "texto do autor");
    // The pair is remembered from here on, as the client's is.
    EXPECT_EQ(lines(get(server, "/vornnc/fkolm/scpLog.php?Login=ana&Senha=segredo").body).front(),
              "Ok");
    memoryBefore = residentKiB(server.pid());
  }

  void TearDown() override {
    for (int sock : crowd)
      ::close(sock);
  }

  // The version query and a remembered script list, from another client.
  void expectOthersAnswered() {
    EXPECT_EQ(get(server, "/vornnc/fkolm/scpVrs.php").body, "0.2c");
    EXPECT_EQ(get(server, "/vornnc/fkolm/qncLsScp.php?Login=ana&Senha=segredo&Pfx=cas").body,
              "Ok\r\ninicio");
    EXPECT_LT(residentKiB(server.pid()) - memoryBefore, kMemoryBoundKiB);
  }

  // Each connection of the crowd is closed by the server in the end,
  // without a reply.
  void expectCrowdCutOff() {
    for (int sock : crowd) {
      const RawReply reply = readUntilClosed(sock);
      EXPECT_TRUE(reply.closedByServer);
      EXPECT_EQ(reply.bytes, "");
    }
  }

  // Readers of a large file that read nothing; every reply has started, so
  // every file has been opened and read from.
  void connectSlowReaders(int count) {
    if (!largeFilePut)
      server.putFile("cas", "grande.png", std::string(20u << 20, 'g'));
    largeFilePut = true;
    for (int i = 0; i < count; ++i) {
      crowd.push_back(connectTo(server.port()));
      const int held = crowd.back();
      const int small = 4096;
      ::setsockopt(held, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
      ASSERT_TRUE(
          sendAll(held, "GET /html/brenvo/cas/cas-grande.png HTTP/1.1\r\n" + kHostLine + "\r\n"));
    }
    for (size_t i = crowd.size() - static_cast<size_t>(count); i < crowd.size(); ++i) {
      char first[16];
      ASSERT_GT(::recv(crowd[i], first, sizeof first, MSG_PEEK), 0);
    }
  }

  // The crowd closes its ends, and the server's memory, polled with the
  // test's own patience, comes back to within kLeftBehindKiB of what it was.
  long memoryLeftBehind() {
    for (int sock : crowd)
      ::close(sock);
    crowd.clear();
    long left = 0;
    for (int wait = 0; wait < 300; ++wait) {
      left = residentKiB(server.pid()) - memoryBefore;
      if (left < kLeftBehindKiB)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return left;
  }

  void connectCrowd(const std::string& firstBytes, int count = kCrowd) {
    for (int i = 0; i < count; ++i) {
      crowd.push_back(connectTo(server.port()));
      ASSERT_GE(crowd.back(), 0);
      ASSERT_TRUE(firstBytes.empty() || sendAll(crowd.back(), firstBytes));
    }
  }

  test_support::VornsrvProcess server;
  std::vector<int> crowd;
  long memoryBefore = 0;
  bool largeFilePut = false;
};

// A body that comes slower than the minimum rate is cut off at its
// deadline, and nothing of it is stored. Past the account's few bodies in
// flight the rest are refused at once, and close too.
TEST_F(CrowdTest, TrickledBodiesFromAnAccount) {
  connectCrowd("POST /vornnc/fkolm/qncPtScp.php?Login=ana&Senha=segredo&Pfx=cas&Scp=inicio "
               "HTTP/1.1\r\n" +
               kHostLine +
               "Content-Length: 1000\r\nContent-Type: multipart/form-data; boundary=XyZ" +
               "\r\n\r\n-");
  expectOthersAnswered();
  int cutOff = 0;
  for (int sock : crowd) {
    const RawReply reply = readUntilClosed(sock);
    EXPECT_TRUE(reply.closedByServer);
    if (reply.bytes.empty())
      ++cutOff;
    else
      EXPECT_TRUE(reply.bytes.ends_with("\r\n\r\nServidor ocupado, tente de novo!")) << reply.bytes;
  }
  EXPECT_GT(cutOff, 0);
  EXPECT_LE(cutOff, 4);
  EXPECT_EQ(*server.store().script("cas", "inicio"), "texto do autor");
}

// A file goes out a chunk at a time as the client reads it, so clients
// that read nothing hold a chunk each, not the file.
TEST_F(CrowdTest, SlowReadersOfALargeFile) {
  connectSlowReaders(24);
  expectOthersAnswered();
}

// A file goes from the file to the socket in the kernel: clients that read
// nothing hold their sockets and the kernel's buffers, not a chunk of the
// file each (a chunk each would be 25 MiB here).
TEST_F(CrowdTest, SlowReadersHoldNoFileData) {
  if (kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back on purpose";
  connectSlowReaders(kSlowReaders);
  EXPECT_LT(residentKiB(server.pid()) - memoryBefore, kSlowReaders * 16);
}

// Crowds of idle connections and slow readers come and go; a while after
// the last has gone, the server holds little more than before the first.
TEST_F(CrowdTest, FiveCrowdsLeaveLittleBehind) {
  if (kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back on purpose";
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < static_cast<rlim_t>(kIdleCrowd + kSlowReaders + 64))
    GTEST_SKIP() << "too few file descriptors for the crowd";
  for (int round = 0; round < 5; ++round) {
    connectSlowReaders(kSlowReaders);
    connectCrowd("", kIdleCrowd); // within their time for a head
    // All accepted and open in the server at once, not only queued.
    for (int wait = 0; wait < 400 && openSockets(server.pid()) < kIdleCrowd + kSlowReaders; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(openSockets(server.pid()), kIdleCrowd + kSlowReaders) << "round " << round;
    for (int sock : crowd)
      ::close(sock);
    crowd.clear();
  }
  EXPECT_LT(memoryLeftBehind(), kLeftBehindKiB);
}

// A sign-up whose client has already gone is not worked on: no password
// is hashed and no account made for it. Each client resets its connection
// right after its request; the server is held still meanwhile, so that
// every request is read only once its client is gone, however the clients
// are scheduled on a busy machine.
TEST_F(CrowdTest, SignUpsSentAndDropped) {
  ASSERT_EQ(::kill(server.pid(), SIGSTOP), 0);
  for (int i = 0; i < kCrowd / 3; ++i) {
    const int sock = connectTo(server.port());
    ASSERT_GE(sock, 0);
    const linger reset{1, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    sendAll(sock, "GET /vornnc/fkolm/mobNwUsr.php?Login=sumido" + std::to_string(i) +
                      "&Senha=segredo1&Email=s" + std::to_string(i) + "@exemplo.br HTTP/1.1\r\n" +
                      kHostLine + "\r\n");
    ::close(sock);
  }
  ASSERT_EQ(::kill(server.pid(), SIGCONT), 0);
  expectOthersAnswered();
  // Asked after the dropped ones, so their turns came before its own.
  EXPECT_EQ(
      get(server, "/vornnc/fkolm/mobNwUsr.php?Login=presente&Senha=segredo1&Email=p%40e.br").body,
      "Conta criada! Já pode logar.");
  std::this_thread::sleep_for(std::chrono::seconds(1)); // for work still under way
  for (int i = 0; i < kCrowd / 3; ++i)
    EXPECT_FALSE(server.store().account("sumido" + std::to_string(i))) << i;
}

TEST_F(CrowdTest, IdleConnections) {
  connectCrowd("", 2 * kCrowd);
  expectOthersAnswered();
  // The idle ones are still held: no time-out has run out.
  int open = 0;
  for (int sock : crowd) {
    char byte;
    open += ::recv(sock, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN ? 1 : 0;
  }
  EXPECT_GT(open, kCrowd);
}

// A head that never ends is dropped at its deadline, however its bytes come.
TEST_F(CrowdTest, SlowHeads) {
  connectCrowd("GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\n" + kHostLine + "X-Slow: ", 2 * kCrowd);
  for (int sock : crowd)
    sendAll(sock, "a");
  expectOthersAnswered();
  expectCrowdCutOff();
}

} // namespace
