#include "server/http/http_listener.h"

#include "server/http/http_connection.h"
#include "server/http/http_limits.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <sched.h>
#include <thread>

namespace vornsrv {

using namespace limits;

namespace {

int ioThreadCount() {
  cpu_set_t usable;
  const int cores = ::sched_getaffinity(0, sizeof usable, &usable) == 0
                        ? CPU_COUNT(&usable)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 2, kMinIoThreads, kMaxIoThreads);
}

} // namespace

struct HttpListener::State {
  State(RequestHandler& handler, ListenerSettings settings)
      : settings(settings), context{handler, workers, settings.log}, io(ioThreads),
        workers(kWorkers), acceptor(net::make_strand(io)), retry(acceptor.get_executor()) {}

  void accept();
  void onAccept(beast::error_code error, ConnectionSocket socket);
  void shutDown();

  ListenerSettings settings;
  const int ioThreads = ioThreadCount();
  ServingContext context;
  net::io_context io;
  // Joined before `io` goes: a worker may still hold the last reference to
  // a connection after run() returned, and the connection's stream and
  // timers need their context when it is destroyed.
  WorkerPool workers;
  tcp::acceptor acceptor;
  net::steady_timer retry; // after a failed accept (no file descriptors left)
};

void HttpListener::State::accept() {
  acceptor.async_accept(net::make_strand(io),
                        [this](beast::error_code error, ConnectionSocket socket) {
                          onAccept(error, std::move(socket));
                        });
}

// Past the bound a new connection is closed at once: the ones already
// open keep their room.
void HttpListener::State::onAccept(beast::error_code error, ConnectionSocket socket) {
  if (context.stopped || !acceptor.is_open())
    return;
  if (error) {
    retry.expires_after(std::chrono::milliseconds(50));
    retry.async_wait([this](beast::error_code) {
      if (!context.stopped)
        accept();
    });
    return;
  }
  beast::error_code ignored;
  socket.set_option(tcp::no_delay(true), ignored);
  std::shared_ptr<Connection> connection;
  {
    std::lock_guard lock(context.mutex);
    if (context.open.size() < settings.maxConnections) {
      connection = std::make_shared<Connection>(std::move(socket), context);
      context.open.emplace(connection.get(), connection);
    }
  }
  if (connection)
    connection->start();
  else
    socket.close(ignored);
  accept();
}

// On the acceptor's strand: no new connections, and every open one closes
// as soon as no worker holds its request.
void HttpListener::State::shutDown() {
  beast::error_code ignored;
  acceptor.close(ignored);
  retry.cancel();
  std::vector<std::shared_ptr<Connection>> open;
  {
    std::lock_guard lock(context.mutex);
    for (const auto& [key, connection] : context.open)
      if (auto held = connection.lock())
        open.push_back(std::move(held));
  }
  for (const auto& connection : open)
    connection->stopSoon();
}

HttpListener::HttpListener(RequestHandler& handler, ListenerSettings settings)
    : mState(std::make_unique<State>(handler, settings)) {}

HttpListener::~HttpListener() {
  stop();
}

int HttpListener::bind(const std::string& address, int port) {
  beast::error_code error;
  tcp::resolver resolver(mState->io);
  const auto found = resolver.resolve(address, std::to_string(port), error);
  if (error || found.empty())
    return -1;
  const tcp::endpoint endpoint = found.begin()->endpoint();
  auto& acceptor = mState->acceptor;
  acceptor.open(endpoint.protocol(), error);
  if (!error)
    acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error)
    acceptor.bind(endpoint, error);
  if (!error)
    acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error)
    return -1;
  return acceptor.local_endpoint().port();
}

bool HttpListener::run() {
  if (mState->context.stopped)
    return true;
  if (!mState->acceptor.is_open())
    return false;
  net::post(mState->acceptor.get_executor(), [state = mState.get()] {
    if (state->context.stopped)
      return state->shutDown();
    state->accept();
  });
  std::vector<std::thread> helpers;
  for (int i = 1; i < mState->ioThreads; ++i)
    helpers.emplace_back([this] { mState->io.run(); });
  mState->io.run();
  for (auto& thread : helpers)
    thread.join();
  return true;
}

// Sets the state first: a run() that has not yet started returns at once,
// and one that has finds the shut-down queued behind its first accept.
void HttpListener::stop() {
  if (mState->context.stopped.exchange(true))
    return;
  net::post(mState->acceptor.get_executor(), [state = mState.get()] { state->shutDown(); });
}

} // namespace vornsrv
