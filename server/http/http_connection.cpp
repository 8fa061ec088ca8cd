#include "server/http/http_connection.h"

#include "server/http/http_limits.h"
#include "server/http/query.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <iostream>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace vornsrv {

namespace {

using namespace limits;

constexpr size_t kReadPiece = 16 * 1024;
constexpr size_t kUnsentAhead = 256 * 1024;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Whether the peer reset its end or the socket failed: a request it no
// longer waits for is not worked on. A peer that only shut its sending side
// still waits for the reply.
bool peerGone(int fd) {
  pollfd poller{fd, POLLIN, 0};
  return ::poll(&poller, 1, 0) > 0 && (poller.revents & (POLLHUP | POLLERR)) != 0;
}

bool isParseError(beast::error_code error) {
  return error.category() == beast::error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

std::string text(beast::string_view view) {
  return std::string(view.data(), view.size());
}

const char* reasonFor(int status) {
  switch (status) {
  case 400:
    return "Bad Request";
  case 413:
    return "Payload Too Large";
  case 414:
    return "URI Too Long";
  case 431:
    return "Request Header Fields Too Large";
  default:
    return "Internal Server Error";
  }
}

// What a request gets when its handler threw.
void answerThrown(HttpResponse& response) {
  response.setContent(reasonFor(500), "text/plain");
  response.status = 500;
}

} // namespace

Connection::Connection(ConnectionSocket socket, ServingContext& context)
    : mStream(std::move(socket)), mContext(context), mBuffer(kMaxHead + kReadPiece),
      mSocket(mStream.socket().native_handle()), mProgressCheck(mStream.get_executor()) {
  // A file's bytes go out with sendfile, which has no flag of its own for
  // this.
  beast::error_code ignored;
  mStream.socket().non_blocking(true, ignored);
  // The socket counts as writable only while little of what was written
  // waits to be sent: sendfile would otherwise queue megabytes of a file
  // for each slow reader, far ahead of what its window lets through.
  const int lowWater = static_cast<int>(kUnsentAhead);
  ::setsockopt(mSocket, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &lowWater, sizeof lowWater);
  // Asked once: a connection's peer stays, and asking costs a system call.
  beast::error_code unknown;
  const auto remote = mStream.socket().remote_endpoint(unknown);
  if (!unknown)
    mPeer = remote.address().to_string();
}

Connection::~Connection() {
  std::lock_guard lock(mContext.mutex);
  mContext.open.erase(this);
}

void Connection::start() {
  net::post(mStream.get_executor(), [self = shared_from_this()] { self->readHead(kHeadTime); });
}

void Connection::stopSoon() {
  net::post(mStream.get_executor(), [self = shared_from_this()] {
    if (!self->mWorking)
      self->close();
  });
}

void Connection::backOnStrand(Step next) {
  net::post(mStream.get_executor(), [self = shared_from_this(), next] {
    self->mWorking = false;
    if (self->mContext.stopped)
      return self->close();
    (self.get()->*next)();
  });
}

// A kept-alive connection's next head must come whole within kIdleTime of
// the last reply; a new connection's within kHeadTime.
void Connection::waitForRequest() {
  readHead(kIdleTime);
}

void Connection::readHead(std::chrono::seconds deadline) {
  if (mContext.stopped)
    return close();
  mParser.emplace();
  mParser->header_limit(static_cast<std::uint32_t>(kMaxHead));
  // The body's limits are the handler's to decide once it saw the head.
  // (No limit is said with the largest one: Beast 1.74 compares a length
  // with an empty limit as over it.)
  mParser->body_limit(std::numeric_limits<std::uint64_t>::max());
  mStream.expires_after(deadline);
  http::async_read_header(
      mStream, mBuffer, *mParser,
      [self = shared_from_this()](beast::error_code error, size_t) { self->onHead(error); });
}

// A slow, cut-off or vanished head just closes; one that cannot be read is
// answered (and closes).
void Connection::onHead(beast::error_code error) {
  if (error == http::error::header_limit || error == http::error::buffer_overflow)
    return answerError(431);
  if (isParseError(error))
    return answerError(400);
  if (error)
    return close();
  if (takeHead())
    runHead();
}

bool Connection::takeHead() {
  const auto& message = mParser->get();
  if (message.target().size() > kMaxTarget) {
    answerError(414);
    return false;
  }
  mExchange = Exchange();
  mSent = 0;
  HttpRequest& request = mExchange.request;
  request.method = text(message.method_string());
  request.target = text(message.target());
  request.path = percentDecode(request.target.substr(0, request.target.find('?')));
  request.peer = mPeer;
  for (const auto& field : message)
    request.headers.emplace_back(text(field.name_string()), text(field.value()));
  return true;
}

void Connection::runHead() {
  if (answeredAtOnce())
    return reply();
  const int fd = mStream.socket().native_handle();
  onWorker([fd](Connection& self) {
    if (peerGone(fd))
      return self.backOnStrand(&Connection::close);
    HeadVerdict verdict = HeadVerdict::Answered;
    try {
      verdict = self.mContext.handler.onHead(self.mExchange);
    } catch (const std::exception&) {
      answerThrown(self.mExchange.response);
    }
    if (verdict == HeadVerdict::ReadBody)
      return self.backOnStrand(&Connection::readBody);
    self.replyFromWorker();
  });
}

bool Connection::answeredAtOnce() {
  try {
    return mContext.handler.answerAtOnce(mExchange) == HeadVerdict::Answered;
  } catch (const std::exception&) {
    answerThrown(mExchange.response);
    return true;
  }
}

// The client was told to wait for the answer to its head; only now may it
// send the body.
void Connection::readBody() {
  const auto expect = mParser->get()[http::field::expect];
  if (!beast::iequals(expect, "100-continue"))
    return startBody();
  mStream.expires_after(kTransferGrace);
  net::async_write(mStream, net::buffer(kContinue.data(), kContinue.size()),
                   [self = shared_from_this()](beast::error_code error, size_t) {
                     if (error)
                       return self->close();
                     self->startBody();
                   });
}

// A declared length gets one deadline for the whole body; a chunked body's
// deadline grows with what arrived.
void Connection::startBody() {
  if (mParser->is_done()) { // the parser found no body: what follows is unread
    mExchange.closeAfter = true;
    return onBodyPiece({});
  }
  mParser->body_limit(kMaxBody);
  mBodyStart = std::chrono::steady_clock::now();
  if (const auto length = mParser->content_length())
    mDeadline = mBodyStart + transferTime(*length);
  readBodyPiece();
}

void Connection::readBodyPiece() {
  if (!mParser->content_length())
    mDeadline = mBodyStart + transferTime(mParser->get().body().size() + kReadPiece);
  expireWithProgress();
  http::async_read_some(
      mStream, mBuffer, *mParser,
      [self = shared_from_this()](beast::error_code error, size_t) { self->onBodyPiece(error); });
}

void Connection::onBodyPiece(beast::error_code error) {
  if (error == http::error::body_limit)
    return answerError(413);
  if (error)
    return close();
  if (!mParser->is_done())
    return readBodyPiece();
  mExchange.request.body = std::move(mParser->get().body());
  runBody();
}

void Connection::runBody() {
  const int fd = mStream.socket().native_handle();
  onWorker([fd](Connection& self) {
    if (peerGone(fd))
      return self.backOnStrand(&Connection::close);
    try {
      self.mContext.handler.onBody(self.mExchange);
    } catch (const std::exception&) {
      answerThrown(self.mExchange.response);
    }
    self.replyFromWorker();
  });
}

// The transfer under way ends by its deadline, and earlier when this read
// or write makes no progress for kNoProgressTime.
void Connection::expireWithProgress() {
  mStream.expires_at(std::min(mDeadline, std::chrono::steady_clock::now() + kNoProgressTime));
}

// An answer from the connection itself, to a head it could not take.
void Connection::answerError(int status) {
  mExchange = Exchange();
  mExchange.response.setContent(reasonFor(status), "text/plain");
  mExchange.response.status = status;
  mExchange.closeAfter = true;
  reply();
}

} // namespace vornsrv
