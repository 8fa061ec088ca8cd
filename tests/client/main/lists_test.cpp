/*
 * Drives the client's list fillers, the players grid reader and the object viewer against a local
 * HTTP server whose reply for each script name is set by the test, then checks the request target
 * sent and what lands in the windows' lists, grid and images. CannedServer keeps a script-to-reply
 * map behind a mutex, because the handler runs on the server's thread while the test thread writes
 * replies. ListsTest fills Form1's login fields with fixed values and creates the adventure folder
 * under the executable's directory, so every query and file lookup below starts from those values.
 * Each test calls a Form1 method and then reads the Form2 or Form4 controls it writes.
 */
#include "client/core/list_replies.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"

#include <QImage>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

using test_support::CaptureServer;
using test_support::ClientWindows;
using Items = std::vector<std::string>;

namespace {

// --- The fillers against a server that answers canned replies

// Answers each script with the reply set for it, "Ok" for the others.
class CannedServer {
public:
  // The script name is the text after the last slash of the path; httplib keeps the query out of
  // req.path, so a target like "/vornnc/fkolm/qncLsScp.php?Login=..." looks up "qncLsScp.php".
  // Scripts without a set reply get "Ok".
  CannedServer()
      : mServer([this](const httplib::Request& req, httplib::Response& res) {
          std::lock_guard lock(mMutex);
          const std::string script = req.path.substr(req.path.rfind('/') + 1);
          const auto it = mReplies.find(script);
          res.set_content(it == mReplies.end() ? "Ok" : it->second, "text/plain");
        }) {}
  void reply(const std::string& script, const std::string& text) {
    std::lock_guard lock(mMutex);
    mReplies[script] = text;
  }
  std::string root() const { return mServer.root(); }
  std::vector<test_support::CapturedRequest> requests() const { return mServer.requests(); }

private:
  // Declared before mServer, so the mutex and map are built before the server starts answering and
  // destroyed only after it is gone.
  std::mutex mMutex;
  std::map<std::string, std::string> mReplies;
  CaptureServer mServer;
};

class ListsTest : public ::testing::Test {
protected:
  // windows is built from server.root(), which works because server is declared first and so
  // constructed first.
  ListsTest() : windows(server.root()) {
    Form1->Login = "ana";
    Form1->Senha = "pw";
    Form1->Pfx = "abc";
    Form1->Idx = "42";
    Form1->AdvDir = windows.exeDir() + "abc/";
    // ShowObject tests save picture files into AdvDir, and QImage::save fails on a folder that
    // does not exist.
    std::filesystem::create_directories(Form1->AdvDir);
  }
  // Returns an empty string when the server saw no request, so a comparison then fails instead of
  // reading past an empty vector.
  std::string lastTarget() const {
    const auto requests = server.requests();
    return requests.empty() ? std::string() : requests.back().target;
  }

  CannedServer server;
  ClientWindows windows;
};

TEST_F(ListsTest, EachFillerAsksItsScriptAndFillsItsList) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::function<platform::ListBox*()> list;
    std::string script;
    std::string query;
    std::string reply;
    Items items;
  };
  const std::string base = "/vornnc/fkolm/";
  // The expected items show each filler's rules: scripts sort without regard to case ("fim" before
  // "Inicio", which byte order would reverse) and keep underscores; objects turn "_" into spaces;
  // pictures drop the "abc-" prefix, keep ".png" and ".gif" names and drop ".mp3" and upper-case
  // ".PNG" in mode 0, while mode 1 keeps ".jpg" and drops ".bmp"; sounds keep ".mp3" and ".ogg";
  // library sounds send Cat instead of Pfx and keep names as they come.
  const Case cases[] = {
      {"scripts",
       [] { Form1->ListScripts(); },
       [] { return Form2->Lbx2; },
       "qncLsScp.php",
       "?Login=ana&Senha=pw&Pfx=abc",
       "Ok\nsala_b\nInicio\nfim",
       {"fim", "Inicio", "sala_b"}},
      {"library sounds",
       [] { Form1->ListLibrarySounds("agua"); },
       [] { return Form2->Lbx7; },
       "mobLsSom.php",
       "?Login=ana&Senha=pw&Cat=agua",
       "Ok\nrio.mp3\nchuva.ogg",
       {"chuva.ogg", "rio.mp3"}},
      {"objects",
       [] { Form1->ListObjects(); },
       [] { return Form2->Lbx4; },
       "qncLsObj.php",
       "?Login=ana&Senha=pw&Pfx=abc",
       "Ok\nchave_velha\nanel",
       {"anel", "chave velha"}},
      {"pictures",
       [] { Form1->ListImages(0); },
       [] { return Form2->Lbx3; },
       "mobLsArq.php",
       "?Login=ana&Senha=pw&Pfx=abc",
       "Ok\nabc-mapa-1.png\nabc-som.mp3\nabc-foto.PNG\nlogo.gif",
       {"logo.gif", "mapa-1.png"}},
      {"banners",
       [] { Form1->ListImages(1); },
       [] { return Form4->Lbx1; },
       "mobLsArq.php",
       "?Login=ana&Senha=pw&Pfx=abc",
       "Ok\nabc-b.jpg\nabc-c.bmp",
       {"b.jpg"}},
      {"sounds",
       [] { Form1->ListSounds(); },
       [] { return Form2->Lbx8; },
       "mobLsArq.php",
       "?Login=ana&Senha=pw&Pfx=abc",
       "Ok\nabc-som.mp3\nabc-a.png\nabc-x.ogg",
       {"som.mp3", "x.ogg"}},
  };
  // "antigo" is added before every call and never appears in the expected items, so each filler
  // clears its list before filling it.
  for (const Case& c : cases) {
    server.reply(c.script, c.reply);
    c.list()->add("antigo");
    c.call();
    EXPECT_EQ(lastTarget(), base + c.script + c.query) << c.what;
    EXPECT_EQ(c.list()->itemList(), c.items) << c.what;
    // A refused reply leaves the list empty, the old items gone too.
    server.reply(c.script, "Senha errada!");
    c.call();
    EXPECT_TRUE(c.list()->itemList().empty()) << c.what;
  }
}

// Mode 1 fills Form4->Lbx1 and mode 0 fills Form2->Lbx3; each call leaves the other list's items
// untouched.
TEST_F(ListsTest, PictureModesLeaveTheOtherListAlone) {
  server.reply("mobLsArq.php", "Ok\nabc-a.png");
  Form2->Lbx3->add("fica.png");
  Form1->ListImages(1);
  EXPECT_EQ(Form4->Lbx1->itemList(), Items{"a.png"});
  EXPECT_EQ(Form2->Lbx3->itemList(), Items{"fica.png"});
  Form4->Lbx1->clearItems();
  Form4->Lbx1->add("fica.jpg");
  Form1->ListImages(0);
  EXPECT_EQ(Form2->Lbx3->itemList(), Items{"a.png"});
  EXPECT_EQ(Form4->Lbx1->itemList(), Items{"fica.jpg"});
}

// "Ok" with nothing after it, "Ok" with a trailing CRLF, and an empty body all mean no items
// rather than an error: the old item goes and windows.reports stays empty.
TEST_F(ListsTest, OkAloneAndEmptyRepliesLeaveTheListEmpty) {
  for (const char* reply : {"Ok", "Ok\r\n", ""}) {
    server.reply("qncLsScp.php", reply);
    Form2->Lbx2->add("antigo");
    Form1->ListScripts();
    EXPECT_EQ(Form2->Lbx2->itemCount(), 0) << reply;
  }
  EXPECT_TRUE(windows.reports.empty());
}

// With the client forced offline, no call reaches the server, yet the "antigo" put into Lbx4 is
// cleared, so the offline path still empties each list.
TEST_F(ListsTest, OfflineSendsNothingAndLeavesTheListsEmpty) {
  platform::setForcedOffline(true);
  Form2->Lbx4->add("antigo");
  Form1->ListScripts();
  Form1->ListObjects();
  Form1->ListImages(0);
  Form1->ListSounds();
  Form1->ListLibrarySounds("beep");
  EXPECT_TRUE(server.requests().empty());
  for (platform::ListBox* list : {Form2->Lbx2, Form2->Lbx4, Form2->Lbx3, Form2->Lbx8, Form2->Lbx7})
    EXPECT_EQ(list->itemCount(), 0);
}

// Reads the first seven columns of every row that rowCount2() reports, row by row.
std::vector<std::vector<std::string>> gridCells() {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < Form4->Cad->rowCount2(); ++row) {
    rows.emplace_back();
    for (int col = 0; col < 7; ++col)
      rows.back().push_back(Form4->Cad->cell(col, row));
  }
  return rows;
}

// The argument to ListUsers does not reach the query, which takes Pfx from Form1. The "Ok" line
// makes no row; "a|b" puts "a" in column 0 and "b" in column 6, leaving columns 1 to 5 empty; the
// eight-field line fills columns 0 to 5 one field each and leaves "7|8" whole in column 6.
TEST_F(ListsTest, PlayersGridFromTheAccountServer) {
  server.reply("scpLsUsr.php", "Ok\na|b\n1|2|3|4|5|6|7|8");
  Form1->ListUsers("ignorado");
  EXPECT_EQ(lastTarget(), "/vornnc/fkolm/scpLsUsr.php?Login=ana&Senha=pw&Pfx=abc");
  const std::vector<std::vector<std::string>> expected = {{"a", "", "", "", "", "", "b"},
                                                          {"1", "2", "3", "4", "5", "6", "7|8"}};
  EXPECT_EQ(gridCells(), expected);
  // Refused, offline and empty replies keep the rows and cells.
  for (const char* reply : {"Senha errada!", ""}) {
    server.reply("scpLsUsr.php", reply);
    Form1->ListUsers("abc");
    // The grid differs from the list fillers above, which empty their list on these same replies.
    EXPECT_EQ(gridCells(), expected) << reply;
  }
  platform::setForcedOffline(true);
  Form1->ListUsers("abc");
  EXPECT_EQ(gridCells(), expected);
}

// A reply of only "Ok" drops the row count from 3 to 1 while cell (0,0) keeps "velho", so the
// count is set without clearing or writing cells.
TEST_F(ListsTest, PlayersGridOkAloneKeepsOneRowUnwritten) {
  Form4->Cad->setRows(3);
  Form4->Cad->setCell(0, 0, "velho");
  server.reply("scpLsUsr.php", "Ok");
  Form1->ListUsers("abc");
  EXPECT_EQ(Form4->Cad->rowCount2(), 1);
  EXPECT_EQ(Form4->Cad->cell(0, 0), "velho");
}

class ShowObjectTest : public ListsTest {
protected:
  // Lbx4 starts empty here, so the added name sits at index 0 and becomes the selection.
  void selectObject(const std::string& name) {
    Form2->Lbx4->add(name);
    Form2->Lbx4->setItemIndex(0);
  }
  // Form4->Icc0's picture is what ShowObject shows when a picture name is empty or its file is
  // absent.
  const QImage& placeholder() const { return Form4->Icc0->picture(); }
};

TEST_F(ShowObjectTest, FillsBothSetsAndShowsThePictures) {
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(Form1->AdvDir + "chave.png")));
  // After "Ok", the six lines fill LocObj1, ShpObj1 and DscObj1, then the same three for set 2,
  // each trimmed: " sala" becomes "sala" and "chave.png " becomes "chave.png".
  server.reply("scpGtObj.php", "Ok\n sala\nchave.png \numa chave\nbolso\nsumiu.png\nfoi-se");
  Form2->lbObj1->setCaption("Status...");
  Form2->lbObj2->setCaption("Ok");
  selectObject(" chave velha ");
  Form1->ShowObject();
  // The selected " chave velha " is trimmed and its inner space sent as %20 in Nome, after the Idx
  // set by the fixture.
  EXPECT_EQ(lastTarget(),
            "/vornnc/fkolm/scpGtObj.php?Login=ana&Senha=pw&Pfx=abc&Idx=42&Nome=chave%20velha");
  EXPECT_EQ(Form2->LocObj1->content(), "sala");
  EXPECT_EQ(Form2->ShpObj1->content(), "chave.png");
  EXPECT_EQ(Form2->DscObj1->content(), "uma chave");
  EXPECT_EQ(Form2->LocObj2->content(), "bolso");
  EXPECT_EQ(Form2->ShpObj2->content(), "sumiu.png");
  EXPECT_EQ(Form2->DscObj2->content(), "foi-se");
  // Both captions set beforehand end empty once a full reply is shown.
  EXPECT_EQ(Form2->lbObj1->caption(), "");
  EXPECT_EQ(Form2->lbObj2->caption(), "");
  EXPECT_EQ(Form2->FigObj1->picture().size(), QSize(8, 6));
  EXPECT_EQ(Form2->FigObj1->picture().pixelColor(0, 0), QColor(Qt::red));
  // The current state's file is missing: the placeholder stands in.
  ASSERT_FALSE(placeholder().isNull());
  EXPECT_EQ(Form2->FigObj2->picture(), placeholder());
}

// No decoder takes ".PNG", nor a file that cannot be decoded: the image
// then shows nothing rather than the object shown before.
TEST_F(ShowObjectTest, APictureNoDecoderTakesLeavesTheImageEmpty) {
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(Form1->AdvDir + "chave.png")));
  // Saved with an explicit "PNG" format, so the file holds valid PNG data under a ".PNG" name; the
  // null picture later comes from the suffix, not the content.
  ASSERT_TRUE(red.save(QString::fromStdString(Form1->AdvDir + "LAMPADA.PNG"), "PNG"));
  selectObject("chave");
  server.reply("scpGtObj.php", "Ok\nsala\nchave.png\numa chave\nbolso\nchave.png\nfoi-se");
  // The first show puts chave.png into FigObj1, so the null checks after the second show prove the
  // old picture is cleared, not kept.
  Form1->ShowObject();
  ASSERT_EQ(Form2->FigObj1->picture().size(), QSize(8, 6));
  server.reply("scpGtObj.php", "Ok\nsala\nLAMPADA.PNG\numa luz\nbolso\nLAMPADA.PNG\napagada");
  Form1->ShowObject();
  EXPECT_EQ(Form2->ShpObj1->content(), "LAMPADA.PNG");
  EXPECT_TRUE(Form2->FigObj1->picture().isNull());
  EXPECT_TRUE(Form2->FigObj2->picture().isNull());
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(ShowObjectTest, AnEmptyPictureNameShowsThePlaceholder) {
  // Blank second and fifth lines still count as fields, and an empty picture name takes the
  // placeholder for both sets.
  server.reply("scpGtObj.php", "Ok\nsala\n\numa chave\nbolso\n\nnada");
  selectObject("chave");
  Form1->ShowObject();
  EXPECT_EQ(Form2->FigObj1->picture(), placeholder());
  EXPECT_EQ(Form2->FigObj2->picture(), placeholder());
}

TEST_F(ShowObjectTest, ShortRefusedOrOfflineRepliesChangeNothing) {
  Form2->LocObj1->setContent("antes");
  Form2->LocObj2->setContent("antes");
  Form2->lbObj1->setCaption("Ok");
  selectObject("chave");
  // The first reply carries four lines after "Ok", two short of six, and is treated like "Ok"
  // alone, an empty body and a refusal: no field or caption changes and FigObj1 stays null.
  for (const char* reply : {"Ok\nsala\nchave.png\numa chave\nbolso", "Ok", "", "Senha errada!"}) {
    server.reply("scpGtObj.php", reply);
    Form1->ShowObject();
    EXPECT_EQ(Form2->LocObj1->content(), "antes") << reply;
    EXPECT_EQ(Form2->LocObj2->content(), "antes") << reply;
    EXPECT_EQ(Form2->lbObj1->caption(), "Ok") << reply;
    EXPECT_TRUE(Form2->FigObj1->picture().isNull()) << reply;
  }
  platform::setForcedOffline(true);
  Form1->ShowObject();
  EXPECT_EQ(Form2->LocObj1->content(), "antes");
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(ShowObjectTest, NoSelectionSendsNothing) {
  // The item is added but never selected with setItemIndex, so ShowObject sends no request and
  // reports nothing.
  Form2->Lbx4->add("chave");
  Form1->ShowObject();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
