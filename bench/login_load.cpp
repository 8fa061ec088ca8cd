// Login load: the server in-process on a free loopback port, eight clients
// sending the same request at the same time over kept-alive connections, in
// rounds: a small static file, a 256 KiB file, the version query (no
// login), a script list (an endpoint with a login) and the login itself,
// each with its ratio to the small static file. Then the run page of a
// 20,000-line script, asked with and without the browser's
// Accept-Encoding, and a 20 MB file read by one client at 500 KB/s (whole
// or cut). Then 150 clients sending wrong passwords (a login of their own
// each time, so no lockout applies) while one client asks the version
// query and a remembered script list, each over a new connection, beside
// the same without them. Last, attacks of clients that hold connections
// (trickled bodies from a self-made account, slow readers of a 20 MB file,
// sign-ups sent and dropped, idle connections, slow heads, slow readers of
// a 10 MB script's run page), each with the probes' median and 95th
// percentile and the server's peak memory beside the same without the
// attack; 8,300 bodies of 64 MiB declared after one login and never sent,
// with the version queries answered meanwhile; and the memory before, at
// the peak of and 10 s after those crowds.
//   login_load [total requests per round, default 20000] [attack scale, default 1]
// The attack scale multiplies every crowd (0.1: a tenth; 0: no attacks).
#include "server/endpoints/http_server.h"
#include "server/store/store.h"
#include "tests/server/raw_http.h"

#include "bench_support.h"
#include "login_load.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using login_load::Round;

constexpr int kClients = 8;

const Round kStaticRound{"static file", "/html/brenvo/ben/ben-foto.png", "PNG"};
const Round kMediumFileRound{"256 KiB file", "/html/brenvo/ben/ben-medio.png", "PNG"};
const Round kLoginRound{"login", "/vornnc/fkolm/scpLog.php?Login=bench&Senha=segredo",
                        "Ok\r\nbench\r\n"};
// The small static file first: every round's ratio is to it.
const Round* const kRounds[] = {
    &kStaticRound, &kMediumFileRound, &login_load::kVersionRound, &login_load::kScriptListRound,
    &kLoginRound,
};

constexpr std::size_t kMediumFileBytes = 256u << 10;
constexpr std::size_t kLargeFileBytes = 20u << 20;
constexpr const char* kLargeFilePath = "/html/brenvo/ben/ben-grande.png";
constexpr double kSlowReadBytesPerSecond = 500 * 1000;

constexpr int kRunPageLines = 20000;
constexpr int kRunPageRepeats = 5;

struct ClientResult {
  int errors = 0;
  std::vector<double> latenciesMs;
};

ClientResult runClient(int port, const Round& round, int requests) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  ClientResult result;
  for (int i = 0; i < requests; ++i) {
    bool answered = false;
    result.latenciesMs.push_back(bench::elapsedMs([&] {
      const auto reply = client.Get(round.path);
      answered = reply && reply->status == 200 && reply->body.rfind(round.replyStart, 0) == 0;
    }));
    result.errors += !answered;
  }
  return result;
}

// Runs one round with all clients at once, prints its figures and returns
// its requests per second (negative on errors).
double runRound(int port, const Round& round, int total) {
  std::vector<ClientResult> results(kClients);
  const double seconds =
      bench::elapsedMs([&] {
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
          clients.emplace_back([&, c] { results[c] = runClient(port, round, total / kClients); });
        for (auto& client : clients)
          client.join();
      }) /
      1000;
  int errors = 0;
  std::vector<double> latencies;
  for (auto& r : results) {
    errors += r.errors;
    latencies.insert(latencies.end(), r.latenciesMs.begin(), r.latenciesMs.end());
  }
  std::printf("%s: %d clients, %zu requests in %.3f s, %.0f requests per second\n", round.label,
              kClients, latencies.size(), seconds, latencies.size() / seconds);
  std::printf("  latency ms: median %.2f, p95 %.2f, max %.2f; errors: %d\n",
              bench::percentile(latencies, 0.5), bench::percentile(latencies, 0.95),
              bench::percentile(latencies, 1.0), errors);
  return errors == 0 ? latencies.size() / seconds : -1;
}

// Median milliseconds of the run page, asked as the preview's browser asks
// (with Accept-Encoding) or as a plain client.
double runPageMs(int port, bool browser) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  httplib::Headers headers;
  if (browser)
    headers.emplace("Accept-Encoding", "gzip, deflate, br");
  std::vector<double> times;
  for (int i = 0; i < kRunPageRepeats; ++i) {
    bool answered = false;
    times.push_back(bench::elapsedMs([&] {
      const auto reply = client.Get("/html/brenvo/exescp.php?Pfx=ben&Idx=1&Scp=longo", headers);
      answered = reply && reply->status == 200;
    }));
    if (!answered)
      return -1;
  }
  return bench::percentile(times, 0.5);
}

struct PacedRead {
  std::size_t expected = 0; // the reply's declared length
  std::size_t received = 0; // of its body
  bool cut = false;         // the read ended before the last byte
};

// The declared body length of a reply head, if it has one.
std::size_t declaredLength(const std::string& head, std::size_t fallback) {
  const std::size_t at = head.find("Content-Length: ");
  return at == std::string::npos ? fallback : std::stoul(head.substr(at + 16));
}

// One file read over its own connection no faster than the rate, as a
// client on a slow link reads it; ends at the last byte, at the server's
// close, or after 30 s without a byte.
PacedRead readPaced(int port, const char* path, std::size_t size, double bytesPerSecond) {
  const int sock = server_test::connectTo(port, 30);
  PacedRead read{size};
  if (sock < 0 || !server_test::sendAll(sock, std::string("GET ") + path +
                                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"))
    return read;
  std::string head;
  std::size_t bodyStart = std::string::npos, total = 0;
  char buffer[16 * 1024];
  const auto start = std::chrono::steady_clock::now();
  for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) {
    total += static_cast<std::size_t>(n);
    if (bodyStart == std::string::npos) {
      head.append(buffer, static_cast<std::size_t>(n));
      if (const std::size_t end = head.find("\r\n\r\n"); end != std::string::npos) {
        bodyStart = end + 4;
        read.expected = declaredLength(head.substr(0, end), size);
      }
    }
    read.received = bodyStart == std::string::npos ? 0 : total - bodyStart;
    if (bodyStart != std::string::npos && read.received >= read.expected)
      break;
    std::this_thread::sleep_until(start + std::chrono::duration<double>(total / bytesPerSecond));
  }
  read.cut = read.received < read.expected;
  ::close(sock);
  return read;
}

// False when the file came cut.
bool runSlowRead(int port) {
  PacedRead read;
  const double seconds =
      bench::elapsedMs([&] {
        read = readPaced(port, kLargeFilePath, kLargeFileBytes, kSlowReadBytesPerSecond);
      }) /
      1000;
  std::printf("file of %zu bytes read at %.0f KB/s: %zu of %zu bytes received in %.1f s, %s\n",
              kLargeFileBytes, kSlowReadBytesPerSecond / 1000, read.received, read.expected,
              seconds, read.cut ? "cut" : "whole");
  return !read.cut;
}

// Every round's ratio to the small static file.
int runRounds(int port, int total) {
  int errors = 0;
  double staticRate = 0;
  for (const Round* round : kRounds) {
    const double rate = runRound(port, *round, total);
    if (rate < 0)
      ++errors;
    if (staticRate == 0)
      staticRate = rate;
    std::printf("  ratio to the static file: %.2f\n", rate / staticRate);
  }
  const double plain = runPageMs(port, false);
  const double browser = runPageMs(port, true);
  std::printf("run page of %d lines: %.2f ms plain, %.2f ms with the browser's "
              "Accept-Encoding (%.2f times)\n",
              kRunPageLines, plain, browser, browser / plain);
  return errors + (plain < 0 || browser < 0);
}

// The held bodies need two descriptors a connection, both ends being ours.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// A script of statements only, as long as the large script's size.
std::string largeScriptText() {
  std::string text;
  text.reserve(login_load::kLargeScriptBytes + 64);
  for (int i = 0; text.size() < login_load::kLargeScriptBytes; ++i)
    text += "msg= a linha " + std::to_string(i) + " de um texto que nunca acaba\r\n";
  return text;
}

void seed(vornsrv::Store& store) {
  const auto owner = store.addAccount("bench", "segredo");
  vornsrv::Adventure adventure;
  adventure.pfx = "ben";
  adventure.name = "Bancada";
  adventure.ownerId = owner.id;
  store.addAdventure(adventure);
  store.putScript("ben", "inicio", "  fim\r\n");
  std::string text;
  for (int i = 0; i < kRunPageLines; ++i)
    text += "msg= linha " + std::to_string(i) + " do texto, cmd= map,0,0,9,9,$sala\r\n";
  store.putScript("ben", "longo", text);
  store.putScript("ben", login_load::kLargeScriptName, largeScriptText());
  store.putAdventureFile("ben", "foto.png", "PNG" + std::string(4000, 'p'));
  store.putAdventureFile("ben", "medio.png", "PNG" + std::string(kMediumFileBytes - 3, 'm'));
  store.putAdventureFile("ben", "grande.png", std::string(kLargeFileBytes, 'g'));
}

} // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::max(kClients, std::atoi(argv[1])) : 20000;
  const double scale = argc > 2 ? std::max(0.0, std::atof(argv[2])) : 1;
  raiseDescriptorLimit();
  // A peer's close must end a send with an error, not the program.
  std::signal(SIGPIPE, SIG_IGN);
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("vornsrv-bench-" + std::to_string(::getpid()));
  int errors = 0;
  {
    vornsrv::Store store(dataDir.string());
    seed(store);
    vornsrv::HttpServer server(store, vornsrv::ServerOptions{});
    const int port = server.bind();
    if (port < 0) {
      std::fprintf(stderr, "login_load: cannot listen\n");
      return 1;
    }
    std::thread serving([&] { server.run(); });
    // One verification before the rounds, as a client's first login does;
    // the rounds then measure requests that repeat a verified pair.
    httplib::Client("127.0.0.1", port).Get(kLoginRound.path);
    errors += runRounds(port, total);
    // A cut file is the finding, not a fault of the run.
    runSlowRead(port);
    if (!login_load::runFlood(port))
      ++errors;
    if (scale > 0 && !login_load::runAttacks(port, scale))
      ++errors;
    server.stop();
    serving.join();
  }
  std::filesystem::remove_all(dataDir);
  return errors == 0 ? 0 : 1;
}
