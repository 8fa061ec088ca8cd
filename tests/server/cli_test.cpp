// The vornsrv command line.
#include "server/store.h"
#include "tests/support/temp_dir.h"
#include "updater/core/release_signature.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct CliRun {
  int exitCode = -1;
  std::string out;
};

// Runs the binary with `args` (no shell, input from /dev/null) and collects
// its standard output.
CliRun vornsrv(std::vector<std::string> args) {
  args.insert(args.begin(), VORNSRV_PATH);
  std::vector<char*> argv;
  for (auto& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe(fds) != 0)
    return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, VORNSRV_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  CliRun run;
  char buffer[256];
  ssize_t n;
  while (rc == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    run.out.append(buffer, n);
  ::close(fds[0]);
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

} // namespace
