// The writing half of a connection: a reply's head, then its text or its
// file in chunks, then the next request or the close.
#include "server/http_connection.h"

#include "server/http_limits.h"

#include <boost/asio/post.hpp>
#include <cerrno>
#include <iostream>
#include <sys/socket.h>
#include <unistd.h>

namespace vornsrv {

using namespace limits;

namespace {

constexpr size_t kDrainPiece = 16 * 1024;

bool isClientError(int status) {
  return status >= 400 && status < 500;
}

} // namespace

void Connection::reply() {
  prepareReply();
  writeReply();
}

// Every reply that closes its connection says so. Touches only the
// connection's own reply state, never the stream, so a worker may run it.
void Connection::prepareReply() {
  const HttpResponse& response = mExchange.response;
  const bool headRead = mParser && mParser->is_header_done();
  mKeepAlive = headRead && mParser->is_done() && mParser->keep_alive() && !mExchange.closeAfter &&
               !isClientError(response.status) && !mContext.stopped &&
               ++mRequests < kMaxRequestsPerConnection;
  mSerializer.reset();
  mReply = {};
  if (!response.file)
    mSent = 0;
  mReply.version(headRead ? mParser->get().version() : 11);
  mReply.result(static_cast<unsigned>(response.status));
  if (!response.contentType.empty())
    mReply.set(http::field::content_type, response.contentType);
  for (const auto& [name, value] : response.headers)
    mReply.set(name, value);
  mLength = response.file ? response.file->length : response.body.size();
  mReply.content_length(mLength);
  if (!mKeepAlive)
    mReply.set(http::field::connection, "close");
  else if (mReply.version() < 11)
    mReply.set(http::field::connection, "keep-alive");
  mHeadOnly = mExchange.request.method == "HEAD" || mLength == 0;
  // The head and the text, or the file's first chunk, go out in one write.
  auto& body = mReply.body();
  if (!mHeadOnly && response.file) {
    body.data = mChunk.data();
    body.size = mSent;
  } else if (!mHeadOnly) {
    body.data = const_cast<char*>(response.body.data());
    body.size = response.body.size();
    mSent = mLength;
  }
  body.more = !mHeadOnly && mSent < mLength;
  mSerializer.emplace(mReply);
  mSerializer->split(mHeadOnly);
}

// Writes what the serializer still holds of the reply's first write.
void Connection::writeReply() {
  mStream.expires_after(transferTime(mLength + kMaxHead));
  if (mHeadOnly)
    return http::async_write_header(
        mStream, *mSerializer,
        [self = shared_from_this()](beast::error_code error, size_t) { self->onReplyHead(error); });
  http::async_write(
      mStream, *mSerializer,
      [self = shared_from_this()](beast::error_code error, size_t) { self->onReplyBody(error); });
}

// On the worker that made the reply: sends at once what the socket takes
// without waiting, so the client has its answer without a trip back to the
// I/O threads first. Only the descriptor is used: the stream, its timer and
// its reactor state stay the strand's.
void Connection::sendEagerly(int fd) {
  constexpr int kMostPieces = 16;
  for (;;) {
    if (mHeadOnly ? mSerializer->is_header_done() : mSerializer->is_done()) {
      mEager = Eager::Whole;
      return;
    }
    iovec pieces[kMostPieces];
    msghdr message{};
    message.msg_iov = pieces;
    beast::error_code error;
    mSerializer->next(error, [&](beast::error_code&, const auto& buffers) {
      for (const auto buffer : beast::buffers_range_ref(buffers)) {
        if (message.msg_iovlen == kMostPieces)
          break;
        pieces[message.msg_iovlen++] = {const_cast<void*>(buffer.data()), buffer.size()};
      }
    });
    if (error == http::error::need_buffer) { // the file's first chunk went
      mEager = Eager::Whole;
      return;
    }
    if (error) {
      mEager = Eager::Partly;
      return;
    }
    size_t offered = 0;
    for (size_t i = 0; i < message.msg_iovlen; ++i)
      offered += pieces[i].iov_len;
    const ssize_t sent = ::sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
      mEager =
          errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Eager::Partly : Eager::Failed;
      return;
    }
    mSerializer->consume(static_cast<size_t>(sent));
    // A full socket: the rest waits for the client on the I/O threads, so
    // that no client holds a worker however fast it reads.
    if (static_cast<size_t>(sent) < offered) {
      mEager = Eager::Partly;
      return;
    }
  }
}

// Back on the strand after sendEagerly: what the socket did not take is
// written as any reply is.
void Connection::afterEagerSend() {
  switch (mEager) {
  case Eager::Failed:
    return close();
  case Eager::Whole:
    return mHeadOnly ? onReplyHead({}) : onReplyBody({});
  case Eager::Partly:
    return writeReply();
  }
}

void Connection::onReplyHead(beast::error_code error) {
  if (error)
    return close();
  finish();
}

void Connection::onReplyBody(beast::error_code error) {
  if (error == http::error::need_buffer)
    error = {};
  if (error)
    return close();
  if (mSent < mLength)
    return readChunk();
  finish();
}

// On the worker that made the reply: the file's first chunk, so that a
// small file takes no second trip to a worker.
void Connection::readFirstChunk() {
  HttpResponse& response = mExchange.response;
  if (!response.file || mExchange.request.method == "HEAD" || response.file->length == 0)
    return;
  const FileSlice& slice = *response.file;
  mChunk.resize(static_cast<size_t>(std::min<uint64_t>(kFileChunk, slice.length)));
  const ssize_t got =
      ::pread(*slice.fd, mChunk.data(), mChunk.size(), static_cast<off_t>(slice.offset));
  if (got > 0) {
    mSent = static_cast<uint64_t>(got);
    return;
  }
  mChunk.release();
  response.headers.clear();
  response.setContent("Internal Server Error", "text/plain");
  response.status = 500;
}

// Only the bytes of the slice are read, a chunk at a time, on a worker.
void Connection::readChunk() {
  const FileSlice& slice = *mExchange.response.file;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(mChunk.size(), mLength - mSent));
  const auto at = static_cast<off_t>(slice.offset + mSent);
  onWorker([fd = slice.fd, want, at](Connection& self) {
    const ssize_t got = ::pread(*fd, self.mChunk.data(), want, at);
    if (got <= 0) // the file shrank: the promised length cannot be kept
      return self.backOnStrand(&Connection::close);
    net::post(self.mStream.get_executor(), [self = self.shared_from_this(), got] {
      self->mWorking = false;
      if (self->mContext.stopped)
        return self->close();
      self->writeChunk(static_cast<size_t>(got));
    });
  });
}

void Connection::writeChunk(size_t bytes) {
  mSent += bytes;
  auto& body = mReply.body();
  body.data = mChunk.data();
  body.size = bytes;
  body.more = mSent < mLength;
  http::async_write(
      mStream, *mSerializer,
      [self = shared_from_this()](beast::error_code error, size_t) { self->onReplyBody(error); });
}

void Connection::finish() {
  if (mContext.log)
    std::cerr << mExchange.request.method << ' ' << mExchange.request.path << ' '
              << mExchange.response.status << std::endl;
  mChunk.release();
  mSerializer.reset();
  mExchange = Exchange();
  if (mKeepAlive)
    return waitForRequest();
  linger();
}

// Stops sending, then reads and drops what the peer still sends for a
// moment, so a reply to a request whose body was not read is not cut off
// by a reset before the peer reads it.
void Connection::linger() {
  beast::error_code ignored;
  mStream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  mStream.expires_after(kLingerTime);
  drain();
}

void Connection::drain() {
  mBuffer.clear();
  mStream.async_read_some(mBuffer.prepare(kDrainPiece),
                          [self = shared_from_this()](beast::error_code error, size_t bytes) {
                            self->mDrained += bytes;
                            if (error || self->mDrained > kLingerBytes || self->mContext.stopped)
                              return self->close();
                            self->drain();
                          });
}

void Connection::close() {
  if (mClosed)
    return;
  mClosed = true;
  beast::error_code ignored;
  mStream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  mStream.close();
}

} // namespace vornsrv
