// Login load: the server in-process on a free loopback port, eight clients
// sending the same request at the same time over kept-alive connections, in
// rounds: a static file, the version query (no login), a script list (an
// endpoint with a login) and the login itself, each with its ratio to the
// static file. Then the run page of a 20,000-line script, asked with and
// without the browser's Accept-Encoding. Last, 150 clients sending wrong
// passwords (a login of their own each time, so no lockout applies) while
// one client asks the version query and a remembered script list, each
// over a new connection, beside the same without them. Then five attacks of
// clients that hold connections (trickled bodies from a self-made account,
// slow readers of a 20 MB file, sign-ups sent and dropped, idle connections,
// slow heads), each with the probes' median and 95th percentile and the
// server's peak memory, beside the same without the attack.
//   login_load [total requests per round, default 20000] [attack scale, default 1]
#include "server/http_server.h"
#include "server/store.h"
#include "tests/server/raw_http.h"

#include "bench_support.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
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
    {"static file", "/html/brenvo/ben/ben-foto.png", "PNG"},
    {"version", "/vornnc/fkolm/scpVrs.php", "0.2c"},
    {"script list", "/vornnc/fkolm/qncLsScp.php?Login=bench&Senha=segredo&Pfx=ben", "Ok\r\n"},
    {"login", "/vornnc/fkolm/scpLog.php?Login=bench&Senha=segredo", "Ok\r\nbench\r\n"},
};

constexpr int kRunPageLines = 20000;
constexpr int kRunPageRepeats = 5;

constexpr int kFloodClients = 150;
constexpr int kFloodProbes = 200;
constexpr const char* kBusyText = "Servidor ocupado, tente de novo!";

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

// Runs one round with all clients at once, prints its figures and returns
// its requests per second (negative on errors).
double runRound(int port, const Round& round, int total) {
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
    const auto start = Clock::now();
    const auto reply = client.Get("/html/brenvo/exescp.php?Pfx=ben&Idx=1&Scp=longo", headers);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!reply || reply->status != 200)
      return -1;
  }
  return bench::percentile(times, 0.5);
}

struct Probes {
  std::vector<double> versionMs;
  std::vector<double> scriptListMs;
  int errors = 0;
};

// One client asking the version query and the remembered script list in
// turn, each over a new connection, as a client arriving during a flood.
Probes probe(int port) {
  Probes probes;
  for (int i = 0; i < kFloodProbes; ++i) {
    for (const Round* round : {&kRounds[1], &kRounds[2]}) {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(60, 0);
      const auto start = Clock::now();
      const auto reply = client.Get(round->path);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      (round == &kRounds[1] ? probes.versionMs : probes.scriptListMs).push_back(ms);
      if (!reply || reply->status != 200 || reply->body.rfind(round->replyStart, 0) != 0)
        ++probes.errors;
    }
  }
  return probes;
}

struct FloodCount {
  std::atomic<int> wrong{0};
  std::atomic<int> busy{0};
  std::atomic<int> other{0};
};

void floodClient(int port, int id, const std::atomic<bool>& stop, FloodCount& count) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_read_timeout(60, 0);
  for (int n = 0; !stop; ++n) {
    const std::string path = "/vornnc/fkolm/scpLog.php?Login=flood" + std::to_string(id) + "x" +
                             std::to_string(n) + "&Senha=errada";
    const auto reply = client.Get(path);
    if (reply && reply->body == kBusyText)
      ++count.busy;
    else if (reply && reply->body == "Login ou senha inválidos!")
      ++count.wrong;
    else
      ++count.other;
  }
}

void printProbes(const char* label, Probes& with, Probes& without) {
  std::vector<double>* sets[][2] = {{&with.versionMs, &without.versionMs},
                                    {&with.scriptListMs, &without.scriptListMs}};
  const char* names[] = {"version query", "script list"};
  std::printf("%s\n", label);
  for (int i = 0; i < 2; ++i)
    std::printf("  %-13s ms: median %.2f, p95 %.2f; without it: median %.2f, p95 %.2f\n", names[i],
                bench::percentile(*sets[i][0], 0.5), bench::percentile(*sets[i][0], 0.95),
                bench::percentile(*sets[i][1], 0.5), bench::percentile(*sets[i][1], 0.95));
}

// Returns false on errors in the probes.
bool runFlood(int port) {
  Probes quiet = probe(port);
  std::atomic<bool> stop{false};
  FloodCount count;
  std::vector<std::thread> flood;
  for (int c = 0; c < kFloodClients; ++c)
    flood.emplace_back([&, c] { floodClient(port, c, stop, count); });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Probes loud = probe(port);
  stop = true;
  for (auto& client : flood)
    client.join();
  char label[160];
  std::snprintf(label, sizeof label,
                "wrong-password flood, %d clients (%d wrong-password answers, %d busy, %d other):",
                kFloodClients, count.wrong.load(), count.busy.load(), count.other.load());
  printProbes(label, loud, quiet);
  std::printf("  probe errors: %d\n", loud.errors + quiet.errors);
  return loud.errors + quiet.errors == 0;
}

// The process's resident memory in MiB, and its highest value while the
// sampler runs.
double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

class PeakMemory {
public:
  PeakMemory()
      : mThread([this] {
          while (!mStop) {
            mPeak = std::max(mPeak.load(), residentMiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  double stop() {
    mStop = true;
    mThread.join();
    return mPeak;
  }

private:
  std::atomic<bool> mStop{false};
  std::atomic<double> mPeak{0};
  std::thread mThread;
};

// No time-out of the socket's own: an attack's sockets wait as long as the
// server lets them.
int connectTo(int port) {
  return server_test::connectTo(port, 0);
}

bool sendText(int sock, const std::string& text) {
  return ::send(sock, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
}

// An attack: `connections` sockets, each opened by `open` (-1: nothing to
// hold) and, every second while the attack lasts, given `tick` (false: the
// server closed it, and a new one takes its place).
struct Attack {
  const char* label;
  int connections;
  std::function<int(int port, int n)> open;
  std::function<bool(int sock)> tick;
};

class AttackRun {
public:
  AttackRun(int port, const Attack& attack) : mPort(port), mAttack(attack) {
    for (int n = 0; n < attack.connections; ++n)
      mSockets.push_back(attack.open(port, n));
    mDriver = std::thread([this] { drive(); });
  }
  ~AttackRun() {
    mStop = true;
    mDriver.join();
    for (int sock : mSockets)
      if (sock >= 0)
        ::close(sock);
  }

private:
  void drive() {
    for (int n = 0; !mStop; n = (n + 1) % std::max(1, mAttack.connections)) {
      if (n == 0)
        std::this_thread::sleep_for(std::chrono::seconds(1));
      int& sock = mSockets[n];
      if (sock >= 0 && !mAttack.tick(sock)) {
        ::close(sock);
        sock = mAttack.open(mPort, n);
      }
    }
  }

  int mPort;
  const Attack& mAttack;
  std::vector<int> mSockets;
  std::atomic<bool> mStop{false};
  std::thread mDriver;
};

bool sendsAByte(int sock) {
  char byte;
  return ::recv(sock, &byte, 1, MSG_DONTWAIT | MSG_PEEK) != 0 && sendText(sock, "x");
}

// Reads 1 KiB a second at most.
bool readsALittle(int sock) {
  char buffer[1024];
  return ::recv(sock, buffer, sizeof buffer, MSG_DONTWAIT) != 0;
}

bool staysIdle(int sock) {
  char byte;
  return ::recv(sock, &byte, 1, MSG_DONTWAIT) != 0;
}

int openWith(int port, const std::string& bytes) {
  const int sock = connectTo(port);
  if (sock >= 0)
    sendText(sock, bytes);
  return sock;
}

std::vector<Attack> attacks(int scale) {
  const std::string host = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  return {
      {"trickled bodies from a self-made account", 200 * scale,
       [host](int port, int) {
         return openWith(port, "POST /vornnc/fkolm/qncPtScp.php?Login=intruso&Senha=segredo1"
                               "&Pfx=ben&Scp=inicio" +
                                   host +
                                   "Content-Length: 100000\r\nContent-Type: multipart/form-data;"
                                   " boundary=XyZ\r\n\r\n-");
       },
       sendsAByte},
      {"slow readers of a 20 MB file", 400 * scale,
       [host](int port, int) {
         const int sock = openWith(port, "GET /html/brenvo/ben/ben-grande.png" + host + "\r\n");
         const int small = 4096;
         ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
         return sock;
       },
       readsALittle},
      {"sign-ups sent and dropped", 300 * scale,
       [host](int port, int n) {
         const int sock = openWith(port, "GET /vornnc/fkolm/mobNwUsr.php?Login=sumido" +
                                             std::to_string(n) + "&Senha=segredo1" + host + "\r\n");
         ::close(sock);
         return -1;
       },
       staysIdle},
      {"idle connections", 3000 * scale, [](int port, int) { return connectTo(port); }, staysIdle},
      {"slow heads", 400 * scale,
       [host](int port, int) {
         return openWith(port, "GET /vornnc/fkolm/scpVrs.php" + host + "X-Slow: ");
       },
       sendsAByte},
  };
}

// Probes beside each attack and without it; false on errors in the probes.
bool runAttacks(int port, int scale) {
  // The account the trickled bodies come from is made as anybody makes one.
  httplib::Client("127.0.0.1", port)
      .Get("/vornnc/fkolm/mobNwUsr.php?Login=intruso&Senha=segredo1&Email=i%40e.br");
  httplib::Client("127.0.0.1", port).Get("/vornnc/fkolm/scpLog.php?Login=intruso&Senha=segredo1");
  int errors = 0;
  for (const Attack& attack : attacks(scale)) {
    PeakMemory quietPeak;
    Probes quiet = probe(port);
    const double quietMiB = quietPeak.stop();
    PeakMemory loudPeak;
    Probes loud;
    {
      AttackRun run(port, attack);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      loud = probe(port);
    }
    const double loudMiB = loudPeak.stop();
    // Past every deadline of the attack's connections.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    char label[160];
    std::snprintf(label, sizeof label, "%s, %d connections:", attack.label, attack.connections);
    printProbes(label, loud, quiet);
    std::printf("  peak memory MB: %.1f; without the attack: %.1f; afterwards: %.1f\n", loudMiB,
                quietMiB, residentMiB());
    std::printf("  probe errors: %d\n", loud.errors + quiet.errors);
    errors += loud.errors + quiet.errors;
  }
  return errors == 0;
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
  store.putAdventureFile("ben", "foto.png", "PNG" + std::string(4000, 'p'));
  store.putAdventureFile("ben", "grande.png", std::string(20u << 20, 'g'));
}

} // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::max(kClients, std::atoi(argv[1])) : 20000;
  const int scale = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1;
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
    httplib::Client("127.0.0.1", port).Get(kRounds[3].path);
    double staticRate = 0;
    for (const auto& round : kRounds) {
      const double rate = runRound(port, round, total);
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
    if (plain < 0 || browser < 0)
      ++errors;
    if (!runFlood(port))
      ++errors;
    if (scale > 0 && !runAttacks(port, scale))
      ++errors;
    server.stop();
    serving.join();
  }
  std::filesystem::remove_all(dataDir);
  return errors == 0 ? 0 : 1;
}
