// Heads the handler answers at once are answered on the I/O thread that
// read them: with every worker held, they still get their answers, and a
// head left for a worker gets its answer there once one is free.
#include "server/http/http_listener.h"
#include "tests/server/raw_http.h"
#include "tests/server/served_listener.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace server_test;

namespace {

std::string requestFor(const std::string& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Answers "/at-once" at once, throws for "/throws"; every other head waits
// on a worker until released.
class HoldingHandler : public vornsrv::RequestHandler {
public:
  vornsrv::HeadVerdict answerAtOnce(vornsrv::Exchange& exchange) override {
    if (exchange.request.path == "/throws")
      throw std::runtime_error("broken");
    if (exchange.request.path != "/at-once")
      return vornsrv::HeadVerdict::ForWorker;
    exchange.response.setContent("at once", "text/plain");
    return vornsrv::HeadVerdict::Answered;
  }

  vornsrv::HeadVerdict onHead(vornsrv::Exchange& exchange) override {
    std::unique_lock lock(mMutex);
    ++mHolding;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mReleased; });
    exchange.response.setContent("from a worker", "text/plain");
    return vornsrv::HeadVerdict::Answered;
  }
  void onBody(vornsrv::Exchange&) override {}

  bool waitUntilHolding(int workers) {
    std::unique_lock lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::seconds(60), [&] { return mHolding >= workers; });
  }
  void release() {
    std::lock_guard lock(mMutex);
    mReleased = true;
    mChanged.notify_all();
  }

private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  int mHolding = 0;
  bool mReleased = false;
};

class AnswerAtOnceTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_GT(port, 0); }
  void TearDown() override {
    handler.release();
    for (int sock : held)
      ::close(sock);
  }

  // Every worker waits in onHead, each for a connection of its own.
  void holdEveryWorker() {
    for (int i = 0; i < vornsrv::limits::kWorkers; ++i) {
      held.push_back(connectTo(port));
      ASSERT_TRUE(sendAll(held.back(), requestFor("/held")));
    }
    ASSERT_TRUE(handler.waitUntilHolding(vornsrv::limits::kWorkers));
  }

  HoldingHandler handler;
  ServedListener served{handler};
  const int port = served.port();
  std::vector<int> held;
};

TEST_F(AnswerAtOnceTest, HeadsAnsweredAtOnceNeedNoWorker) {
  holdEveryWorker();
  const struct {
    const char* path;
    const char* replyStart;
    const char* body;
  } cases[] = {
      {"/at-once", "HTTP/1.1 200", "at once"},
      {"/throws", "HTTP/1.1 500", "Internal Server Error"},
  };
  const int sock = connectTo(port);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(sendAll(sock, requestFor(c.path)));
    const std::string reply = readOneReply(sock);
    EXPECT_TRUE(reply.starts_with(c.replyStart)) << reply;
    EXPECT_TRUE(reply.ends_with(c.body)) << reply;
  }
  ::close(sock);
}

TEST_F(AnswerAtOnceTest, AHeadLeftForAWorkerIsAnsweredThereOnceOneIsFree) {
  holdEveryWorker();
  const int sock = connectTo(port);
  ASSERT_TRUE(sendAll(sock, requestFor("/later")));
  handler.release();
  EXPECT_TRUE(readOneReply(sock).ends_with("from a worker"));
  ASSERT_TRUE(sendAll(sock, requestFor("/at-once")));
  EXPECT_TRUE(readOneReply(sock).ends_with("at once"));
  ::close(sock);
  for (int heldSock : held)
    EXPECT_TRUE(readOneReply(heldSock).ends_with("from a worker"));
}

} // namespace
