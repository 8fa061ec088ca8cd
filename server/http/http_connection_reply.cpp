// The writing half of a connection: a reply's head and text, then its
// file, each sent without waiting as far as the socket takes it: first by
// the worker that made the reply, then by the strand whenever the socket
// has room again; then the next request or the close.
#include "server/http/http_connection.h"

#include "server/http/http_limits.h"

#include <boost/asio/post.hpp>
#include <cerrno>
#include <iostream>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vornsrv {

using namespace limits;

namespace {

constexpr size_t kDrainPiece = 16 * 1024;
constexpr size_t kUsualHead = 4096;
// How often a reply that waits for room looks at what its client took.
constexpr std::chrono::seconds kProgressCheck{1};

bool isClientError(int status) {
  return status >= 400 && status < 500;
}

bool wouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

// An answer the strand made itself.
void Connection::reply() {
  prepareReply();
  continueSending();
}

// The reply is made and, as far as the socket takes it, sent where the
// handler ran, so the client has its answer without a trip back to the
// I/O threads first. Only the descriptor is used: the stream, its timers
// and its reactor state stay the strand's.
void Connection::replyFromWorker() {
  prepareReply();
  mEager = sendWhatFits(true);
  backOnStrand(&Connection::afterEagerSend);
}

void Connection::afterEagerSend() {
  proceed(mEager);
}

void Connection::continueSending() {
  proceed(sendWhatFits(false));
}

void Connection::proceed(Sent sent) {
  switch (sent) {
  case Sent::Done:
    return finish();
  case Sent::More:
    return waitWritable();
  case Sent::NeedChunk:
    return readChunk();
  case Sent::Failed:
    return close();
  }
}

// Every reply that closes its connection says so.
bool Connection::keepsAlive() const {
  const bool headRead = mParser && mParser->is_header_done();
  return headRead && mParser->is_done() && mParser->keep_alive() && !mExchange.closeAfter &&
         !isClientError(mExchange.response.status) && !mContext.stopped &&
         mRequests < kMaxRequestsPerConnection;
}

// The one place a reply starts, on whichever thread sends its first part:
// its request is counted, its head made and its deadline set from now.
// Touches only the connection's own reply state, never the stream.
void Connection::prepareReply() {
  const HttpResponse& response = mExchange.response;
  ++mRequests;
  mKeepAlive = keepsAlive();
  mReply = {};
  mReply.version(mParser && mParser->is_header_done() ? mParser->get().version() : 11);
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
  mFileBody = !mHeadOnly && response.file;
  mHeadAlone = mHeadOnly || mFileBody;
  mRead = mSent = 0;
  mBySendfile = true;
  mChunkSize = mChunkSent = 0;
  auto& body = mReply.body();
  if (!mHeadAlone) {
    body.data = const_cast<char*>(response.body.data());
    body.size = response.body.size();
  }
  body.more = false;
  mSerializer.emplace(mReply);
  mSerializer->split(mHeadAlone);
  mDeadline = std::chrono::steady_clock::now() + transferTime(mLength + kMaxHead);
  mLastProgress = std::chrono::steady_clock::now();
  mTakenSeen = mWritten;
  mBurst = 0;
}

// The head (and text), then the file's bytes. A file takes one step a call,
// so that a fast reader of a large file shares its thread with the others.
Connection::Sent Connection::sendWhatFits(bool mayRead) {
  const Sent head = sendSerialized();
  if (head != Sent::Done)
    return head;
  if (!mFileBody || mSent == mLength)
    return Sent::Done;
  if (mBySendfile) {
    const Sent sent = sendFromFile();
    if (mBySendfile)
      return sent;
  }
  if (mChunkSent == mChunkSize) {
    if (!mayRead)
      return Sent::NeedChunk;
    if (!readChunkHere())
      return Sent::Failed;
  }
  return sendChunk();
}

// What the serializer holds, as far as the socket takes it.
Connection::Sent Connection::sendSerialized() {
  constexpr int kMostPieces = 16;
  while (!(mHeadAlone ? mSerializer->is_header_done() : mSerializer->is_done())) {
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
    if (error)
      return Sent::Failed;
    size_t offered = 0;
    for (size_t i = 0; i < message.msg_iovlen; ++i)
      offered += pieces[i].iov_len;
    // A file's head waits for the file's first bytes, so that a small file
    // goes out whole in one packet rather than two.
    const int more = mFileBody ? MSG_MORE : 0;
    const ssize_t sent = ::sendmsg(mSocket, &message, MSG_DONTWAIT | MSG_NOSIGNAL | more);
    if (sent < 0)
      return wouldBlock(errno) ? Sent::More : Sent::Failed;
    mSerializer->consume(static_cast<size_t>(sent));
    mWritten += static_cast<uint64_t>(sent);
    if (static_cast<size_t>(sent) < offered)
      return Sent::More;
  }
  return Sent::Done;
}

// The kernel sends the file's bytes as the socket takes them, from the
// file's own pages: none pass through the server's memory. A file or
// kernel that refuses leaves the reply to the chunks.
Connection::Sent Connection::sendFromFile() {
  const FileSlice& slice = *mExchange.response.file;
  auto at = static_cast<off_t>(slice.offset + mSent);
  const ssize_t sent = ::sendfile(mSocket, *slice.fd, &at, mLength - mSent);
  if (sent < 0 && mSent == 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
    mBySendfile = false;
    return Sent::More;
  }
  if (sent < 0)
    return wouldBlock(errno) ? Sent::More : Sent::Failed;
  if (sent == 0) // the file shrank: the promised length cannot be kept
    return Sent::Failed;
  mSent += static_cast<uint64_t>(sent);
  mWritten += static_cast<uint64_t>(sent);
  return mSent == mLength ? Sent::Done : Sent::More;
}

Connection::Sent Connection::sendChunk() {
  const ssize_t sent = ::send(mSocket, mChunk.get() + mChunkSent, mChunkSize - mChunkSent,
                              MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent < 0)
    return wouldBlock(errno) ? Sent::More : Sent::Failed;
  mChunkSent += static_cast<size_t>(sent);
  mSent += static_cast<uint64_t>(sent);
  mWritten += static_cast<uint64_t>(sent);
  if (mSent == mLength)
    return Sent::Done;
  return mChunkSent == mChunkSize ? Sent::NeedChunk : Sent::More;
}

// Only the bytes of the slice are read, a chunk at a time, on a worker.
bool Connection::readChunkHere() {
  const FileSlice& slice = *mExchange.response.file;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(kFileChunk, mLength - mRead));
  if (!mChunk)
    mChunk = std::make_unique<char[]>(kFileChunk);
  const ssize_t got =
      ::pread(*slice.fd, mChunk.get(), want, static_cast<off_t>(slice.offset + mRead));
  if (got <= 0) // the file shrank: the promised length cannot be kept
    return false;
  mRead += static_cast<uint64_t>(got);
  mChunkSize = static_cast<size_t>(got);
  mChunkSent = 0;
  return true;
}

void Connection::readChunk() {
  onWorker([](Connection& self) {
    self.backOnStrand(self.readChunkHere() ? &Connection::continueSending : &Connection::close);
  });
}

// The reactor says when the socket has room; meanwhile the reply's
// deadline and its client's progress are looked at now and then.
void Connection::waitWritable() {
  mAwaitingRoom = true;
  checkProgressSoon();
  mStream.socket().async_wait(tcp::socket::wait_write,
                              [self = shared_from_this()](beast::error_code error) {
                                self->mAwaitingRoom = false;
                                self->mProgressCheck.cancel();
                                if (error)
                                  return self->close();
                                self->continueSending();
                              });
}

void Connection::checkProgressSoon() {
  mProgressCheck.expires_at(std::min(mDeadline, std::chrono::steady_clock::now() + kProgressCheck));
  mProgressCheck.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error || !self->mAwaitingRoom)
      return;
    if (self->stalled())
      return self->close();
    self->checkProgressSoon();
  });
}

// Past the reply's deadline, or nothing taken by the client for
// kNoProgressTime (or the pause its last burst earned). What the client took is what left the
// socket's queue: a socket's buffers may hold seconds of a slow reader's bytes, so a write that
// waits long is no sign of a client that stopped.
bool Connection::stalled() {
  const auto now = std::chrono::steady_clock::now();
  if (now >= mDeadline)
    return true;
  int queued = 0;
  if (::ioctl(mSocket, SIOCOUTQ, &queued) != 0)
    return true;
  const uint64_t taken = mWritten - static_cast<uint64_t>(queued);
  if (taken != mTakenSeen) {
    if (now - mLastProgress > 2 * kProgressCheck) // a burst after a pause
      mBurst = 0;
    mBurst += taken - mTakenSeen;
    mTakenSeen = taken;
    mLastProgress = now;
  }
  const auto earned = std::chrono::seconds(mBurst / kBurstPauseRate);
  return now - mLastProgress >= std::max<std::chrono::seconds>(kNoProgressTime, earned);
}

void Connection::finish() {
  if (mContext.log)
    std::cerr << mExchange.request.method << ' ' << mExchange.request.path << ' '
              << mExchange.response.status << std::endl;
  mChunk.reset();
  mSerializer.reset();
  mExchange = Exchange();
  // What a large head or body needed is not kept for the next request.
  if (mBuffer.size() == 0 && mBuffer.capacity() > kUsualHead)
    mBuffer.shrink_to_fit();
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
  mDeadline = std::chrono::steady_clock::now() + kLingerTime;
  drain();
}

void Connection::drain() {
  mBuffer.clear();
  mStream.expires_at(mDeadline);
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
  mProgressCheck.cancel();
  beast::error_code ignored;
  mStream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  mStream.close();
}

} // namespace vornsrv
