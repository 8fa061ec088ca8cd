#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "platform/ui/color.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using test_support::CapturedRequest;
using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::readFile;
using test_support::writeFile;

namespace {

namespace fs = std::filesystem;

// A loopback port whose connections the system accepts and nobody ever
// answers: the listening socket is never read.
class SilentServer {
public:
  SilentServer() {
    mFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(mFd, 8);
    socklen_t size = sizeof address;
    ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &size);
    mPort = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(mFd); }
  std::string root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

private:
  int mFd;
  int mPort;
};

// An open adventure ABC in the program folder, as opening it leaves things.
void openAdventure(const ClientWindows& windows, const std::string& pfx = "ABC") {
  Form1->Login = "ana";
  Form1->Senha = "pw";
  Form1->Pfx = pfx;
  Form1->AdvDir = windows.exeDir() + pfx + "/";
  fs::create_directories(Form1->AdvDir);
}

TEST(DownloadTest, FirstDownloadSetsTheTimeOutsAndDropsTheCredentials) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  EXPECT_EQ(Form1->Http->connectTimeoutMs, 0);
  EXPECT_EQ(Form1->Http->readTimeoutMs, 0);
  Form1->Http->request.username = "ana";
  Form1->Http->request.password = "pw";
  Form1->Http->request.basicAuthentication = true;
  EXPECT_TRUE(Form1->FetchProgramFile("vornupd"));
  EXPECT_EQ(Form1->Http->connectTimeoutMs, 5000);
  EXPECT_EQ(Form1->Http->readTimeoutMs, 5000);
  EXPECT_EQ(Form1->Http->request.username, "");
  EXPECT_EQ(Form1->Http->request.password, "");
  EXPECT_FALSE(Form1->Http->request.basicAuthentication);
  const auto requests = capture.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/vornnc/vornupd");
  EXPECT_EQ(requests[0].headers.count("Authorization"), 0u);
  EXPECT_EQ(readFile(windows.exeDir() + "vornupd"), "Ok");
}

TEST(DownloadTest, ASilentServerIsGivenUpAfterFiveSecondsOnceADownloadRan) {
  CaptureServer capture;
  SilentServer silent;
  ClientWindows windows(capture.root());
  openAdventure(windows);
  Form1->FetchAdventureFile("fundo.png");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Form1->HttpGetText(silent.root() + "vornnc/fkolm/qncLsScp.php"), "Tente novamente!");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(seconds, 4.5);
  EXPECT_LT(seconds, 9.0);
}

TEST(DownloadTest, AnHttpErrorLeavesTheOldFileAlone) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("partial", "text/plain");
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  writeFile(Form1->AdvDir + "chuva.mp3", "old sound");
  EXPECT_FALSE(Form1->FetchLibrarySound("chuva.mp3"));
  EXPECT_EQ(readFile(Form1->AdvDir + "chuva.mp3"), "old sound");
  EXPECT_FALSE(Form1->FetchProgramFile("vornupd"));
  EXPECT_FALSE(fs::exists(windows.exeDir() + "vornupd"));
  EXPECT_TRUE(windows.reports.empty());
}

TEST(UploadTest, ASoundGoesAsAJpegPartNamedByItsFullPath) {
  // The server hands multipart bodies over already split into their parts.
  std::vector<httplib::MultipartFormData> parts;
  CaptureServer capture([&parts](const httplib::Request& req, httplib::Response& res) {
    for (const auto& [name, part] : req.files)
      parts.push_back(part);
    res.set_content("Arquivo gravado", "text/plain");
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  const std::string bytes("ID3\0\x01\x02sound", 11);
  writeFile(Form1->AdvDir + "passos.mp3", bytes);
  Form1->UploadImage("passos.mp3");
  const auto requests = capture.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target,
            "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=pw&Pfx=ABC&Arq=passos.mp3");
  EXPECT_EQ(
      requests[0].headers.find("Content-Type")->second.rfind("multipart/form-data; boundary=", 0),
      0u);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].name, "Img");
  EXPECT_EQ(parts[0].filename, Form1->AdvDir + "passos.mp3");
  EXPECT_EQ(parts[0].content_type, "image/jpg");
  EXPECT_EQ(parts[0].content, bytes);
  EXPECT_EQ(Form2->Stg->caption(), "Arquivo gravado");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

TEST(UploadTest, AMissingFileRaisesBeforeAnythingIsSent) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  openAdventure(windows);
  EXPECT_ANY_THROW(Form1->UploadImage("nada.png"));
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_EQ(Form1->Led->brushColor(), platform::clRed);
  EXPECT_EQ(Form2->Stg->caption(), "Fazendo upload, aguarde...");
}

TEST(UploadTest, AFailedPostRaisesAndKeepsTheWaitingText) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  writeFile(Form1->AdvDir + "a.png", "png");
  EXPECT_ANY_THROW(Form1->UploadImage("a.png"));
  EXPECT_EQ(Form1->Led->brushColor(), platform::clRed);
  EXPECT_EQ(Form2->Stg->caption(), "Fazendo upload, aguarde...");
}

} // namespace
