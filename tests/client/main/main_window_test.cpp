/*
 * Checks Form1's start state, its top-bar controls, the background toggle, exit and close, and the
 * HTTP helpers: HttpGetText's replies, fallback texts and status lamp, the logout request sent
 * when the windows are torn down, the space and underscore converters, and the version check. Each
 * test builds its own ClientWindows pointed at a fixed address, at a CaptureServer that records
 * requests, or at a running VornsrvProcess when a real reply is needed. The layout checks tie Sb1
 * and Mapa to the 54-pixel height of Topo1, and Topo2's width to Topo1's 150 pixels.
 */
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "platform/ui/color.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"

#include <filesystem>
#include <gtest/gtest.h>

using test_support::CaptureServer;
using test_support::ClientWindows;

namespace {

const std::string kScripts = "vornnc/fkolm/";

// The first address is the site root behind BaseUrl, BaseUrl2 and WebUrl, the second serves only
// BaseUrlSecond; both script bases append "vornnc/fkolm/". Maroon is the lamp's idle colour, to
// which the HttpGetText tests expect it to return.
TEST(MainWindowTest, CreationSetsTheStartValues) {
  ClientWindows windows("http://127.0.0.1:1234/", "http://127.0.0.1:5678/");
  EXPECT_EQ(Form1->top(), 0);
  EXPECT_EQ(Form1->left(), 0);
  EXPECT_EQ(Form1->height(), platform::screenHeight() - 30);
  EXPECT_EQ(Form1->width(), platform::screenWidth());
  EXPECT_EQ(Form1->Sb1->height(), Form1->height() - 54);
  EXPECT_EQ(Form1->Topo2->width(), Form1->width() - 150);
  EXPECT_EQ(Form1->SiteUrl, "http://127.0.0.1:1234/");
  EXPECT_EQ(Form1->BaseUrl, "http://127.0.0.1:1234/vornnc/fkolm/");
  EXPECT_EQ(Form1->BaseUrl2, Form1->BaseUrl);
  EXPECT_EQ(Form1->WebUrl, "http://127.0.0.1:1234/html/brenvo/");
  EXPECT_EQ(Form1->BaseUrlSecond, "http://127.0.0.1:5678/vornnc/fkolm/");
  EXPECT_EQ(Form1->lbVrs->caption(), "0.2c");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_TRUE(Form1->Image22->isVisibleTo(Form1));
  EXPECT_TRUE(Form1->btWeb->isVisibleTo(Form1));
  EXPECT_FALSE(Form1->btAdv->isVisibleTo(Form1));
  EXPECT_FALSE(Form1->btPrm->isVisibleTo(Form1));
  EXPECT_TRUE(Form2->isVisible());
}

// The top bar's buttons, faces and lamp keep the sizes, hints and captions
// the other windows rely on; the map is drawn over its background.
TEST(MainWindowTest, TopBarComponents) {
  ClientWindows windows;
  struct {
    const char* name;
    platform::Image* image;
    int width, height;
    const char* hint;
  } images[] = {
      {"Topo1", Form1->Topo1, 150, 54, ""},
      {"Fim", Form1->Fim, 20, 14, "Encerra o sistema"},
      {"btBtf", Form1->btBtf, 20, 14, "Alterna o fundo do aplicativo"},
      {"btUp", Form1->btUp, 20, 14, ""},
      {"btDw", Form1->btDw, 20, 14, ""},
      {"btUp3", Form1->btUp3, 20, 14, ""},
      {"btDw3", Form1->btDw3, 20, 14, ""},
      {"btUp2", Form1->btUp2, 20, 38, ""},
      {"btDw2", Form1->btDw2, 20, 38, ""},
      {"btUp1", Form1->btUp1, 30, 21, ""},
      {"btDw1", Form1->btDw1, 30, 21, ""},
      {"Tic1", Form1->Tic1, 14, 14, ""},
      {"Tic2", Form1->Tic2, 14, 14, ""},
      {"Qdr", Form1->Qdr, 110, 80, ""},
  };
  for (const auto& c : images) {
    EXPECT_EQ(c.image->width(), c.width) << c.name;
    EXPECT_EQ(c.image->height(), c.height) << c.name;
    EXPECT_EQ(c.image->hint(), c.hint) << c.name;
  }
  // These four images are created hidden, while the others in the table may show.
  for (platform::Image* hidden : {Form1->btUp, Form1->btDw3, Form1->Tic2, Form1->Qdr})
    EXPECT_FALSE(hidden->isVisibleTo(Form1));
  EXPECT_EQ(Form1->Led->width(), 15);
  EXPECT_EQ(Form1->Led->height(), 8);
  EXPECT_EQ(Form1->LabTit->caption(), "VORNscript - Quivela  -  Tomas Corvelha");
  EXPECT_FALSE(Form1->Sb1->isVisibleTo(Form1));
  EXPECT_EQ(Form1->Sb1->top(), 54);
  EXPECT_EQ(Form1->Mapa->width(), Form1->width());
  EXPECT_EQ(Form1->Mapa->height(), Form1->height() - 54);
  EXPECT_TRUE(Form1->Mapa->transparent());
}

// The first press shrinks the window to the 54-pixel top bar and the second restores
// screenHeight() - 30; a height set by hand to 300 still collapses to 54 on the next press.
TEST(MainWindowTest, BackgroundToggle) {
  ClientWindows windows;
  const int full = platform::screenHeight() - 30;
  Form1->btBtfMouseDown();
  EXPECT_EQ(Form1->height(), 54);
  Form1->btBtfMouseDown();
  EXPECT_EQ(Form1->height(), full);
  Form1->setHeight(300);
  Form1->btBtfMouseDown();
  EXPECT_EQ(Form1->height(), 54);
}

// The settings file exists after the press, and the run ends only with the release.
TEST(MainWindowTest, ExitWritesTheSettingsAndEndsTheRun) {
  ClientWindows windows;
  Form1->Login = "ana";
  Form1->FimMouseDown();
  EXPECT_TRUE(std::filesystem::exists(Form1->SettingsPath()));
  Form1->FimMouseUp();
  EXPECT_TRUE(platform::Application::terminated());
}

// The real server's scpVrs.php answers with the same text as lbVrs's caption; this form returns
// the reply through its second argument.
TEST(HttpGetTextTest, RealServerReplyAndLampBackToMaroon) {
  test_support::VornsrvProcess server;
  ClientWindows windows(server.root());
  std::string reply;
  Form1->HttpGetText(Form1->BaseUrl + "scpVrs.php", reply);
  EXPECT_EQ(reply, "0.2c");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

TEST(HttpGetTextTest, OfflineSendsNothing) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  platform::setForcedOffline(true);
  // Forced offline, the fixed offline text comes back without any request reaching the capture
  // server.
  EXPECT_EQ(Form1->HttpGetText(Form1->BaseUrl + "qncLsScp.php?Login=a&Senha=b"), "Sem conexão!!!");
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// A 404, a 500 and a refused connection on port 9 all give the same retry text, neither the body
// "erro" nor an exception.
TEST(HttpGetTextTest, ErrorStatusesAndRefusedConnections) {
  CaptureServer capture([](const httplib::Request& req, httplib::Response& res) {
    res.status = req.path.find("404") != std::string::npos ? 404 : 500;
    res.set_content("erro", "text/plain");
  });
  ClientWindows windows(capture.root());
  EXPECT_EQ(Form1->HttpGetText(capture.root() + "a404"), "Tente novamente!");
  EXPECT_EQ(Form1->HttpGetText(capture.root() + "b500"), "Tente novamente!");
  EXPECT_EQ(Form1->HttpGetText("http://127.0.0.1:9/x"), "Tente novamente!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

TEST(HttpGetTextTest, LampIsLimeWhileTheRequestRuns) {
  platform::Color during = 0;
  CaptureServer capture;
  ClientWindows windows(capture.root());
  // The lamp is painted before pending messages run; a queued call sees it.
  QMetaObject::invokeMethod(
      Form1, [&] { during = Form1->Led->brushColor(); }, Qt::QueuedConnection);
  // The lambda can only see lime if HttpGetText processes pending events while it waits; run after
  // it returned, the lambda would read maroon.
  Form1->HttpGetText(capture.root() + "x");
  EXPECT_EQ(during, platform::clLime);
}

// Destroying ClientWindows sends exactly one scpOut.php request; with no login set, both
// parameters are still sent, empty.
TEST(LogoutTest, ReachesTheServerAtShutDownWithEmptyValues) {
  CaptureServer capture;
  { ClientWindows windows(capture.root()); }
  const auto requests = capture.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/" + kScripts + "scpOut.php?Login=&Senha=");
}

// The logout carries the Login and Senha set during the run, read at teardown.
TEST(LogoutTest, CarriesTheLoginOfTheRun) {
  CaptureServer capture;
  {
    ClientWindows windows(capture.root());
    Form1->Login = "ana";
    Form1->Senha = "pw";
  }
  const auto requests = capture.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/" + kScripts + "scpOut.php?Login=ana&Senha=pw");
}

// The converters replace R whole, also when R is the variable passed as S.
TEST(BlankConverterTest, ReplaceTheResultWholeEvenInPlace) {
  ClientWindows windows;
  std::string r = "old";
  Form1->SpaceToUnderscore("", r);
  EXPECT_EQ(r, "");
  std::string same = " a b ";
  Form1->SpaceToUnderscore(same, same);
  EXPECT_EQ(same, "_a_b_");
  Form1->UnderscoreToSpace(same, same);
  EXPECT_EQ(same, " a b ");
}

TEST(CheckNewVersionTest, AgainstTheServerSetting) {
  test_support::VornsrvProcess server;
  ClientWindows windows(server.root());
  // With the server's default setting no newer version is reported; after version is set to
  // "0.3a", one is.
  EXPECT_FALSE(Form1->CheckNewVersion());
  server.setSetting("version", "0.3a");
  EXPECT_TRUE(Form1->CheckNewVersion());
}

// Unlike HttpGetText, which turns a refused connection into retry text, CheckNewVersion lets
// platform::HttpError reach the caller.
TEST(CheckNewVersionTest, FailureIsRaised) {
  ClientWindows windows("http://127.0.0.1:9/");
  EXPECT_THROW(Form1->CheckNewVersion(), platform::HttpError);
}

} // namespace

namespace {

// Closing the window ends the run as Fim's release does, but only Fim's press writes the settings
// file.
TEST(MainWindowTest, ClosingTheMainWindowEndsTheRunWithoutSettings) {
  ClientWindows windows;
  Form1->show();
  Form1->close();
  EXPECT_TRUE(platform::Application::terminated());
  EXPECT_FALSE(std::filesystem::exists(Form1->SettingsPath()));
}

} // namespace
