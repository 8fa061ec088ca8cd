// Bodies in flight for one account: a few at once, past them the busy text
// and a close, so that one account's bodies that never come cannot hold
// every connection. A slot comes back whichever way its exchange ends.
#include "server/endpoints/http_server.h"
#include "server/store/store.h"
#include "tests/server/raw_http.h"
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace body_bound_test {

constexpr size_t kSlots = 4;
constexpr size_t kConnectionBound = 16;
const std::string kBusy = "Servidor ocupado, tente de novo!";
const std::string kPair = "Login=ana&Senha=segredo";
const std::string kUploadPart = "--XyZ\r\nContent-Disposition: form-data; name=\"texto\"\r\n\r\n"
                                "texto novo\r\n--XyZ--\r\n";

// The head of a script's upload whose body is `length` long, with a pair.
std::string uploadHead(const std::string& pair, uint64_t length, const std::string& extra = "") {
  return "POST /vornnc/fkolm/qncPtScp.php?" + pair +
         "&Pfx=cas&Scp=inicio HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: multipart/form-data; boundary=XyZ\r\nContent-Length: " +
         std::to_string(length) + "\r\n" + extra + "\r\n";
}

// Whether the server asked for the body: it will read it.
bool bodyAskedFor(int sock) {
  const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
  std::string got(interim.size(), '\0');
  return ::recv(sock, got.data(), got.size(), MSG_WAITALL) == static_cast<ssize_t>(got.size()) &&
         got == interim;
}

struct Outcome {
  std::string bytes;
  bool closed = false; // by the server
};

// Reads every socket as its bytes come until `closes` of them have been
// closed by the server, or the test's patience ran out.
std::vector<Outcome> readUntilClosures(const std::vector<int>& socks, size_t closes) {
  std::vector<Outcome> outcomes(socks.size());
  size_t closed = 0;
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (closed < closes && std::chrono::steady_clock::now() < patience) {
    std::vector<pollfd> polls;
    for (size_t i = 0; i < socks.size(); ++i)
      polls.push_back({outcomes[i].closed ? -1 : socks[i], POLLIN, 0});
    if (::poll(polls.data(), polls.size(), 100) <= 0)
      continue;
    for (size_t i = 0; i < socks.size(); ++i) {
      if (polls[i].fd < 0 || polls[i].revents == 0)
        continue;
      char buffer[4096];
      const ssize_t n = ::recv(socks[i], buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0)
        outcomes[i].bytes.append(buffer, static_cast<size_t>(n));
      else if (n == 0 || errno != EAGAIN) {
        outcomes[i].closed = true;
        ++closed;
      }
    }
  }
  return outcomes;
}

bool stillHeld(int sock) {
  char byte;
  return ::recv(sock, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

class BodyBoundTest : public ::testing::Test {
protected:
  BodyBoundTest() : mStore(mDir.path()), mServer(mStore, serverOptions()) {}

  static vornsrv::ServerOptions serverOptions() {
    vornsrv::ServerOptions options;
    options.maxConnections = kConnectionBound;
    return options;
  }

  void SetUp() override {
    const vornsrv::Account ana = mStore.addAccount("ana", "segredo");
    mStore.addAccount("bia", "segredo");
    vornsrv::Adventure adventure;
    adventure.pfx = "cas";
    adventure.name = "A_Casa";
    adventure.ownerId = ana.id;
    mStore.addAdventure(adventure);
    mStore.addEditor("cas", mStore.account("bia")->id);
    mStore.putScript("cas", "inicio", "texto do autor");
    mPort = mServer.bind();
    ASSERT_GT(mPort, 0);
    mServing = std::thread([this] { mServer.run(); });
    // The pairs are remembered from here on, as the client's are, so a
    // check needs no turn at the password work.
    for (const char* login : {"ana", "bia"})
      ASSERT_NE(exchange("GET /vornnc/fkolm/scpLog.php?Login=" + std::string(login) +
                         "&Senha=segredo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                    .find("\r\n\r\nOk"),
                std::string::npos);
  }

  void TearDown() override {
    for (int sock : mHeld)
      ::close(sock);
    mServer.stop();
    mServing.join();
  }

  // One request on a new connection; the reply, or what came before the
  // close.
  std::string exchange(const std::string& request) const {
    const int sock = connectTo(mPort);
    sendAll(sock, request);
    const std::string reply = readOneReply(sock);
    ::close(sock);
    return reply;
  }

  std::string upload(const std::string& pair) const {
    return exchange(uploadHead(pair, kUploadPart.size()) + kUploadPart);
  }

  // Connections that declare a body of `length` and send none of it.
  void holdBodies(size_t count, uint64_t length) {
    for (size_t i = 0; i < count; ++i) {
      mHeld.push_back(connectTo(mPort));
      ASSERT_TRUE(sendAll(mHeld.back(), uploadHead(kPair, length)));
    }
  }

  // Bodies the server has asked for, so each holds its slot, and that
  // never come.
  void holdAskedForBodies(size_t count, uint64_t length) {
    for (size_t i = 0; i < count; ++i) {
      mHeld.push_back(connectTo(mPort));
      ASSERT_TRUE(sendAll(mHeld.back(), uploadHead(kPair, length, "Expect: 100-continue\r\n")));
      ASSERT_TRUE(bodyAskedFor(mHeld.back())) << "body " << i;
    }
  }

  // Tries new connections until one is answered, as places free up.
  std::string uploadOnceFree(const std::string& pair) const {
    std::string reply;
    for (int attempt = 0; attempt < 400; ++attempt) {
      reply = upload(pair);
      if (reply.ends_with("\r\n\r\nOk"))
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return reply;
  }

  test_support::TempDir mDir{"body-bound"};
  vornsrv::Store mStore;
  vornsrv::HttpServer mServer;
  int mPort = -1;
  std::thread mServing;
  std::vector<int> mHeld;
};

TEST_F(BodyBoundTest, OneAccountHasAFewBodiesInFlightAndTheRestAreRefused) {
  const size_t count = 12;
  holdBodies(count, 64u << 20);
  const auto outcomes = readUntilClosures(mHeld, count - kSlots);
  size_t refused = 0;
  for (size_t i = 0; i < count; ++i) {
    if (outcomes[i].closed) {
      EXPECT_TRUE(outcomes[i].bytes.ends_with("\r\n\r\n" + kBusy)) << outcomes[i].bytes;
      ++refused;
    } else {
      EXPECT_EQ(outcomes[i].bytes, "");
      EXPECT_TRUE(stillHeld(mHeld[i]));
    }
  }
  EXPECT_EQ(refused, count - kSlots);
  // The bound is the account's: another one's body is still read.
  EXPECT_TRUE(upload("Login=bia&Senha=segredo").ends_with("\r\n\r\nOk"));
  EXPECT_EQ(*mStore.script("cas", "inicio"), "texto novo");
}

// Every place taken by one account's bodies: all but its few slots are
// refused and close, so another client's version query gets in.
TEST_F(BodyBoundTest, AllConnectionsHeldByOneAccountLeaveOthersAnswered) {
  holdBodies(kConnectionBound, 64u << 20);
  std::string version;
  for (int attempt = 0; attempt < 400 && !version.ends_with("\r\n\r\n0.2c"); ++attempt) {
    version = exchange("GET /vornnc/fkolm/scpVrs.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(version.ends_with("\r\n\r\n0.2c")) << version;
}

// Bodies read whole and answered give their slots back at once, on a
// connection kept alive too: with all but one slot held, the last one
// serves upload after upload.
TEST_F(BodyBoundTest, ASlotComesBackWhenItsBodyIsAnswered) {
  holdAskedForBodies(kSlots - 1, 64u << 20);
  const int sock = connectTo(mPort);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sendAll(sock, uploadHead(kPair, kUploadPart.size()) + kUploadPart));
    EXPECT_TRUE(readOneReply(sock).ends_with("\r\n\r\nOk")) << "upload " << i;
  }
  ::close(sock);
}

TEST_F(BodyBoundTest, ASlotComesBackWhenItsClientCloses) {
  holdAskedForBodies(kSlots, 64u << 20);
  ASSERT_TRUE(upload(kPair).ends_with("\r\n\r\n" + kBusy));
  ::close(mHeld.back());
  mHeld.pop_back();
  EXPECT_TRUE(uploadOnceFree(kPair).ends_with("\r\n\r\nOk"));
}

// A short declared body that never comes is cut off at its deadline.
TEST_F(BodyBoundTest, ASlotComesBackWhenItsBodyTimesOut) {
  holdAskedForBodies(kSlots, 10);
  ASSERT_TRUE(upload(kPair).ends_with("\r\n\r\n" + kBusy));
  const auto outcomes = readUntilClosures(mHeld, kSlots);
  for (const auto& outcome : outcomes)
    ASSERT_TRUE(outcome.closed);
  EXPECT_TRUE(uploadOnceFree(kPair).ends_with("\r\n\r\nOk"));
}

} // namespace body_bound_test
