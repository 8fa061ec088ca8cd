#include "server/lenient_server.h"

#include "server/head_scanner.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vornsrv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 5000;
constexpr int kKeepAliveTimeoutMs = 5000;
constexpr int kKeepAliveMax = 100;
constexpr int kSliceMs = 100;
constexpr int kBacklog = 128;
// Multipart boundaries and chunk sizes around a body at the limit.
constexpr size_t kFramingSlack = 64 * 1024;

// Per request, on the worker thread that reads it and runs its handlers.
thread_local bool tCloseAfterReply = false;
thread_local bool tLargeBody = false;
// Set once the head is read; its Connection header decides what the reply
// says.
thread_local httplib::Request* tRequest = nullptr;

bool waitFor(int sock, short events, int timeoutMs) {
  pollfd fd{sock, events, 0};
  int rc;
  do {
    rc = ::poll(&fd, 1, timeoutMs);
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

void addressOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                      : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (rc != 0 || address.ss_family != AF_INET)
    return;
  const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
  char text[INET_ADDRSTRLEN];
  ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
  ip = text;
  port = ntohs(in->sin_port);
}

// A socket stream that limits each request's head in time and size, and its
// body in size.
class LimitingStream : public httplib::Stream {
public:
  LimitingStream(int sock, size_t usualBody, size_t largestBody, std::function<bool()> halted)
      : mSock(sock), mUsualBody(usualBody + kFramingSlack),
        mLargestBody(largestBody + kFramingSlack), mHalted(std::move(halted)),
        mHead(LenientServer::kMaxHead) {}

  // The next bytes start a new request.
  void startRequest() {
    mHead.reset();
    mBodyBytes = 0;
    mHeadDeadline = Clock::now() + std::chrono::milliseconds(LenientServer::kHeadTimeoutMs);
  }
  bool hasBuffered() const { return !mRaw.empty(); }
  // The peer went quiet, closed, or sent past a limit.
  bool refused() const { return mRefused; }

  bool is_readable() const override { return hasBuffered() || waitReadable(); }
  bool is_writable() const override { return waitFor(mSock, POLLOUT, kWriteTimeoutMs); }

  // Hands out the head only up to its end, so what follows is counted as
  // body; past kMaxHead the connection is refused for good, so the rest of
  // an endless line is never kept.
  ssize_t read(char* ptr, size_t size) override {
    if (mRefused || (mRaw.empty() && !fill()))
      return -1;
    size_t n = std::min(size, mRaw.size());
    if (mHead.inHead())
      n = mHead.scan(std::string_view(mRaw).substr(0, n));
    else
      mBodyBytes += n;
    if (mHead.overLimit() || mBodyBytes > (tLargeBody ? mLargestBody : mUsualBody)) {
      mRefused = true;
      mRaw.clear();
      return -1;
    }
    mRaw.copy(ptr, n);
    mRaw.erase(0, n);
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable())
      return -1;
    return ::send(mSock, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    addressOf(mSock, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    addressOf(mSock, false, ip, port);
  }
  socket_t socket() const override { return mSock; }

private:
  // In the head: until its deadline, not per byte. In the body: the read
  // time-out. Either way in slices, so a stop is noticed.
  bool waitReadable() const {
    const auto end =
        mHead.inHead() ? mHeadDeadline : Clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    while (!mHalted()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0)
        return false;
      if (waitFor(mSock, POLLIN, std::min<int>(kSliceMs, static_cast<int>(left.count()))))
        return true;
    }
    return false;
  }

  bool fill() {
    // A read that fails ends the connection: the library may still answer
    // a cut-off head with 400, but nothing more is read from this peer.
    if (!waitReadable()) {
      mRefused = true;
      return false;
    }
    char buffer[16384];
    ssize_t n;
    do {
      n = ::recv(mSock, buffer, sizeof buffer, 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      mRefused = true;
      return false;
    }
    mRaw.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int mSock;
  size_t mUsualBody;
  size_t mLargestBody;
  std::function<bool()> mHalted;
  HeadScanner mHead;
  std::string mRaw; // received, not yet handed out
  size_t mBodyBytes = 0;
  Clock::time_point mHeadDeadline = Clock::now();
  bool mRefused = false;
};

// Runs after the library parsed the head and before it routes.
void limitRequest(httplib::Request& request) {
  tRequest = &request;
  request.headers.erase("Accept-Encoding");
  if (request.ranges.size() > 1)
    request.ranges.clear();
}

// A reply to a head the library could not read has no request to mark;
// the reply itself says the connection closes.
httplib::Server::HandlerResponse closeAfterError(const httplib::Request&,
                                                 httplib::Response& response) {
  if (response.status >= 400 && response.status < 500) {
    if (!tRequest)
      response.set_header("Connection", "close");
    LenientServer::closeAfterReply();
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

} // namespace

LenientServer::LenientServer() {
  set_error_handler(HandlerWithResponse(closeAfterError));
}

void LenientServer::widenBacklog() {
  if (svr_sock_ != INVALID_SOCKET)
    ::listen(svr_sock_, kBacklog);
}

void LenientServer::setBodyLimits(size_t usual, size_t largest) {
  mUsualBody = usual;
  mLargestBody = largest;
  set_payload_max_length(largest);
}

void LenientServer::halt() {
  mHalted = true;
  stop();
}

void LenientServer::closeAfterReply() {
  tCloseAfterReply = true;
  if (tRequest) {
    tRequest->headers.erase("Connection");
    tRequest->set_header("Connection", "close");
  }
}

void LenientServer::allowLargeBody() {
  tLargeBody = true;
}

bool LenientServer::process_and_close_socket(socket_t sock) {
  // Headers and body go out in separate writes; without this, Nagle's
  // algorithm and the peer's delayed ACK hold every reply for 40 ms.
  const int on = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  LimitingStream stream(sock, mUsualBody, mLargestBody, [this] { return mHalted.load(); });
  bool ok = false;
  for (int left = kKeepAliveMax; left > 0 && !mHalted; --left) {
    // Wait for the next request in short slices, so a stop is noticed.
    bool readable = stream.hasBuffered();
    for (int waited = 0; !readable && waited < kKeepAliveTimeoutMs && !mHalted; waited += kSliceMs)
      readable = waitFor(sock, POLLIN, kSliceMs);
    if (!readable)
      break;
    stream.startRequest();
    bool closed = false;
    tCloseAfterReply = false;
    tLargeBody = false;
    tRequest = nullptr;
    ok = process_request(stream, left == 1, closed, limitRequest);
    tRequest = nullptr;
    if (!ok || closed || tCloseAfterReply || stream.refused())
      break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

} // namespace vornsrv
