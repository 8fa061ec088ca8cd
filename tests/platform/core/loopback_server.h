#pragma once

// A small HTTP server on a free loopback port for the client's tests. It
// speaks just enough HTTP/1.1 to answer one request per connection, and it
// can also stay silent or trickle its reply, which a full server library
// does not let a test do on purpose.

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace core_test {

struct RawRequest {
  std::string method;
  std::string target;
  std::string headers; // the header lines, each ending CR LF
  std::string body;

  // The value of a header, name compared without case; empty when missing.
  std::string header(const std::string& name) const {
    std::string value;
    findHeader(name, value);
    return value;
  }
  bool hasHeader(const std::string& name) const {
    std::string ignored;
    return findHeader(name, ignored);
  }

private:
  // Walks the header lines one at a time. A line matches only when its first colon sits exactly at
  // name.size() and the text before it equals the name ignoring case, so "Content-Length" does not
  // match "Content-Length-X". The value is everything after the colon with leading spaces dropped
  // ("Host:  a b" gives "a b"). Trailing blanks are kept, and the first of duplicate headers wins.
  bool findHeader(const std::string& name, std::string& value) const {
    std::size_t start = 0;
    while (start < headers.size()) {
      std::size_t end = headers.find("\r\n", start);
      std::string line = headers.substr(start, end - start);
      std::size_t colon = line.find(':');
      if (colon == name.size() && strncasecmp(line.c_str(), name.c_str(), colon) == 0) {
        std::size_t first = line.find_first_not_of(' ', colon + 1);
        value = first == std::string::npos ? "" : line.substr(first);
        return true;
      }
      // With no CR LF left, the last line ran to the end of the text, so the loop ends.
      start = end == std::string::npos ? headers.size() : end + 2;
    }
    return false;
  }
};

// What the server does on a connection: each piece is sent after its delay;
// with holdOpen the connection then stays open, unanswered, until the server
// stops.
struct Reply {
  struct Piece {
    int delayMs;
    std::string bytes;
  };
  std::vector<Piece> pieces;
  bool holdOpen = false;
};

inline std::string httpResponse(int status, const std::string& reason, const std::string& body,
                                const std::string& extraHeaders = "") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

inline Reply answer(int status, const std::string& reason, const std::string& body,
                    const std::string& extraHeaders = "") {
  // One piece with no delay and holdOpen false: the whole response goes out at once, then the
  // connection closes.
  return Reply{{{0, httpResponse(status, reason, body, extraHeaders)}}};
}

inline Reply silence() {
  // No pieces and holdOpen set: nothing is sent, and the socket stays open until the server stops,
  // so a client's own timeout can be tested.
  return Reply{{}, true};
}

class LoopbackServer {
public:
  using Handler = std::function<Reply(const RawRequest&)>;

  explicit LoopbackServer(Handler handler, bool readRequests = true)
      : mHandler(std::move(handler)), mReadRequests(readRequests) {
    // The zeroed address has port 0, so bind picks a free port; getsockname then writes the chosen
    // one back into address.
    mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(mListen, 16) != 0 ||
        getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(mStopPipe, O_CLOEXEC) != 0)
      throw std::runtime_error("cannot start the loopback server");
    mPort = ntohs(address.sin_port);
    // The thread starts last, once mPort and the stop pipe exist, because run() uses both.
    mThread = std::thread([this] { run(); });
  }

  ~LoopbackServer() {
    (void)!write(mStopPipe[1], "x", 1);
    mThread.join();
    for (int fd : mHeld)
      close(fd);
    close(mListen);
    close(mStopPipe[0]);
    close(mStopPipe[1]);
  }

  int port() const { return mPort; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
  }
  std::vector<RawRequest> requests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
  }

private:
  // Waits for the fd to be readable; false when the server is stopping.
  bool waitReadable(int fd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {mStopPipe[0], POLLIN, 0}};
    int ready = poll(fds, 2, timeoutMs);
    // Timeout (ready 0), a poll error or a stop signal all give false. POLLHUP counts as readable
    // so that the following read returns 0 and the caller sees the peer's close.
    return ready > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP));
  }
  bool stopping() {
    pollfd stop = {mStopPipe[0], POLLIN, 0};
    // A zero timeout only checks, without waiting.
    return poll(&stop, 1, 0) > 0;
  }
  bool pause(int delayMs) {
    pollfd stop = {mStopPipe[0], POLLIN, 0};
    // True when the whole delay passed with no stop. A 0 ms delay returns true at once unless the
    // stop is already signalled.
    return poll(&stop, 1, delayMs) == 0;
  }

  void run() {
    // A -1 timeout waits without limit for a connection or the stop. Connections are served in
    // turn on this thread, so a slow or held reply delays the next accept.
    while (waitReadable(mListen, -1)) {
      int connection = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0)
        continue;
      serve(connection);
    }
  }

  // Reads until the blank line, then splits the request line at its first and last space: "GET
  // /a?b HTTP/1.1" gives method "GET" and target "/a?b". The header text keeps the CR LF that ends
  // the last header, and it is empty when there are no headers.
  bool readRequest(int fd, RawRequest& request) {
    std::string data;
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
      if (!readSome(fd, data))
        return false;
    std::size_t lineEnd = data.find("\r\n");
    std::string requestLine = data.substr(0, lineEnd);
    std::size_t space = requestLine.find(' ');
    request.method = requestLine.substr(0, space);
    request.target = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
    request.headers = data.substr(lineEnd + 2, headerEnd - lineEnd);
    std::string length = request.header("Content-Length");
    // Without Content-Length no body is awaited. With it, reading continues until at least that
    // many body bytes have arrived.
    std::size_t wanted = length.empty() ? 0 : std::stoul(length);
    // Bytes already read past the blank line are the start of the body.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < wanted)
      if (!readSome(fd, request.body))
        return false;
    return true;
  }

  bool readSome(int fd, std::string& data) {
    // Each wait is capped at 5 s, so a client that stalls that long loses its connection without a
    // reply.
    if (!waitReadable(fd, 5000))
      return false;
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0)
      return false;
    data.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  void serve(int fd) {
    RawRequest request;
    // With mReadRequests false nothing is read, and an empty RawRequest is recorded and handed to
    // the handler, so a reply can go out before the client sends anything.
    if (mReadRequests && !readRequest(fd, request)) {
      close(fd);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mRequests.push_back(request);
    }
    Reply reply = mHandler(request);
    for (const Reply::Piece& piece : reply.pieces) {
      // A stop during a delay ends sending, and the remaining pieces are dropped.
      if (!pause(piece.delayMs))
        break;
      (void)!send(fd, piece.bytes.data(), piece.bytes.size(), MSG_NOSIGNAL);
    }
    // Held descriptors are closed by the destructor after the join. Once stopping, the connection
    // is closed here instead.
    if (reply.holdOpen && !stopping())
      mHeld.push_back(fd);
    else
      close(fd);
  }

  Handler mHandler;
  bool mReadRequests;
  int mListen = -1;
  int mStopPipe[2] = {-1, -1};
  int mPort = 0;
  // Touched only by the server thread until the destructor has joined it.
  std::vector<int> mHeld;
  // Guards mRequests only; mutable so requests() can lock it while const.
  mutable std::mutex mMutex;
  std::vector<RawRequest> mRequests;
  std::thread mThread;
};

} // namespace core_test
