/*
 * Runs the real server binary as a child process on a port it picks, and lets tests seed the same
 * data folder through a store opened beside it. Construction fixes the data folder and then calls
 * start, which spawns the child with pipes on its standard output and input and reads the port
 * from its first line. stop ends and reaps the child and closes both pipes, and the destructor
 * calls it. The seeding methods share one store, created on first use over mDataDir, while the
 * server keeps running.
 */
#include "tests/support/vornsrv_process.h"

#include "server/store/files.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// posix_spawn hands this to the child, so the server inherits the test program's environment.
extern char** environ;

namespace test_support {

namespace {

// The start limit bounds the wait for the "listening on" line; the stop limit is how long SIGTERM
// gets before SIGKILL.
constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 5000;

// Reads one line from `fd` within the time-out; empty when none came.
std::string readLine(int fd, int timeoutMs) {
  // Reads one byte at a time so nothing after the newline is taken from the pipe. Text cut off by
  // end of file or by the deadline is dropped, because only a newline returns it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd pfd{fd, POLLIN, 0};
    // The extra millisecond keeps poll from spinning with a zero wait when under 1 ms is left. A
    // poll that times out or is interrupted loops back to the deadline check.
    if (::poll(&pfd, 1, static_cast<int>(left.count()) + 1) <= 0)
      continue;
    char c;
    const ssize_t n = ::read(fd, &c, 1);
    // Zero means the server closed its output, which happens when it exits, so there is no line.
    if (n <= 0)
      break;
    if (c == '\n')
      return line;
    line += c;
  }
  return {};
}

// Creates any missing folders first, then writes the file whole through the store's atomic writer.
void writeInto(const std::string& dir, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(dir);
  vornsrv::writeFileAtomic(dir + "/" + name, bytes);
}

} // namespace

// Members are destroyed in reverse order after the destructor's stop. The server is therefore gone
// before mTemp removes the folder.
VornsrvProcess::VornsrvProcess() : mTemp(std::make_unique<TempDir>("vornsrv")) {
  mDataDir = mTemp->path();
  start();
}

// mTemp stays null here, so the given folder is kept after the object goes.
VornsrvProcess::VornsrvProcess(const std::string& dataDir) : mDataDir(dataDir) {
  start();
}

VornsrvProcess::~VornsrvProcess() {
  stop();
}

void VornsrvProcess::start() {
  // The server's output carries the "listening on" line; its input stays open
  // while this object lives, and the server stops when it closes, even when
  // the test program dies without running the destructor.
  int out[2], in[2];
  // O_CLOEXEC keeps the parent's pipe ends out of the child. The dup2 copies onto standard output
  // and input lose the flag, so only they reach the server.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  // Port 0 leaves the choice to the server, which reports it on its first output line.
  std::vector<std::string> args = {VORNSRV_PATH, "serve", "--data",       mDataDir,
                                   "--port",     "0",     "--stop-on-eof"};
  std::vector<char*> argv;
  for (auto& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int rc = posix_spawn(&mPid, VORNSRV_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(in[0]);
  // The child's ends were closed just above. When the server exits, the read on mStdout therefore
  // sees end of file.
  mStdout = out[0];
  mStdin = in[1];
  // With mPid at -1, stop only closes the two pipes.
  if (rc != 0) {
    mPid = -1;
    stop();
    throw std::runtime_error("cannot start " + std::string(VORNSRV_PATH));
  }
  const std::string line = readLine(mStdout, kStartTimeoutMs);
  const std::string prefix = "listening on 127.0.0.1:";
  // rfind at position 0 is a starts-with test. The empty line from a time-out fails it as well.
  if (line.rfind(prefix, 0) != 0) {
    stop();
    throw std::runtime_error("vornsrv did not start: '" + line + "'");
  }
  mPort = std::stoi(line.substr(prefix.size()));
}

int VornsrvProcess::stop() {
  int status = 0;
  if (mPid > 0) {
    ::kill(mPid, SIGTERM);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
    // WNOHANG returns 0 while the child still runs, so this polls every 10 ms. A reaped child or
    // an error ends the loop.
    while (::waitpid(mPid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A second stop, such as the destructor's after an explicit one, skips the signals and returns
    // 0.
    mPid = -1;
  }
  // Closing mStdin also gives the server the end of input it was started to stop on.
  for (int* fd : {&mStdout, &mStdin}) {
    if (*fd >= 0)
      ::close(*fd);
    *fd = -1;
  }
  return status;
}

std::string VornsrvProcess::root() const {
  return "http://127.0.0.1:" + std::to_string(mPort) + "/";
}

// Opened lazily over the data folder the running server also uses.
vornsrv::Store& VornsrvProcess::store() {
  if (!mStore)
    mStore = std::make_unique<vornsrv::Store>(mDataDir);
  return *mStore;
}

// Throws when the login names no account, so seeding with an unknown owner or editor fails loudly.
int64_t VornsrvProcess::accountId(const std::string& login) {
  const auto account = store().account(login);
  if (!account)
    throw std::runtime_error("no account " + login);
  return account->id;
}

std::string VornsrvProcess::addAccount(const std::string& login, const std::string& password,
                                       const std::string& email) {
  return store().addAccount(login, password, email).idx;
}

void VornsrvProcess::addAdventure(const std::string& pfx, const std::string& name,
                                  const std::string& ownerLogin, bool mobile) {
  vornsrv::Adventure adventure;
  adventure.pfx = pfx;
  adventure.name = name;
  adventure.ownerId = accountId(ownerLogin);
  adventure.mobile = mobile;
  store().addAdventure(adventure);
}

void VornsrvProcess::addEditor(const std::string& pfx, const std::string& login) {
  store().addEditor(pfx, accountId(login));
}

void VornsrvProcess::putScript(const std::string& pfx, const std::string& name,
                               const std::string& text) {
  store().putScript(pfx, name, text);
}

void VornsrvProcess::putFile(const std::string& pfx, const std::string& name,
                             const std::string& bytes) {
  store().putAdventureFile(pfx, name, bytes);
}

void VornsrvProcess::putLibrarySound(const std::string& name, const std::string& bytes) {
  // Library and program files are written straight into the folders the store's layout names, not
  // through store methods.
  writeInto(store().layout().soundLibraryDir(), name, bytes);
}

void VornsrvProcess::putLibraryPicture(const std::string& name, const std::string& bytes) {
  writeInto(store().layout().pictureLibraryDir(), name, bytes);
}

void VornsrvProcess::putProgramFile(const std::string& name, const std::string& bytes) {
  writeInto(store().layout().programDir(), name, bytes);
}

void VornsrvProcess::setSetting(const std::string& key, const std::string& value) {
  store().setSetting(key, value);
}

} // namespace test_support
