#include "platform/core/http_client.h"

#include "platform/core/multipart.h"
#include "tests/platform/core/loopback_server.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using core_test::answer;
using core_test::LoopbackServer;
using core_test::RawRequest;
using core_test::Reply;
using platform::escapeUrl;
using platform::HttpClient;
using platform::HttpError;
using Clock = std::chrono::steady_clock;

struct EscapeCase {
  std::string url;
  std::string escaped;
};

const EscapeCase kEscapeCases[] = {
    {"http://h/scp.php?Login=ana&Senha=x", "http://h/scp.php?Login=ana&Senha=x"},
    {"http://h/a b", "http://h/a%20b"},
    {"http://h/?n=a\tb\r\n", "http://h/?n=a%09b%0D%0A"},
    {"http://h/?n=ma\xc3\xa7\xc3\xa3", "http://h/?n=ma%C3%A7%C3%A3"},
    {"\"<>\\^`{|}\x7f", "%22%3C%3E%5C%5E%60%7B%7C%7D%7F"},
    {"?&=#[]:@!$'()*+,;~%-._/", "?&=#[]:@!$'()*+,;~%-._/"},
    {"", ""},
};

TEST(EscapeUrlTest, EscapesOnlyWhatAnAddressCannotCarry) {
  for (const EscapeCase& c : kEscapeCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(escapeUrl(c.url), c.escaped);
  }
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// An address on which nothing listens: a port just bound and given back.
std::string refusedUrl() {
  int port;
  {
    LoopbackServer closed([](const RawRequest&) { return Reply{}; });
    port = closed.port();
  }
  return "http://127.0.0.1:" + std::to_string(port) + "/x.php";
}

Reply routes(const RawRequest& request) {
  if (request.target == "/set")
    return answer(200, "OK", "Ok", "Set-Cookie: sessao=abc123; Path=/\r\n");
  if (request.target == "/missing")
    return answer(404, "Not Found", "no such page");
  if (request.target == "/broken")
    return answer(500, "Internal Server Error", "oops");
  return answer(200, "OK", "Ok\r\n" + request.method + " " + request.target);
}

class HttpClientTest : public ::testing::Test {
protected:
  LoopbackServer server{routes};
  HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsTheBodyAsText) {
  EXPECT_EQ(client.get(server.url("/scpLst.php?Login=ana")), "Ok\r\nGET /scpLst.php?Login=ana");
}

TEST_F(HttpClientTest, SendsTheClientsHeadersAndNoCredentials) {
  client.request.username = "ana";
  client.request.password = "segredo";
  client.get(server.url("/a"));
  RawRequest sent = server.requests().back();
  EXPECT_EQ(sent.header("Accept"), "text/html, */*");
  EXPECT_EQ(sent.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_FALSE(sent.hasHeader("Authorization"));
}

TEST_F(HttpClientTest, BasicAuthenticationWhenAskedFor) {
  client.request.username = "ana";
  client.request.password = "segredo";
  client.request.basicAuthentication = true;
  client.get(server.url("/a"));
  EXPECT_EQ(server.requests().back().header("Authorization"), "Basic YW5hOnNlZ3JlZG8=");
}

TEST_F(HttpClientTest, KeepsCookiesTheServerSetsAndSendsThemBack) {
  client.get(server.url("/before"));
  EXPECT_FALSE(server.requests().back().hasHeader("Cookie"));
  client.get(server.url("/set"));
  client.get(server.url("/after"));
  EXPECT_EQ(server.requests().back().header("Cookie"), "sessao=abc123");
}

TEST_F(HttpClientTest, EscapesTheAddressOnTheWire) {
  client.get(server.url("/scpSav.php?Scp=meu script&N=ma\xc3\xa7\xc3\xa3"));
  EXPECT_EQ(server.requests().back().target, "/scpSav.php?Scp=meu%20script&N=ma%C3%A7%C3%A3");
}

TEST_F(HttpClientTest, ErrorStatusRaisesWithStatusLine) {
  const struct {
    std::string path;
    int status;
    std::string message;
  } cases[] = {{"/missing", 404, "HTTP/1.1 404 Not Found"},
               {"/broken", 500, "HTTP/1.1 500 Internal Server Error"}};
  for (const auto& c : cases) {
    try {
      client.get(server.url(c.path));
      ADD_FAILURE() << c.path << " raised nothing";
    } catch (const HttpError& error) {
      EXPECT_EQ(error.status(), c.status);
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST_F(HttpClientTest, GetIntoMemoryLeavesTheBodyAloneOnFailure) {
  std::string body = "kept";
  EXPECT_THROW(client.get(server.url("/missing"), body), HttpError);
  EXPECT_EQ(body, "kept");
  client.get(server.url("/file.png"), body);
  EXPECT_EQ(body, "Ok\r\nGET /file.png");
}

TEST_F(HttpClientTest, PostSendsTheMultipartBody) {
  platform::MultipartBody body;
  body.addFormField("texto", "linha 1\r\nlinha 2\r\n");
  EXPECT_EQ(client.post(server.url("/scpSav.php?Pfx=abc"), body), "Ok\r\nPOST /scpSav.php?Pfx=abc");
  RawRequest sent = server.requests().back();
  EXPECT_EQ(sent.header("Content-Type"), body.contentType());
  EXPECT_EQ(sent.body, body.bytes());
  EXPECT_EQ(client.get(server.url("/next")), "Ok\r\nGET /next"); // back to GET after a POST
}

// Sets an environment variable for a scope and puts back what was there.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : mName(name) {
    const char* old = std::getenv(name);
    mHadValue = old != nullptr;
    if (mHadValue)
      mOld = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (mHadValue)
      setenv(mName, mOld.c_str(), 1);
    else
      unsetenv(mName);
  }

private:
  const char* mName;
  bool mHadValue = false;
  std::string mOld;
};

// The client talks to its servers directly: a proxy named in the environment
// (one that answers, so going through it would not fail) is never asked.
TEST_F(HttpClientTest, UsesNoProxyNamedInTheEnvironment) {
  LoopbackServer proxy([](const RawRequest&) { return answer(200, "OK", "via proxy"); });
  ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
  for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    SCOPED_TRACE(variable);
    ScopedEnv set(variable, proxy.url("").c_str());
    EXPECT_EQ(client.get(server.url("/a")), "Ok\r\nGET /a");
  }
  EXPECT_TRUE(proxy.requests().empty());
}

TEST(HttpClientFailureTest, RefusedConnectionRaises) {
  HttpClient client;
  try {
    client.get(refusedUrl());
    FAIL() << "no error raised";
  } catch (const HttpError& error) {
    EXPECT_EQ(error.status(), 0);
    EXPECT_NE(std::string(error.what()), "");
  }
}

// A refused connection is no answer; an error status is one.
TEST(HttpClientFailureTest, AnsweredOnlyOnceAServerReplied) {
  LoopbackServer server{routes};
  HttpClient client;
  EXPECT_FALSE(client.answered());
  EXPECT_THROW(client.get(refusedUrl()), HttpError);
  EXPECT_FALSE(client.answered());
  EXPECT_THROW(client.get(server.url("/missing")), HttpError);
  EXPECT_TRUE(client.answered());
  EXPECT_THROW(client.get(refusedUrl()), HttpError);
  EXPECT_TRUE(client.answered());
}

// The server keeps silent far longer than the client's time-out, then
// answers: a client that waited it out would get the reply, not the error.
TEST(HttpClientFailureTest, ReadTimeOutGivesUpOnASilentServer) {
  LoopbackServer silent(
      [](const RawRequest&) {
        return Reply{{{60000, core_test::httpResponse(200, "OK", "Ok")}}};
      },
      false);
  HttpClient client;
  client.connectTimeoutMs = 5000;
  client.readTimeoutMs = 500;
  Clock::time_point start = Clock::now();
  try {
    client.get(silent.url("/scpLst.php"));
    ADD_FAILURE() << "no error raised";
  } catch (const HttpError& error) {
    EXPECT_STREQ(error.what(), "Read timed out.");
  }
  // Not before its time, however quick the machine.
  EXPECT_GE(secondsSince(start), 0.49);
}

// The time-out is the longest silence, not the length of the whole reply.
// Each silence is a tenth of the time-out, the whole reply longer than it.
TEST(HttpClientFailureTest, ReadTimeOutAllowsASlowButSteadyReply) {
  std::string body = "Ok";
  for (int line = 0; line < 10; ++line)
    body += "\r\nslow";
  std::string reply = core_test::httpResponse(200, "OK", body);
  LoopbackServer slow([&](const RawRequest&) {
    Reply trickle;
    for (char c : reply)
      trickle.pieces.push_back({c == '\n' ? 250 : 0, std::string(1, c)});
    return trickle;
  });
  HttpClient client;
  client.readTimeoutMs = 2500;
  Clock::time_point start = Clock::now();
  EXPECT_EQ(client.get(slow.url("/")), body);
  EXPECT_GT(secondsSince(start), 2.5);
}

TEST(HttpClientFailureTest, NoReadTimeOutWaitsForTheServer) {
  // Silent for 2 s, then the server hangs up: the client must still be
  // waiting then, and fail only because the connection went away.
  LoopbackServer late([](const RawRequest&) { return Reply{{{2000, ""}}}; });
  HttpClient client;
  Clock::time_point start = Clock::now();
  EXPECT_THROW(client.get(late.url("/")), HttpError);
  EXPECT_GE(secondsSince(start), 1.9);
}

// The work events of a body: its announced length, the count while it
// comes, and the end, also of a failed request.
TEST(HttpClientWorkTest, WorkEventsFollowTheBody) {
  const std::string body(200000, 'x');
  LoopbackServer server([&](const RawRequest& request) {
    if (request.target == "/missing")
      return answer(404, "Not Found", "no");
    Reply reply = answer(200, "OK", "");
    reply.pieces[0].bytes.replace(reply.pieces[0].bytes.find("Length: 0"), 9,
                                  "Length: " + std::to_string(body.size()));
    reply.pieces.push_back({50, body.substr(0, 1000)});
    reply.pieces.push_back({50, body.substr(1000)});
    return reply;
  });
  HttpClient client;
  std::vector<std::string> events;
  std::int64_t last = -1;
  client.onWorkBegin = [&](std::int64_t length) {
    events.push_back("begin " + std::to_string(length));
  };
  client.onWork = [&](std::int64_t count) { last = count; };
  client.onWorkEnd = [&] { events.push_back("end " + std::to_string(last)); };
  EXPECT_EQ(client.get(server.url("/program")), body);
  EXPECT_EQ(events, (std::vector<std::string>{"begin 200000", "end 200000"}));
  events.clear();
  EXPECT_THROW(client.get(server.url("/missing")), HttpError);
  EXPECT_EQ(events, (std::vector<std::string>{"begin 2", "end 2"}));
}

// A disconnect from a work event ends the request, however silent the
// server; raised by a handler, an error leaves through the call.
TEST(HttpClientWorkTest, AWorkEventCanEndTheRequest) {
  LoopbackServer stalled([](const RawRequest&) {
    return Reply{{{0, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart"}}, true};
  });
  // A time-out far beyond the test's run: the disconnect, not the time-out,
  // is what ends the request, as its error says.
  HttpClient client;
  client.readTimeoutMs = 60000;
  bool ended = false;
  client.onWork = [&](std::int64_t count) {
    if (count > 0)
      client.disconnect();
  };
  client.onWorkEnd = [&] { ended = true; };
  try {
    client.get(stalled.url("/"));
    ADD_FAILURE() << "no error raised";
  } catch (const HttpError& error) {
    EXPECT_STREQ(error.what(), "Disconnected.");
  }
  EXPECT_TRUE(ended);
  client.onWork = [](std::int64_t) { throw std::logic_error("from the handler"); };
  EXPECT_THROW(client.get(stalled.url("/")), std::logic_error);
  // Idle, a disconnect changes nothing for the next request.
  client.onWork = nullptr;
  client.disconnect();
  LoopbackServer ok([](const RawRequest&) { return answer(200, "OK", "Ok"); });
  EXPECT_EQ(client.get(ok.url("/")), "Ok");
}

} // namespace
