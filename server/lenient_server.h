#pragma once

#include <httplib.h>

namespace vornsrv {

// The HTTP server with one leniency the clients need: a request target whose
// query holds a further "?" (a QR target such as
// "chart?cht=qr&chs=160x160&chl=http://host/html/brenvo/inicio.php?Pfx=abc",
// which browsers send as it is) is accepted; the library would refuse it with
// 400. Every "?" after the first in a request line is read as "%3F", which
// the query decoding turns back into "?".
class LenientServer : public httplib::Server {
public:
  // The library listens with a backlog of 5, so a burst of new connections
  // (eight clients starting at once) waits a second for SYN retries. Call
  // after binding.
  void widenBacklog();

private:
  // Replaces the library's connection loop (keep-alive included) so the
  // socket is read through the rewriting stream.
  bool process_and_close_socket(socket_t sock) override;
};

} // namespace vornsrv
