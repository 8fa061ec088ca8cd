#pragma once

#include "server/http/http_listener.h"
#include "server/http/worker_pool.h"

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace vornsrv {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

class Connection;

// A connection's strand by its own type: held as an any_io_executor it
// would not fit that type's small buffer, and every read, write, timer
// and work guard would allocate a copy of it.
using ConnectionStrand = net::strand<net::io_context::executor_type>;
using ConnectionSocket = tcp::socket::rebind_executor<ConnectionStrand>::other;

// What the connections of one listener share.
struct ServingContext {
  ServingContext(RequestHandler& handler, WorkerPool& workers, bool log)
      : handler(handler), workers(workers), log(log) {}

  RequestHandler& handler;
  WorkerPool& workers;
  bool log = false;
  // A state, not an event: whoever starts after a stop sees it.
  std::atomic<bool> stopped{false};
  std::mutex mutex; // guards `open`
  std::unordered_map<Connection*, std::weak_ptr<Connection>> open;
};

// A request body kept as it arrives: unlike Beast's string body, nothing
// is reserved for a length that was only declared.
struct GrowingBody {
  using value_type = std::string;

  class reader {
  public:
    template <bool isRequest, class Fields>
    reader(http::header<isRequest, Fields>&, value_type& body) : mBody(body) {}
    void init(const boost::optional<std::uint64_t>&, beast::error_code& ec) { ec = {}; }
    template <class Buffers> std::size_t put(const Buffers& buffers, beast::error_code& ec) {
      std::size_t taken = 0;
      for (const auto buffer : beast::buffers_range_ref(buffers)) {
        mBody.append(static_cast<const char*>(buffer.data()), buffer.size());
        taken += buffer.size();
      }
      ec = {};
      return taken;
    }
    void finish(beast::error_code& ec) { ec = {}; }

  private:
    value_type& mBody;
  };
};

// One client connection, from accept to close. Everything here runs on the
// connection's strand, the handler's answers at once too, but the jobs it
// hands to the workers: the handler's other work with the first send of its
// reply, and the reads of a file that the kernel cannot send itself.
class Connection : public std::enable_shared_from_this<Connection> {
public:
  Connection(ConnectionSocket socket, ServingContext& context);
  ~Connection();
  void start();
  // From any thread: closes at once, or when the worker holding the
  // request returns.
  void stopSoon();

private:
  using Step = void (Connection::*)();

  void waitForRequest();
  void readHead(std::chrono::seconds deadline);
  void onHead(beast::error_code error);
  bool takeHead();
  void runHead();
  bool answeredAtOnce();
  void readBody();
  void startBody();
  void readBodyPiece();
  void onBodyPiece(beast::error_code error);
  void runBody();
  void answerError(int status);
  void expireWithProgress();

  // How far a call to sendWhatFits took the reply.
  enum class Sent {
    Done,      // all of it is in the socket
    More,      // the socket is full, or has room for the next part
    NeedChunk, // the file's next chunk is to be read first
    Failed,    // the peer is gone, or the file shrank
  };
  void reply();
  void replyFromWorker();
  void prepareReply();
  bool keepsAlive() const;
  void afterEagerSend();
  void continueSending();
  void proceed(Sent sent);
  Sent sendWhatFits(bool mayRead);
  Sent sendSerialized();
  Sent sendFromFile();
  Sent sendChunk();
  bool readChunkHere();
  void readChunk();
  void waitWritable();
  void checkProgressSoon();
  bool stalled();
  void finish();
  void linger();
  void drain();
  void close();

  template <class Job> void onWorker(Job job);
  void backOnStrand(Step next);

  beast::basic_stream<tcp, ConnectionStrand> mStream;
  ServingContext& mContext;
  // Grows only as far as the heads and body pieces read into it need.
  beast::flat_buffer mBuffer;
  std::optional<http::request_parser<GrowingBody>> mParser;
  Exchange mExchange;
  const int mSocket; // the descriptor, for the writes of either thread
  std::string mPeer; // the client's address; empty when unknown
  http::response<http::buffer_body> mReply;
  std::optional<http::response_serializer<http::buffer_body>> mSerializer;
  bool mHeadAlone = false; // the serializer sends the head alone
  bool mFileBody = false;  // the reply's body comes from its file
  // Where sendfile cannot serve: the file's bytes a chunk at a time.
  bool mBySendfile = true;
  std::unique_ptr<char[]> mChunk;
  size_t mChunkSize = 0; // of the file's bytes the chunk holds
  size_t mChunkSent = 0;
  uint64_t mRead = 0; // of the file's bytes to send
  uint64_t mSent = 0;
  uint64_t mLength = 0;
  std::chrono::steady_clock::time_point mBodyStart;
  // The whole deadline of the body or reply under way, set when it starts.
  std::chrono::steady_clock::time_point mDeadline;
  // While a reply waits for room: when the client last took some of it.
  net::steady_timer mProgressCheck;
  std::chrono::steady_clock::time_point mLastProgress;
  uint64_t mWritten = 0;   // bytes put into the socket, ever
  uint64_t mTakenSeen = 0; // of those, the client had taken at the last check
  uint64_t mBurst = 0;     // taken since the client last paused
  bool mAwaitingRoom = false;
  Sent mEager = Sent::More;
  size_t mDrained = 0;
  int mRequests = 0;
  bool mKeepAlive = false;
  bool mHeadOnly = false; // the reply's body is not sent
  bool mWorking = false;  // a worker holds mExchange
  bool mClosed = false;
};

// The job runs on a worker and ends by handing the connection back to its
// strand; until then the listener's run() does not return.
template <class Job> void Connection::onWorker(Job job) {
  mWorking = true;
  mContext.workers.post(
      [self = shared_from_this(), job = std::move(job),
       guard = net::make_work_guard(mStream.get_executor())]() mutable { job(*self); });
}

} // namespace vornsrv
