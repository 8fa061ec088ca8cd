// The updater's window: its shape, the command line read at activation,
// dragging, and the stop and close buttons when no download runs.
#include "tests/updater/updater_fixture.h"
#include "updater/core/updater_token.h"

#include <QImage>
#include <gtest/gtest.h>

using test_support::UpdaterWindow;
using namespace updunit1;

namespace {

// No test here presses start, so this address is only read and stored, never fetched.
const std::string kBase = "http://127.0.0.1:9/vornnc/";

TEST(UpdaterWindowTest, StandsReadyShapedToItsFrame) {
  UpdaterWindow window({UpdaterToken, kBase});
  EXPECT_EQ(Form1->size(), QSize(400, 60));
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  // The mask cut from the frame picture leaves the corner out and keeps the centre of the 400 by
  // 60 window.
  EXPECT_FALSE(Form1->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(Form1->mask().contains(QPoint(200, 30)));
  EXPECT_EQ(Form1->Label4->caption(), "VORN Quivela - mobile");
  EXPECT_EQ(Form1->Stk->caption(), "Pronto para baixar a nova versão do programa!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  // Without FormActivate the arguments are never read, so title and file keep the defaults the
  // fixture restores.
  EXPECT_EQ(Form1->G1->progress(), 0);
  EXPECT_FALSE(Form1->btUp2->isVisible());
}

TEST(UpdaterWindowTest, TheClientsArgumentsNameTheTitleAndTheFile) {
  UpdaterWindow window({UpdaterToken, kBase, "script", "VORNscript"});
  // Called directly rather than through show, so no window system has to deliver the activation.
  Form1->FormActivate();
  // Every activation reads them again, with the same result.
  Form1->FormActivate();
  EXPECT_FALSE(platform::Application::terminated());
  EXPECT_EQ(UpdBaseUrl, kBase);
  // The third argument becomes the suffix after "VORN Quivela - ".
  EXPECT_EQ(Form1->Label4->caption(), "VORN Quivela - script");
  EXPECT_EQ(UpdFileName, "VORNscript");
}

TEST(UpdaterWindowTest, TokenAndBaseAloneKeepTheTitleAndTheDefaultFile) {
  UpdaterWindow window({UpdaterToken, kBase});
  Form1->FormActivate();
  EXPECT_FALSE(platform::Application::terminated());
  EXPECT_EQ(Form1->Label4->caption(), "VORN Quivela - mobile");
  EXPECT_EQ(UpdFileName, "VORNnc");
}

// The whole table of starts that end it is in the arguments' own tests;
// here the window acts on one, once shown.
TEST(UpdaterWindowTest, AStartThatIsNotTheClientsEndsAtTheActivation) {
  // "../VORNscript" holds a folder separator, so the whole line is refused although token and base
  // are right.
  UpdaterWindow window({UpdaterToken, kBase, "script", "../VORNscript"});
  // show brings the activation through the platform, so the termination is waited for rather than
  // checked at once.
  Form1->show();
  EXPECT_TRUE(test_support::waitForTerminated());
  // A refused start takes nothing from the line; the file name stays at its default.
  EXPECT_EQ(UpdFileName, "VORNnc");
}

TEST(UpdaterWindowTest, TheFrameAndTheLabelsDragTheWindow) {
  UpdaterWindow window({UpdaterToken, kBase});
  Form1->move(100, 100);
  for (platform::MouseEvents* surface : std::initializer_list<platform::MouseEvents*>{
           Form1->Imp, Form1->Label4, Form1->Stk, Form1->Label1}) {
    const QPoint start = Form1->pos();
    // The right button drags too: ImpMouseDown ignores which button was pressed.
    surface->onMouseDown(platform::MouseButton::Right, 10, 5);
    surface->onMouseMove(25, 1);
    surface->onMouseUp(platform::MouseButton::Right, 25, 1);
    // The move follows the pointer's shift from the press: (25 - 10, 1 - 5) = (15, -4).
    EXPECT_EQ(Form1->pos(), start + QPoint(15, -4));
    surface->onMouseMove(40, 40);
    // After the release Dragging is false, so further moves leave the window where it is.
    EXPECT_EQ(Form1->pos(), start + QPoint(15, -4));
  }
}

TEST(UpdaterWindowTest, StopWhileIdleShowsTheInterruptedState) {
  UpdaterWindow window({UpdaterToken, kBase});
  // Idle, Downloading is false and Interrupted stays unset, yet the status and lamp still show the
  // interrupted state.
  Form1->btStpMouseDown(platform::MouseButton::Left, 1, 1);
  EXPECT_EQ(Form1->Stk->caption(), "Download interrompido!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_EQ(Form1->btStp->picture(), Form1->btDw2->picture());
  // btStpMouseUp takes the image whose face it restores; the start button's release uses the same
  // handler.
  Form1->btStpMouseUp(*Form1->btStp);
  EXPECT_EQ(Form1->btStp->picture(), Form1->btUp2->picture());
}

// The close button ends the updater and starts nothing, whatever the
// second argument names.
TEST(UpdaterWindowTest, CloseEndsAndStartsNothing) {
  UpdaterWindow window({UpdaterToken, "probe", "script", "VORNscript"});
  Form1->FormActivate();
  const std::string program = window.exeDir() + "probe.exe";
  // The script leaves a file named ran beside itself if anything starts it.
  test_support::writeFile(program, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  Form1->btFimMouseDown(platform::MouseButton::Left, 1, 1);
  EXPECT_EQ(Form1->btFim->picture(), Form1->btDw->picture());
  Form1->btFimMouseUp(platform::MouseButton::Left, 1, 1);
  EXPECT_EQ(Form1->btFim->picture(), Form1->btUp->picture());
  // btFimMouseUp terminates at once, so no waiting is needed here.
  EXPECT_TRUE(platform::Application::terminated());
  // A second passes without the probe's mark appearing, so nothing was started.
  EXPECT_FALSE(test_support::waitFor(
      [&] { return std::filesystem::exists(window.exeDir() + "ran"); }, 1000));
}

} // namespace
