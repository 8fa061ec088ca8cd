// Requests no client would send: endless heads, huge values, odd bytes. The
// server must refuse them without growing or falling over.
#include "server/endpoints/http_server.h"
#include "tests/server/server_client.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/time.h>

using namespace server_test;

namespace {

constexpr size_t kFlood = 32u * 1024 * 1024;

// Sends `start`, then `chunk` over and over until the server closes the
// connection or kFlood bytes went out; returns the bytes sent.
size_t floodUntilClosed(int port, const std::string& start, const std::string& chunk) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{5, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  size_t sent = 0;
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    ::send(sock, start.data(), start.size(), MSG_NOSIGNAL);
    while (sent < kFlood) {
      const ssize_t n = ::send(sock, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (n <= 0)
        break;
      sent += static_cast<size_t>(n);
    }
  }
  ::close(sock);
  return sent;
}

TEST(HostileInputTest, EndlessHeadsAreCutOffAndTheServerGoesOn) {
  test_support::VornsrvProcess server;
  const struct {
    const char* label;
    std::string start;
    std::string chunk;
  } cases[] = {
      {"request line without end", "GET /vornnc/fkolm/scpVrs.php?x=", std::string(65536, 'a')},
      {"header line without end", "GET / HTTP/1.1\r\nX-Long: ", std::string(65536, 'b')},
      {"headers without end", "GET / HTTP/1.1\r\n", "X-Many: " + std::string(1000, 'c') + "\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_LT(floodUntilClosed(server.port(), c.start, c.chunk), kFlood) << c.label;
    EXPECT_EQ(get(server, "/vornnc/fkolm/scpVrs.php").body, "0.2c") << c.label;
  }
}

TEST(HostileInputTest, OverlongAndOddQueriesGetAnAnswer) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "a1");
  const std::string login = "/vornnc/fkolm/scpLog.php?Login=ana&Senha=";
  // Past the library's limit for a request line: refused, not served.
  EXPECT_EQ(rawStatus(server, login + std::string(20000, 'x')), 414);
  const char* odd[] = {"%", "%G0", "%00a1", "%ff%fe", "a1%", "\xc3\x28", "a1%0d%0a"};
  for (const char* password : odd) {
    const Reply reply = get(server, login + password);
    EXPECT_EQ(reply.status, 200) << password;
    EXPECT_EQ(reply.body, "Login ou senha inválidos!") << password;
  }
  EXPECT_EQ(lines(get(server, login + "a1").body).front(), "Ok");
}

// Every script of the table, present and future: a pair that does not match
// an account is refused before the script runs, and only the version query
// and the logout go without one. Each wrong pair costs a password
// verification, so the table is checked in slices that run side by side.
constexpr size_t kScriptsPerSlice = 8;

class EveryScriptChecksTheLoginPair : public ::testing::TestWithParam<size_t> {};

TEST_P(EveryScriptChecksTheLoginPair, InItsSlice) {
  const auto scripts = vornsrv::allRoutes().scripts;
  const size_t first = GetParam() * kScriptsPerSlice;
  if (first >= scripts.size())
    GTEST_SKIP() << "no scripts left for this slice";
  test_support::VornsrvProcess server;
  server.addAccount("ana", "a1");
  server.addAdventure("abc", "Minha_aventura", "ana");
  for (size_t i = first; i < std::min(first + kScriptsPerSlice, scripts.size()); ++i) {
    const auto& endpoint = scripts[i];
    const std::string path = "/vornnc/fkolm/" + endpoint.name;
    const std::string keys = "&Pfx=abc&Scp=inicio&Adv=Minha_aventura&Arq=x.png&Nome=x";
    // Each script's wrong pairs are a login's of its own, so the slice
    // never reaches the lockout, which a good login does not start over.
    const std::string login = "ana" + std::to_string(i);
    server.addAccount(login, "a1");
    EXPECT_EQ(get(server, path + "?Login=" + login + "&Senha=a2" + keys).body,
              "Login ou senha inválidos!")
        << endpoint.name;
    EXPECT_EQ(get(server, path + "?Login=" + login + keys).body, "Login ou senha inválidos!")
        << endpoint.name;
    const bool free = endpoint.name == "scpVrs.php" || endpoint.name == "scpOut.php";
    EXPECT_EQ(get(server, path + "?" + keys.substr(1)).body == "Login ou senha inválidos!", !free)
        << endpoint.name;
  }
}

// Room for a few more scripts; a slice past the table's end skips.
INSTANTIATE_TEST_SUITE_P(HostileInputTest, EveryScriptChecksTheLoginPair,
                         ::testing::Range<size_t>(0, 8));

TEST(HostileInputTest, TheSlicesCoverTheWholeTable) {
  EXPECT_LE(vornsrv::allRoutes().scripts.size(), 8 * kScriptsPerSlice);
}

} // namespace
