// vornsrv: the stand-in for the system's web server.
//   vornsrv serve --data DIR [--listen 127.0.0.1] [--port N] [--log] [--stop-on-eof]
//   vornsrv add-account --data DIR --login L --password P [--email E] [--account-no N]
//   vornsrv set --data DIR KEY VALUE
//   vornsrv seed-demo --data DIR --login L
//   vornsrv sign --data DIR NAME
#include "server/endpoints/http_server.h"
#include "server/release/release_signing.h"
#include "server/seed/demo_seed.h"
#include "server/store/files.h"
#include "server/store/layout.h"
#include "server/store/store.h"

#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace vornsrv;

// Options ("--name value" or a flag) and the words left over.
struct Args {
  std::map<std::string, std::string> options;
  std::vector<std::string> words;
  bool ok = true;

  std::string get(const std::string& name, const std::string& fallback = "") const {
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
};

Args parseArgs(int argc, char** argv, int first) {
  Args args;
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--log" || word == "--stop-on-eof")
      args.options[word] = "1";
    else if (word.starts_with("--") && i + 1 < argc)
      args.options[word] = argv[++i];
    else if (word.starts_with("--"))
      args.ok = false;
    else
      args.words.push_back(word);
  }
  return args;
}

int usage() {
  std::cerr << "usage:\n"
               "  vornsrv serve --data DIR [--listen 127.0.0.1] [--port N] [--log] "
               "[--stop-on-eof]\n"
               "  vornsrv add-account --data DIR --login L --password P [--email E] "
               "[--account-no N]\n"
               "  vornsrv set --data DIR KEY VALUE\n"
               "  vornsrv seed-demo --data DIR --login L\n"
               "  vornsrv sign --data DIR NAME\n";
  return 2;
}

// With --stop-on-eof the server also stops when its standard input ends: a
// test that starts it holds the other end, so a test program that crashes
// leaves no server behind.
void stopOnEndOfInput() {
  std::thread([] {
    char buffer[256];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    ::kill(::getpid(), SIGTERM);
  }).detach();
}

// Every open connection takes a file descriptor: the server bounds its
// connections itself, well past the usual soft limit of 1024.
void raiseFileLimit() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
}

// Blocks the stop signals in every thread; one thread waits for them and
// stops the server, so the workers finish their requests and the database
// closes cleanly.
int serve(const Args& args) {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  raiseFileLimit();

  const DataLayout layout(args.get("--data"));
  layout.create();
  const ServeLock lock(layout);
  // Partial uploads are the server's own: what is left of them now, a
  // killed server left. No other process may take them away, since they may
  // be the running server's.
  removeTemporaryFiles(layout);
  Store store(layout.root());
  ServerOptions options;
  options.listen = args.get("--listen", "127.0.0.1");
  options.port = std::stoi(args.get("--port", "0"));
  options.log = args.options.count("--log") > 0;
  HttpServer server(store, options);
  const int port = server.bind();
  if (port < 0) {
    std::cerr << "vornsrv: cannot listen on " << options.listen << ":" << options.port << "\n";
    return 1;
  }
  std::cout << "listening on " << options.listen << ":" << port << std::endl;
  if (args.options.count("--stop-on-eof"))
    stopOnEndOfInput();
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const bool ok = server.run();
  // run() may also end on its own; wake the waiter so it can be joined.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return ok ? 0 : 1;
}

int addAccount(const Args& args) {
  Store store(args.get("--data"));
  const Account account = store.addAccount(args.get("--login"), args.get("--password"),
                                           args.get("--email"), args.get("--account-no"));
  std::cout << account.idx << std::endl;
  return 0;
}

int setSetting(const Args& args) {
  if (args.words.size() != 2)
    return usage();
  Store store(args.get("--data"));
  store.setSetting(args.words[0], args.words[1]);
  return 0;
}

// Signs vornnc/NAME; prints the public key the clients must be given.
int signCommand(const Args& args) {
  if (args.words.size() != 1)
    return usage();
  std::cout << signProgramFile(DataLayout(args.get("--data")), args.words[0]) << std::endl;
  return 0;
}

// Later commands (seed-demo) join this table.
const std::map<std::string, std::function<int(const Args&)>> kCommands = {
    {"serve", serve},
    {"add-account", addAccount},
    {"set", setSetting},
    {"seed-demo",
     [](const Args& args) { return seedDemoCommand(args.get("--data"), args.get("--login")); }},
    {"sign", signCommand},
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return usage();
  const auto command = kCommands.find(argv[1]);
  const Args args = parseArgs(argc, argv, 2);
  if (command == kCommands.end() || !args.ok || args.get("--data").empty())
    return usage();
  try {
    return command->second(args);
  } catch (const std::exception& error) {
    std::cerr << "vornsrv: " << error.what() << "\n";
    return 1;
  }
}
