#pragma once

// What the login load's files share: the requests the probes send, the
// probes themselves, the process's memory and the raw sockets of the
// attacks. The server runs in this process, so its memory is ours.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace login_load {

inline constexpr const char* kBusyText = "Servidor ocupado, tente de novo!";

struct Round {
  const char* label;
  const char* path;
  const char* replyStart; // a reply that starts otherwise is an error
};

inline constexpr Round kVersionRound{"version", "/vornnc/fkolm/scpVrs.php", "0.2c"};
inline constexpr Round kScriptListRound{
    "script list", "/vornnc/fkolm/qncLsScp.php?Login=bench&Senha=segredo&Pfx=ben", "Ok\r\n"};

// A script of the adventure "ben" large enough that a reply of it weighs.
inline constexpr const char* kLargeScriptName = "enorme";
inline constexpr std::size_t kLargeScriptBytes = 10u << 20;

struct Probes {
  std::vector<double> versionMs;
  std::vector<double> scriptListMs;
  int errors = 0;
};

// One client asking the version query and the remembered script list in
// turn, each over a new connection, as a client arriving during an attack.
Probes probe(int port);
void printProbes(const char* label, Probes& with, Probes& without);

// Version queries one after another, each over a new connection as a
// client arriving would ask: how many were answered, and how long those
// took. One left waiting counts as unanswered after a few seconds.
struct Answers {
  int asked = 0;
  std::vector<double> answeredMs;
};
Answers askVersion(int port, int count);

// The 150-client wrong-password flood beside the same without it; false
// on errors in the probes.
bool runFlood(int port);

// The attacks of clients that hold connections, each beside the same
// without it, then the memory of the whole crowd; false on errors in the
// probes of the attacks that the server is expected to weather.
bool runAttacks(int port, double scale);

// The process's resident memory in MiB.
double residentMiB();

// The highest resident memory while it lives.
class PeakMemory {
public:
  PeakMemory();
  PeakMemory(const PeakMemory&) = delete;
  PeakMemory& operator=(const PeakMemory&) = delete;
  ~PeakMemory();
  double stop();

private:
  std::atomic<bool> mStop{false};
  std::atomic<double> mPeak{0};
  std::thread mThread;
};

// No time-out of the socket's own: an attack's sockets wait as long as the
// server lets them. -1 when the connection could not be made.
int connectTo(int port);
bool sendText(int sock, const std::string& text);
// A new connection that sends the bytes; -1 when it could not be made.
int openWith(int port, const std::string& bytes);

// Descriptors this process may still open: the server's ends of its
// connections are ours too.
long descriptorsLeft();

} // namespace login_load
