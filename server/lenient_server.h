#pragma once

#include <atomic>
#include <cstddef>
#include <httplib.h>

namespace vornsrv {

// The HTTP server with what the library cannot be told to do itself:
// - a request head must arrive whole within kHeadTimeoutMs and within
//   kMaxHead bytes (the library's read time-out restarts on every byte and
//   its header lines have no limit);
// - a body, chunked or not, ends the connection past its limit (the
//   library limits only a declared length): a few KiB, unless the handler
//   looking at the head allows a large one;
// - the request's Accept-Encoding is dropped (the library would compress
//   every text reply with Brotli at its slowest setting) and a request with
//   more than one range gets the whole file (the library would build every
//   range in memory);
// - a stop closes idle kept-alive connections at once;
// - a handler may ask for the connection to close after its reply (a body
//   left unread), and every 4xx reply closes it (the library would wait for
//   a next request after a head it could not read).
class LenientServer : public httplib::Server {
public:
  LenientServer();

  static constexpr int kHeadTimeoutMs = 5000;
  static constexpr size_t kMaxHead = 64 * 1024;

  // The library listens with a backlog of 5, so a burst of new connections
  // (eight clients starting at once) waits a second for SYN retries. Call
  // after binding.
  void widenBacklog();
  // Every body is limited to `usual` bytes, one allowed by allowLargeBody
  // to `largest`.
  void setBodyLimits(size_t usual, size_t largest);
  // Stops serving: the listening socket and every idle connection close.
  void halt();
  // Called from a handler: the connection closes once this reply is sent.
  static void closeAfterReply();
  // Called from the pre-routing handler: this request's body may be large.
  static void allowLargeBody();

private:
  // Replaces the library's connection loop (keep-alive included) so the
  // socket is read through the limiting stream.
  bool process_and_close_socket(socket_t sock) override;

  std::atomic<bool> mHalted{false};
  size_t mUsualBody = 8 * 1024;
  size_t mLargestBody = 64u * 1024 * 1024;
};

} // namespace vornsrv
