// Login load: the server in-process on a free loopback port, eight clients
// sending login requests at the same time over kept-alive connections. A
// second round sends the version query, which checks no password, to show
// what the server costs without the password hash.
//   login_load [total requests per round, default 2000]
#include "server/http_server.h"
#include "server/store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClients = 8;

using Clock = std::chrono::steady_clock;

struct Round {
  const char* label;
  const char* path;
  const char* replyStart; // a reply that starts otherwise is an error
};

const Round kRounds[] = {
    {"login", "/vornnc/fkolm/scpLog.php?Login=bench&Senha=segredo", "Ok\r\nbench\r\n"},
    {"version", "/vornnc/fkolm/scpVrs.php", "0.2c"},
};

struct ClientResult {
  int errors = 0;
  std::vector<double> latenciesMs;
};

ClientResult runClient(int port, const Round& round, int requests) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  ClientResult result;
  for (int i = 0; i < requests; ++i) {
    const auto start = Clock::now();
    const auto reply = client.Get(round.path);
    result.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!reply || reply->status != 200 || reply->body.rfind(round.replyStart, 0) != 0)
      ++result.errors;
  }
  return result;
}

double percentile(std::vector<double>& values, double p) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[static_cast<size_t>(p * (values.size() - 1))];
}

// Runs one round with all clients at once, prints its figures and returns
// its error count.
int runRound(int port, const Round& round, int total) {
  std::vector<ClientResult> results(kClients);
  std::vector<std::thread> clients;
  const auto start = Clock::now();
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] { results[c] = runClient(port, round, total / kClients); });
  for (auto& client : clients)
    client.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  int errors = 0;
  std::vector<double> latencies;
  for (auto& r : results) {
    errors += r.errors;
    latencies.insert(latencies.end(), r.latenciesMs.begin(), r.latenciesMs.end());
  }
  std::printf("%s: %d clients, %zu requests in %.3f s, %.0f requests per second\n", round.label,
              kClients, latencies.size(), seconds, latencies.size() / seconds);
  std::printf("  latency ms: median %.2f, p95 %.2f, max %.2f; errors: %d\n",
              percentile(latencies, 0.5), percentile(latencies, 0.95), percentile(latencies, 1.0),
              errors);
  return errors;
}

} // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::max(kClients, std::atoi(argv[1])) : 2000;
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("vornsrv-bench-" + std::to_string(::getpid()));
  int errors = 0;
  {
    vornsrv::Store store(dataDir.string());
    store.addAccount("bench", "segredo");
    vornsrv::HttpServer server(store, vornsrv::ServerOptions{});
    const int port = server.bind();
    if (port < 0) {
      std::fprintf(stderr, "login_load: cannot listen\n");
      return 1;
    }
    std::thread serving([&] { server.run(); });
    for (const auto& round : kRounds)
      errors += runRound(port, round, total);
    server.stop();
    serving.join();
  }
  std::filesystem::remove_all(dataDir);
  return errors == 0 ? 0 : 1;
}
