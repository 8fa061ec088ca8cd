// Clients that ask for a long stored text and read nothing of it: the
// server builds and keeps such texts within a budget, so its memory stays
// bounded however many ask at once; past the budget they are told that the
// server is busy, and once the readers are gone the text is served again.
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace reply_memory_test {

#if defined(__has_feature)
constexpr bool kUnderAddressSanitizer = __has_feature(address_sanitizer);
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr int kReaders = 60;
constexpr size_t kScriptBytes = 10'000'000;
constexpr long kPeakBoundKiB = 300 * 1024;

// The most the process has had resident since it started, in KiB.
long peakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmHWM:" && status >> value)
      return value;
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

std::string longScript() {
  const std::string line = "msg= Uma linha do texto do autor, com um destino: $sala\r\n";
  std::string text;
  text.reserve(kScriptBytes + line.size());
  while (text.size() < kScriptBytes)
    text += line;
  return text;
}

// The length a reply's head declares, from the first bytes of the reply.
uint64_t declaredLength(int sock) {
  char first[1024];
  const ssize_t got = ::recv(sock, first, sizeof first, MSG_PEEK);
  const std::string head(first, got > 0 ? static_cast<size_t>(got) : 0);
  const size_t at = head.find("Content-Length: ");
  return at == std::string::npos ? 0 : std::stoull(head.substr(at + 16));
}

struct LargeText {
  const char* label;
  const char* target;
};

const LargeText kLargeTexts[] = {
    {"run page", "/html/brenvo/exescp.php?Pfx=cas&Idx=1&Scp=inicio"},
    {"start page", "/html/brenvo/inicio.php?Pfx=cas&Idx=1"},
    {"script text", "/vornnc/fkolm/qncGtScp.php?Login=ana&Senha=segredo&Pfx=cas&Scp=inicio"},
};

void PrintTo(const LargeText& text, std::ostream* out) {
  *out << text.label;
}

class ReplyMemoryTest : public ::testing::TestWithParam<LargeText> {
protected:
  void SetUp() override {
    server.addAccount("ana", "segredo");
    server.addAdventure("cas", "A_Casa", "ana");
    server.putScript("cas", "inicio", longScript());
    ASSERT_EQ(get(server, "/vornnc/fkolm/scpLog.php?Login=ana&Senha=segredo").body.substr(0, 2),
              "Ok");
  }

  void TearDown() override {
    for (int sock : readers)
      ::close(sock);
  }

  // Clients that ask and read nothing; each has seen its reply start.
  void askWithoutReading() {
    for (int i = 0; i < kReaders; ++i) {
      readers.push_back(connectTo(server.port(), 60));
      const int small = 4096;
      ::setsockopt(readers.back(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
      ASSERT_TRUE(sendAll(readers.back(), std::string("GET ") + GetParam().target +
                                              " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }
  }

  test_support::VornsrvProcess server;
  std::vector<int> readers;
};

TEST_P(ReplyMemoryTest, ReadersThatReadNothingHoldNoMoreThanTheBudget) {
  askWithoutReading();
  int served = 0;
  for (int sock : readers)
    served += declaredLength(sock) >= kScriptBytes ? 1 : 0;
  EXPECT_GT(served, 0);
  // The sanitizer's allocator holds freed memory back on purpose.
  if (!kUnderAddressSanitizer) {
    EXPECT_LT(peakResidentKiB(server.pid()), kPeakBoundKiB);
  }
  EXPECT_EQ(get(server, "/vornnc/fkolm/scpVrs.php").body, "0.2c");
  for (int sock : readers)
    ::close(sock);
  readers.clear();
  // The shares of the readers that left come back: asked again, the text
  // is served whole.
  Reply again;
  for (int attempt = 0; attempt < 200 && again.body.size() < kScriptBytes; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    again = get(server, GetParam().target);
  }
  EXPECT_EQ(again.status, 200);
  EXPECT_GE(again.body.size(), kScriptBytes);
}

INSTANTIATE_TEST_SUITE_P(LargeTexts, ReplyMemoryTest, ::testing::ValuesIn(kLargeTexts),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& c : name)
                             if (c == ' ')
                               c = '_';
                           return name;
                         });

// Every link of a run page carries the reader's index, which the reader
// chooses: a short script full of links would make a page hundreds of
// times its size. Counted before it is built, such a page is refused
// without being made.
TEST(RunPageSizeTest, APageBeyondTheBudgetIsRefusedUnmade) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "segredo");
  server.addAdventure("cas", "A_Casa", "ana");
  std::string links;
  while (links.size() < 200'000)
    links += "$a,";
  server.putScript("cas", "inicio", links);
  const Reply page =
      get(server, "/html/brenvo/exescp.php?Pfx=cas&Scp=inicio&Idx=" + std::string(8000, '7'));
  EXPECT_EQ(page.status, 503);
  EXPECT_NE(page.body.find("Servidor ocupado, tente de novo!"), std::string::npos);
  if (!kUnderAddressSanitizer) {
    EXPECT_LT(peakResidentKiB(server.pid()), kPeakBoundKiB);
  }
  // A reader's usual index still gets the page.
  EXPECT_EQ(get(server, "/html/brenvo/exescp.php?Pfx=cas&Scp=inicio&Idx=1").status, 200);
}

} // namespace reply_memory_test
