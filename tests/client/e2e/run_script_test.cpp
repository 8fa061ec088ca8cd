// The run command's servers outlast the client: its steps run with the real
// vornsrv and stand-ins for the programs of run/client, a client that starts
// an updater and ends at once, and an updater that runs until the test ends
// it, as the author's update round would.
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

#include <QProcess>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::readFile;

// A loopback port that nothing listens on at the moment.
int unusedLoopbackPort() {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);
  return ntohs(address.sin_port);
}

bool answers(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5, 0);
  return static_cast<bool>(client.Get("/"));
}

bool alive(pid_t pid) {
  return kill(pid, 0) == 0;
}

// run/ of a run: the stand-in client records its updater's process and
// leaves it running; the updater is a copy of sleep, so that it is a
// program of run/client as the real one is.
class RunFolder {
public:
  RunFolder() {
    for (const char* folder : {"run/main", "run/second", "run/client"})
      fs::create_directories(mRoot.file(folder));
    fs::copy_file("/bin/sleep", mRoot.file("run/client/vornupd"));
    const std::string client = mRoot.file("run/client/VORNscript");
    test_support::writeFile(client, "#!/bin/sh\n"
                                    "run/client/vornupd 600 </dev/null >/dev/null 2>&1 &\n"
                                    "echo $! > run/client/updater.pid.part\n"
                                    "mv run/client/updater.pid.part run/client/updater.pid\n");
    fs::permissions(client, fs::perms::owner_all);
  }
  ~RunFolder() {
    if (mUpdater > 0)
      kill(mUpdater, SIGTERM);
  }
  std::string path() const { return mRoot.path(); }
  pid_t updater() {
    if (mUpdater <= 0)
      mUpdater = std::stoi(test_support::waitForFile(mRoot.file("run/client/updater.pid")));
    return mUpdater;
  }
  void endUpdater() {
    kill(updater(), SIGTERM);
    mUpdater = -1;
  }

private:
  test_support::TempDir mRoot{"vorn-run"};
  pid_t mUpdater = -1;
};

// A run left running by a failed test is told to stop, so that its exit
// step stops the servers too.
struct RunSteps : QProcess {
  ~RunSteps() override {
    if (state() == QProcess::NotRunning)
      return;
    terminate();
    waitForFinished(30000);
  }
};

// The script's steps after the build: the servers, then the client.
void startRunSteps(QProcess& run, const RunFolder& folder, int mainPort, int secondPort) {
  run.setWorkingDirectory(QString::fromStdString(folder.path()));
  run.setProcessChannelMode(QProcess::MergedChannels);
  const std::string steps =
      std::string("source '") + RUN_SCRIPT_PATH +
      "'\n"
      "main_port=" +
      std::to_string(mainPort) + " second_port=" + std::to_string(secondPort) +
      "\nDISPLAY=:stand-in\nstart_servers '" + VORNSRV_PATH + "'\nrun_client\n";
  run.start("bash", {"-euo", "pipefail", "-c", QString::fromStdString(steps)});
  ASSERT_TRUE(run.waitForStarted());
}

TEST(RunScriptTest, TheServersStayUpWhileTheUpdaterRunsAfterTheClientEnded) {
  RunFolder folder;
  const int mainPort = unusedLoopbackPort();
  int secondPort = unusedLoopbackPort();
  while (secondPort == mainPort)
    secondPort = unusedLoopbackPort();
  RunSteps run;
  startRunSteps(run, folder, mainPort, secondPort);
  const pid_t updater = folder.updater();
  ASSERT_GT(updater, 0);
  // The client has ended once the script goes on past it: then it either
  // waits for the programs it left or has returned.
  QByteArray output;
  ASSERT_TRUE(test_support::waitFor(
      [&] {
        output += run.readAll();
        return output.contains("Waiting until") || run.state() == QProcess::NotRunning;
      },
      60000))
      << output.toStdString();
  EXPECT_EQ(run.state(), QProcess::Running) << output.toStdString();
  EXPECT_TRUE(alive(updater));
  EXPECT_TRUE(answers(mainPort));
  EXPECT_TRUE(answers(secondPort));

  folder.endUpdater();
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 0) << (output + run.readAll()).toStdString();
  EXPECT_TRUE(test_support::waitFor([&] { return !answers(mainPort) && !answers(secondPort); }));
}

} // namespace
