// The vornsrv command line.
#include "server/store/store.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vornsrv_process.h"
#include "updater/core/release_signature.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string readToEnd(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, n);
  ::close(fd);
  return text;
}

// Runs the binary with `args` (no shell, input from /dev/null) and collects
// its standard output, then its error output (a few lines at most, which
// its pipe holds meanwhile).
CliRun vornsrv(std::vector<std::string> args) {
  args.insert(args.begin(), VORNSRV_PATH);
  std::vector<char*> argv;
  for (auto& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  int fds[2], errFds[2];
  if (::pipe(fds) != 0)
    return {};
  if (::pipe(errFds) != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, errFds[0]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, VORNSRV_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  ::close(errFds[1]);
  CliRun run;
  run.out = readToEnd(fds[0]);
  run.err = readToEnd(errFds[0]);
  int status = 0;
  if (rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  return run;
}

TEST(CliTest, AddAccountPrintsTheIndexAndSetStoresASetting) {
  test_support::TempDir data("vornsrv-cli");
  const CliRun added = vornsrv({"add-account", "--data", data.path(), "--login", "ana",
                                "--password", "segredo", "--email", "ana@exemplo.br"});
  ASSERT_EQ(added.exitCode, 0);
  EXPECT_EQ(vornsrv({"set", "--data", data.path(), "version", "0.3a"}).exitCode, 0);
  vornsrv::Store store(data.path());
  const auto account = store.account("ana");
  ASSERT_TRUE(account);
  EXPECT_EQ(added.out, account->idx + "\n");
  EXPECT_EQ(account->email, "ana@exemplo.br");
  EXPECT_TRUE(store.checkLogin("ana", "segredo"));
  EXPECT_EQ(store.setting("version"), "0.3a");
}

TEST(CliTest, MistakesExitWithAnErrorAndChangeNothing) {
  test_support::TempDir data("vornsrv-cli");
  ASSERT_EQ(
      vornsrv({"add-account", "--data", data.path(), "--login", "ana", "--password", "x"}).exitCode,
      0);
  const std::vector<std::vector<std::string>> mistakes = {
      {},
      {"nada", "--data", data.path()},
      {"serve"},
      {"set", "--data", data.path(), "version"},
      {"add-account", "--data", data.path(), "--login", "ana", "--password", "y"},
      {"add-account", "--data", data.path(), "--login", "bia"},
      {"serve", "--data", data.path(), "--port"},
  };
  for (const auto& args : mistakes)
    EXPECT_NE(vornsrv(args).exitCode, 0) << (args.empty() ? "" : args[0]);
  vornsrv::Store store(data.path());
  EXPECT_TRUE(store.checkLogin("ana", "x"));
  EXPECT_FALSE(store.account("bia"));
}

// The printed key is the clients' setting; the signature lies beside the
// program.
TEST(CliTest, SignPrintsTheReleaseKeyAndWritesTheSignature) {
  test_support::TempDir data("vornsrv-cli");
  std::filesystem::create_directories(data.path() + "/vornnc");
  test_support::writeFile(data.path() + "/vornnc/vornupd", "updater");
  const CliRun signed_ = vornsrv({"sign", "--data", data.path(), "vornupd"});
  ASSERT_EQ(signed_.exitCode, 0);
  ASSERT_EQ(signed_.out.size(), 65u);
  const auto key = parseReleaseKey(signed_.out.substr(0, 64));
  EXPECT_EQ(
      checkRelease(key, "updater", test_support::readFile(data.path() + "/vornnc/vornupd.sig")),
      ReleaseCheck::Accepted);
  EXPECT_EQ(vornsrv({"sign", "--data", data.path()}).exitCode, 2);
  EXPECT_EQ(vornsrv({"sign", "--data", data.path(), "vornupd", "x"}).exitCode, 2);
  EXPECT_EQ(vornsrv({"sign", "--data", data.path(), "missing"}).exitCode, 1);
}

// The administrator's account is made with its fixed number; a number
// taken or not a small whole number is refused and makes no account.
TEST(CliTest, AddAccountTakesAGivenAccountNumber) {
  test_support::TempDir data("vornsrv-cli");
  const auto add = [&](const std::string& login, const std::string& number) {
    return vornsrv({"add-account", "--data", data.path(), "--login", login, "--password", "x",
                    "--account-no", number})
        .exitCode;
  };
  ASSERT_EQ(add("admin", "482"), 0);
  EXPECT_NE(add("bia", "482"), 0);
  EXPECT_NE(add("caio", "4x2"), 0);
  EXPECT_NE(add("dani", "50002"), 0);
  EXPECT_EQ(
      vornsrv({"add-account", "--data", data.path(), "--login", "eva", "--password", "y"}).exitCode,
      0);
  vornsrv::Store store(data.path());
  EXPECT_EQ(store.account("admin")->accountNo, "482");
  EXPECT_NE(store.account("eva")->accountNo, "482");
  for (const char* refused : {"bia", "caio", "dani"})
    EXPECT_FALSE(store.account(refused)) << refused;
}

// A stop that comes before the server listens is not lost: the input is
// at its end from the start, every time.
TEST(CliTest, ServerWatchingItsInputStopsWhenTheInputEnds) {
  test_support::TempDir data("vornsrv-cli");
  for (int run = 0; run < 5; ++run) {
    const CliRun served = vornsrv({"serve", "--data", data.path(), "--port", "0", "--stop-on-eof"});
    EXPECT_EQ(served.exitCode, 0) << "run " << run;
    EXPECT_EQ(served.out.rfind("listening on 127.0.0.1:", 0), 0u) << served.out;
  }
}

// Waits for `pid` to end, up to a wide bound of the test's own; a server
// still running then is killed and the test fails.
bool endsByItself(pid_t pid, int& status) {
  for (int waited = 0; waited < 60000; waited += 10) {
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return true;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

// SIGTERM at any moment of the start, before the server listens too.
TEST(CliTest, ServerStopsOnATermSignalSentAsItStarts) {
  test_support::TempDir data("vornsrv-cli");
  for (int delayMs : {0, 1, 5, 20, 100}) {
    std::string vornsrvPath = VORNSRV_PATH;
    std::vector<std::string> args = {vornsrvPath, "serve", "--data", data.path(), "--port", "0"};
    std::vector<char*> argv;
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, VORNSRV_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::usleep(delayMs * 1000);
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_TRUE(endsByItself(pid, status)) << "a stop " << delayMs << " ms into the start was lost";
    // A signal before the server blocked it ends the process as its default.
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
        << delayMs;
  }
}

// A folder has one server: a second one is refused, names the folder and
// leaves the first serving; once the first has stopped, the folder serves
// again.
TEST(CliTest, ASecondServerOnAServedFolderIsRefused) {
  test_support::TempDir data("vornsrv-cli");
  auto first = std::make_unique<test_support::VornsrvProcess>(data.path());
  first->addAccount("ana", "segredo");
  const std::vector<std::string> serve = {"serve",  "--data", data.path(),
                                          "--port", "0",      "--stop-on-eof"};
  const CliRun second = vornsrv(serve);
  EXPECT_NE(second.exitCode, 0);
  EXPECT_EQ(second.out.find("listening"), std::string::npos) << second.out;
  EXPECT_NE(second.err.find(data.path()), std::string::npos) << second.err;
  EXPECT_TRUE(first->store().checkLogin("ana", "segredo"));
  EXPECT_EQ(first->stop(), 0);
  first.reset();
  const CliRun later = vornsrv(serve);
  EXPECT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(later.out.rfind("listening on 127.0.0.1:", 0), 0u) << later.out;
}

// A partial upload the server is writing lies in the adventure's folder
// until its rename; the commands an operator runs on a served folder, and
// any store opened beside the server, leave it there.
TEST(CliTest, CommandsOnAServedFolderLeaveTheServersPartialUploads) {
  test_support::TempDir data("vornsrv-cli");
  test_support::VornsrvProcess server(data.path());
  server.addAccount("ana", "segredo");
  server.addAdventure("cas", "A_Casa", "ana");
  server.putProgramFile("vornupd", "updater");
  const std::string partial = server.store().layout().adventureDir("cas") + "/.vornpart" +
                              std::to_string(server.pid()) + "-1";
  test_support::writeFile(partial, "half a picture");
  const std::vector<std::vector<std::string>> commands = {
      {"set", "--data", data.path(), "version", "0.3a"},
      {"add-account", "--data", data.path(), "--login", "bia", "--password", "x"},
      {"seed-demo", "--data", data.path(), "--login", "ana"},
      {"sign", "--data", data.path(), "vornupd"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    const CliRun run = vornsrv(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test_support::readFile(partial), "half a picture");
  }
  vornsrv::Store beside(data.path());
  EXPECT_EQ(test_support::readFile(partial), "half a picture");
  EXPECT_EQ(beside.setting("version"), "0.3a");
}

} // namespace
