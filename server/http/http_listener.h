#pragma once

#include "server/http/http_limits.h"
#include "server/http/http_message.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>

namespace vornsrv {

// One request and its reply on their way through the server.
struct Exchange {
  HttpRequest request;
  HttpResponse response;
  // The connection closes after this reply (a body left unread, a refused
  // login pair); every 4xx reply closes it too.
  bool closeAfter = false;
  // What the handler learned from the head, kept for the body.
  std::any state;
  // What the request holds of something bounded (its account's body slot),
  // given back when the exchange ends, however it ends.
  std::shared_ptr<const void> held;
};

enum class HeadVerdict {
  Answered,  // the response is set; the body, if any, is not read
  ReadBody,  // read the body (up to the large limit), then onBody
  ForWorker, // from answerAtOnce: nothing was done, onHead decides
};

// The endpoints' side. onHead and onBody are called on a worker thread,
// never on one that reads or writes sockets, so each may take its time.
class RequestHandler {
public:
  virtual ~RequestHandler() = default;
  // First, on the I/O thread that read the head: a head whose answer waits
  // on nothing (no lock a writer holds, no disk write, no password to
  // verify, no large text) is answered here, sparing the two thread
  // switches of a trip to a worker, nearly a third of what a small file's
  // answer costs. Anything else is ForWorker, the exchange as it came.
  virtual HeadVerdict answerAtOnce(Exchange&) { return HeadVerdict::ForWorker; }
  virtual HeadVerdict onHead(Exchange& exchange) = 0;
  virtual void onBody(Exchange& exchange) = 0;
};

struct ListenerSettings {
  bool log = false; // method and path of each request to stderr
  // Open connections past this are closed as soon as they are accepted.
  size_t maxConnections = limits::kMaxConnections;
};

// Accepts connections and carries requests between the sockets and the
// handler: heads and bodies are read and replies written asynchronously on
// a few I/O threads, under the limits of http_limits.h, and the handler runs
// on a pool of workers, but for the answers it gives at once.
class HttpListener {
public:
  HttpListener(RequestHandler& handler, ListenerSettings settings);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds and listens; returns the port, or -1 on failure.
  int bind(const std::string& address, int port);
  // Serves until stop(); returns at once when stop() came first. False when
  // serving failed.
  bool run();
  // Safe from any thread, at any time, before run() too.
  void stop();

private:
  struct State;
  std::unique_ptr<State> mState;
};

} // namespace vornsrv
