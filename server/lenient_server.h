#pragma once

#include <atomic>
#include <cstddef>
#include <httplib.h>

namespace vornsrv {

// The HTTP server with what the library cannot be told to do itself:
// - a request head must arrive whole within kHeadTimeoutMs and within
//   kMaxHead bytes (the library's read time-out restarts on every byte and
//   its header lines have no limit);
// - a body, chunked or not, ends the connection past the payload limit
//   (the library limits only a declared length);
// - the request's Accept-Encoding is dropped (the library would compress
//   every text reply with Brotli at its slowest setting) and a request with
//   more than one range gets the whole file (the library would build every
//   range in memory);
// - a stop closes idle kept-alive connections at once;
// - a handler may ask for the connection to close after its reply (a body
//   left unread).
class LenientServer : public httplib::Server {
public:
  static constexpr int kHeadTimeoutMs = 5000;
  static constexpr size_t kMaxHead = 64 * 1024;

  // The library listens with a backlog of 5, so a burst of new connections
  // (eight clients starting at once) waits a second for SYN retries. Call
  // after binding.
  void widenBacklog();
  void setBodyLimit(size_t bytes);
  // Stops serving: the listening socket and every idle connection close.
  void halt();
  // Called from a handler: the connection closes once this reply is sent.
  static void closeAfterReply();

private:
  // Replaces the library's connection loop (keep-alive included) so the
  // socket is read through the limiting stream.
  bool process_and_close_socket(socket_t sock) override;

  std::atomic<bool> mHalted{false};
  size_t mBodyLimit = 64u * 1024 * 1024;
};

} // namespace vornsrv
