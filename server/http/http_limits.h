#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace vornsrv::limits {

using std::chrono::seconds;

// A request head (request line and headers) must arrive whole within this
// time and size, however slowly its bytes come; a larger head is a 431.
inline constexpr seconds kHeadTime{5};
inline constexpr size_t kMaxHead = 64 * 1024;
// Past this a request line is refused with 414, as browsers and proxies
// expect of an address too long to serve.
inline constexpr size_t kMaxTarget = 8192;

// A body must come at least this fast on average, after a grace time for
// its start: its deadline is the grace plus its size at this rate, so a
// body trickled a byte at a time is cut off.
inline constexpr uint64_t kMinBytesPerSecond = 4 * 1024;
inline constexpr seconds kTransferGrace{5};
// Big enough for any picture, sound or program the client uploads; read
// only for a script that takes a body, after its login pair matched.
inline constexpr uint64_t kMaxBody = 64u * 1024 * 1024;

// A reply is written under the same kind of deadline, from when it starts:
// the grace plus its size (and a head's) at kMinBytesPerSecond.
// Within either deadline, a body or reply that makes no progress for this
// long is closed: a client that stopped reading or sending holds its
// connection for this long, not for the rest of a large transfer's time.
inline constexpr seconds kNoProgressTime{10};
// A client that takes a reply in bursts (curl's rate limit reads up to
// 10 MB at once, then waits until its average is down again) may then pause
// for as long as its last burst would take at this rate, if that is longer.
inline constexpr uint64_t kBurstPauseRate = 256 * 1024;
// A kept-alive connection waits this long for its next request.
inline constexpr seconds kIdleTime{5};
inline constexpr int kMaxRequestsPerConnection = 100;

// Open connections past this are closed as soon as they are accepted.
inline constexpr size_t kMaxConnections = 8192;
// Threads that read and write sockets, each connection on one of them at a
// time, and workers that run the endpoints that may wait (database changes,
// password checks, long texts, file reads). A worker sends its reply itself
// as far as the socket takes it; the I/O threads read heads and give the
// answers that wait on nothing. They are half the cores the server may run
// on, within these bounds: the other half is left to the workers and the
// password work, and more I/O threads would mostly wake one another for
// every hand-back from a worker.
inline constexpr int kMinIoThreads = 2;
inline constexpr int kMaxIoThreads = 8;
inline constexpr int kWorkers = 32;
// A file's bytes go from the file to the socket in the kernel (sendfile);
// where it cannot, they are read in chunks of this size, each when the last
// was sent.
inline constexpr size_t kFileChunk = 64 * 1024;

// A connection closed after an error reply first reads and drops what the
// peer still sends, up to this much for this long, so the reply is not
// lost to a reset.
inline constexpr size_t kLingerBytes = 256 * 1024;
inline constexpr seconds kLingerTime{1};

// The deadline of a transfer of `bytes` at the minimum rate.
constexpr std::chrono::milliseconds transferTime(uint64_t bytes) {
  return kTransferGrace + std::chrono::milliseconds(bytes * 1000 / kMinBytesPerSecond);
}

} // namespace vornsrv::limits
