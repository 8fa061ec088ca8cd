// The start button against real servers: the download, the signature, the
// replacement of the old program and the start of the new one, and every
// way it can fail with the old program left as it was.
#include "tests/platform/core/loopback_server.h"
#include "tests/support/capture_server.h"
#include "tests/support/release_key.h"
#include "tests/support/vornsrv_process.h"
#include "tests/updater/updater_fixture.h"
#include "updater/core/updater_token.h"

#include <QTimer>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace updunit1;
using test_support::readFile;
using test_support::TestReleaseKey;
using test_support::UpdaterWindow;
using test_support::VornsrvProcess;

namespace {

namespace fs = std::filesystem;

const std::string kOldProgram = "#!/bin/sh\necho old\n";

// The new client: records that it ran, whole, beside itself.
std::string newProgram(const std::string& folder) {
  return "#!/bin/sh\n" + test_support::writeWholeCommand("echo new client", folder + "ran.txt") +
         "\n";
}

// The updater as the client starts it, for the server at `root`, with an
// old client in its folder.
class UpdaterDownloadTest : public ::testing::Test {
protected:
  void startFor(const std::string& root) {
    window = std::make_unique<UpdaterWindow>(
        std::vector<std::string>{UpdaterToken, root + "vornnc/", "script", "VORNscript"});
    Form1->FormActivate();
    test_support::writeFile(oldPath(), kOldProgram);
    fs::permissions(oldPath(), fs::perms(0750));
  }
  std::string oldPath() const { return window->exeDir() + "VORNscript"; }
  void press() { Form1->btIniMouseDown(platform::MouseButton::Left, 1, 1); }
  // The old program byte for byte, with nothing written beside it.
  void expectOldProgramAlone() {
    EXPECT_EQ(readFile(oldPath()), kOldProgram);
    EXPECT_EQ(std::distance(fs::directory_iterator(window->exeDir()), fs::directory_iterator()), 1);
    EXPECT_FALSE(platform::Application::terminated());
  }

  TestReleaseKey key;
  std::unique_ptr<UpdaterWindow> window;
};

class UpdaterServerDownloadTest : public UpdaterDownloadTest {
protected:
  UpdaterServerDownloadTest() { startFor(server.root()); }
  void publish(const std::string& program, const std::string& signature) {
    server.putProgramFile("VORNscript", program);
    if (!signature.empty())
      server.putProgramFile("VORNscript.sig", signature);
  }
  VornsrvProcess server;
};

TEST_F(UpdaterServerDownloadTest, ASignedProgramReplacesTheOldOneKeepsItsModeAndRuns) {
  const std::string program = newProgram(window->exeDir());
  publish(program, key.sign(program));
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Executando...");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_TRUE(platform::Application::terminated());
  EXPECT_EQ(test_support::waitForFile(window->exeDir() + "ran.txt"), "new client\n");
  EXPECT_EQ(readFile(oldPath()), program);
  EXPECT_EQ(fs::status(oldPath()).permissions(), fs::perms(0750));
}

TEST_F(UpdaterServerDownloadTest, AFileTheServerLacksNamesItAndLeavesTheOldProgram) {
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Erro no download do arquivo VORNscript!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clLime);
  expectOldProgramAlone();
  // Start may be pressed again, and now it works.
  const std::string program = newProgram(window->exeDir());
  publish(program, key.sign(program));
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Executando...");
}

TEST_F(UpdaterServerDownloadTest, AProgramThatDoesNotVerifyIsRefused) {
  const std::string program = newProgram(window->exeDir());
  TestReleaseKey other;
  const std::string otherSignature = other.sign(program);
  setenv(kReleaseKeySetting, key.publicKeyHex().c_str(), 1);
  const struct {
    const char* why;
    std::string program;
    std::string signature;
    std::string status;
  } kCases[] = {
      {"no signature", program, "", "Arquivo VORNscript sem assinatura!"},
      {"a cut signature", program, key.sign(program).substr(0, 40),
       "Arquivo VORNscript sem assinatura!"},
      {"another key's", program, otherSignature, "Assinatura do arquivo VORNscript não confere!"},
      {"a changed program", program + "rm -rf ~\n", key.sign(program),
       "Assinatura do arquivo VORNscript não confere!"},
      {"an empty program", "", key.sign(""), "Arquivo VORNscript vazio no servidor!"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    fs::remove(server.dataDir() + "/vornnc/VORNscript.sig");
    publish(c.program, c.signature);
    press();
    EXPECT_EQ(Form1->Stk->caption(), c.status);
    expectOldProgramAlone();
  }
}

TEST_F(UpdaterServerDownloadTest, WithoutAKeySetNothingIsFetched) {
  unsetenv(kReleaseKeySetting);
  const std::string program = newProgram(window->exeDir());
  publish(program, key.sign(program));
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Chave de verificação não definida!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  expectOldProgramAlone();
}

// A file that cannot be written (here past the file size limit, as on a
// full disk) is a failed download.
TEST_F(UpdaterServerDownloadTest, AProgramThatCannotBeWrittenLeavesTheOldOne) {
  const std::string program = newProgram(window->exeDir());
  publish(program, key.sign(program));
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &small);
  press();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(Form1->Stk->caption(), "Erro no download do arquivo VORNscript!");
  expectOldProgramAlone();
}

// The gauge follows the announced length; work events run for both
// transfers, program and signature, each showing the lamp lime, and leave
// the gauge and the status line empty at their end.
TEST_F(UpdaterServerDownloadTest, TheGaugeFollowsTheAnnouncedLength) {
  const std::string program = newProgram(window->exeDir()) + std::string(300000, '#');
  publish(program, key.sign(program));
  std::vector<int> maxima;
  int highest = 0;
  const auto begin = Form1->WDown->onWorkBegin;
  Form1->WDown->onWorkBegin = [&](std::int64_t length) {
    begin(length);
    maxima.push_back(Form1->G1->maximum());
  };
  const auto work = Form1->WDown->onWork;
  Form1->WDown->onWork = [&](std::int64_t count) {
    // The press lit the lamp already: each work event must light it again.
    Form1->Led->setBrushColor(platform::clMaroon);
    work(count);
    highest = std::max(highest, Form1->G1->progress());
    EXPECT_EQ(Form1->Stk->caption(), "Baixando...");
    EXPECT_EQ(Form1->Led->brushColor(), platform::clLime);
  };
  std::vector<std::string> statusAtEnds;
  const auto end = Form1->WDown->onWorkEnd;
  Form1->WDown->onWorkEnd = [&] {
    end();
    statusAtEnds.push_back(Form1->Stk->caption());
  };
  press();
  EXPECT_EQ(maxima, (std::vector<int>{int(program.size()), 64}));
  EXPECT_EQ(highest, int(program.size()));
  EXPECT_EQ(Form1->G1->progress(), 0);
  EXPECT_EQ(statusAtEnds, (std::vector<std::string>{"", ""}));
}

// A reply that announces no length (chunked) still downloads; the gauge
// shows no progress.
TEST_F(UpdaterDownloadTest, AReplyWithoutALengthWorksWithAnEmptyGauge) {
  std::string program;
  test_support::CaptureServer capture([&](const httplib::Request& req, httplib::Response& res) {
    const std::string body = req.path.ends_with(".sig") ? key.sign(program) : program;
    res.set_chunked_content_provider("application/octet-stream",
                                     [body](size_t, httplib::DataSink& sink) {
                                       sink.write(body.data(), body.size());
                                       sink.done();
                                       return true;
                                     });
  });
  startFor(capture.root());
  program = newProgram(window->exeDir());
  int highest = 0;
  const auto work = Form1->WDown->onWork;
  Form1->WDown->onWork = [&](std::int64_t count) {
    work(count);
    highest = std::max(highest, Form1->G1->progress());
  };
  press();
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(Form1->Stk->caption(), "Executando...");
  EXPECT_EQ(readFile(oldPath()), program);
  // The updater's connection goes before the server, which would wait for it.
  window.reset();
}

TEST_F(UpdaterDownloadTest, ABodyShorterThanItsLengthIsAFailedDownload) {
  core_test::LoopbackServer raw([](const core_test::RawRequest&) {
    return core_test::Reply{{{0, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n#!/bin/sh\n"}}};
  });
  startFor(raw.url("/"));
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Erro no download do arquivo VORNscript!");
  expectOldProgramAlone();
}

// A reply that stops half way and leaves the connection open in silence.
core_test::Reply stalledReply(const core_test::RawRequest&) {
  return core_test::Reply{{{0, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n#!/bin/sh\n"}},
                          true};
}

// The updater gives a silent server five seconds. The test gives it half a
// second, and the server stays silent for a minute before it sends the rest
// of the program: an updater that waited it out would get the program and
// say something else than the failed download.
TEST_F(UpdaterDownloadTest, ASilentServerIsGivenUpAfterTheTimeOut) {
  core_test::LoopbackServer raw([](const core_test::RawRequest&) {
    return core_test::Reply{
        {{0, "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n#!/bin/sh\n"}, {60000, "exit 0\n"}}};
  });
  startFor(raw.url("/"));
  EXPECT_EQ(Form1->WDown->connectTimeoutMs, 5000);
  EXPECT_EQ(Form1->WDown->readTimeoutMs, 5000);
  Form1->WDown->readTimeoutMs = 500;
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Erro no download do arquivo VORNscript!");
  expectOldProgramAlone();
}

// The stop button, pressed while the download waits on a silent server,
// ends it; start may be pressed again. The time-out is far beyond the
// test's run, so the stop, not the time-out, ends the download, as the
// status says.
TEST_F(UpdaterDownloadTest, StopEndsARunningDownload) {
  core_test::LoopbackServer raw(stalledReply);
  startFor(raw.url("/"));
  Form1->WDown->readTimeoutMs = 120000;
  QTimer::singleShot(300, [] { Form1->btStpMouseDown(platform::MouseButton::Left, 1, 1); });
  press();
  EXPECT_EQ(Form1->Stk->caption(), "Download interrompido!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_EQ(Form1->G1->progress(), 0);
  expectOldProgramAlone();
  EXPECT_FALSE(Downloading);
}

// A second press while the download runs does not start another.
TEST_F(UpdaterDownloadTest, StartPressedDuringADownloadIsIgnored) {
  core_test::LoopbackServer raw(stalledReply);
  startFor(raw.url("/"));
  bool pressedAgain = false;
  QTimer::singleShot(200, [&] {
    Form1->btIniMouseDown(platform::MouseButton::Left, 1, 1);
    pressedAgain = true;
    Form1->btStpMouseDown(platform::MouseButton::Left, 1, 1);
  });
  press();
  EXPECT_TRUE(pressedAgain);
  EXPECT_EQ(Form1->Stk->caption(), "Download interrompido!");
}

// Closing while a download runs ends the updater, writes nothing and starts
// nothing.
TEST_F(UpdaterDownloadTest, CloseDuringADownloadEndsWithoutWriting) {
  core_test::LoopbackServer raw(stalledReply);
  startFor(raw.url("/"));
  QTimer::singleShot(300, [] { Form1->btFimMouseUp(platform::MouseButton::Left, 1, 1); });
  press();
  EXPECT_TRUE(platform::Application::terminated());
  EXPECT_EQ(readFile(oldPath()), kOldProgram);
  EXPECT_NE(Form1->Stk->caption(), "Executando...");
}

} // namespace
