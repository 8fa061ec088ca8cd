#include "client/core/colors.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>
#include <QWebEngineView>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::readFile;
using test_support::VornsrvProcess;
using test_support::writeFile;

namespace {

namespace fs = std::filesystem;

platform::Color captionColor(const platform::Label* label) {
  return platform::fromQColor(label->palette().color(QPalette::WindowText));
}

// --- Opening an adventure

// The adventure "Minha aventura" (stored as the lists send it, with "_") of
// the account ana, with a value of its own on every data line.
class AdventureServer {
public:
  AdventureServer() {
    idx = server.addAccount("ana", "pw");
    server.addAdventure("ABC", "Minha_aventura", "ana");
    vornsrv::AdventureParams p;
    p.janWd = "1000", p.janHt = "700", p.telPx = "11", p.telPy = "12", p.telWd = "800";
    p.telHt = "400", p.msgPx = "13", p.msgPy = "450", p.msgWd = "790", p.msgHt = "150";
    p.bgColor = "FF8000", p.textColor = "FFFFFF", p.linkColor = "00FF00";
    p.panel = "painel.png", p.startScript = "entrada", p.font = "Verdana";
    p.regCount = "3", p.screenMode = "*", p.typeLetter = "P";
    server.store().setAdventureParams("ABC", p);
    server.putFile("ABC", "painel.png", "painel bytes");
    server.putScript("ABC", "inicio", "fim\r\n");
  }
  void setPanel(const std::string& panel) {
    auto adventure = server.store().adventure("ABC");
    adventure->params.panel = panel;
    server.store().setAdventureParams("ABC", adventure->params);
  }
  VornsrvProcess server;
  std::string idx;
};

void logIn(const std::string& password = "pw") {
  Form1->Login = "ana";
  Form1->Senha = password;
  Form4->Cbx->setChecked(false);
}

TEST(LoadAdventureTest, DataLinesReachTheirPlaces) {
  AdventureServer site;
  ClientWindows windows(site.server.root());
  logIn();
  Form4->RegIndex = 4;
  Form1->LoadAdventure("Minha aventura");
  EXPECT_EQ(Form1->Pfx, "ABC");
  EXPECT_EQ(Form1->AdvDir, windows.exeDir() + "ABC/");
  EXPECT_TRUE(fs::is_directory(windows.exeDir() + "ABC"));
  EXPECT_EQ(Form2->File1->directory(), windows.exeDir() + "ABC");
  EXPECT_EQ(Form2->File2->directory(), windows.exeDir() + "ABC");
  const std::pair<platform::Edit*, const char*> edits[] = {
      {Form2->JanWd, "1000"},     {Form2->JanHt, "700"},         {Form2->TelPx, "11"},
      {Form2->TelPy, "12"},       {Form2->TelWd, "800"},         {Form2->TelHt, "400"},
      {Form2->MsgPx, "13"},       {Form2->MsgPy, "450"},         {Form2->MsgWd, "790"},
      {Form2->MsgHt, "150"},      {Form2->Edit8, "FF8000"},      {Form2->Edit9, "FFFFFF"},
      {Form2->Edit10, "00FF00"},  {Form2->ImgPan, "painel.png"}, {Form2->Edit7, "Verdana"},
      {Form2->Edit18, "entrada"}, {Form2->TotReg, "3"},
  };
  for (const auto& [edit, text] : edits)
    EXPECT_EQ(edit->content(), text);
  EXPECT_EQ(Form1->AdvColor, "FF8000");
  EXPECT_EQ(Form3->WebFnd->brushColor(), 0x000080FFu);
  EXPECT_EQ(Form1->Scp, "entrada");
  EXPECT_EQ(Form1->AdvScreen, "*");
  EXPECT_EQ(Form2->TipAvn->caption(), "P");
  EXPECT_EQ(Form4->RegIndex, 0);
  EXPECT_EQ(readFile(windows.exeDir() + "ABC/painel.png"), "painel bytes");
  EXPECT_TRUE(windows.reports.empty());
}

TEST(LoadAdventureTest, AnExistingFolderIsNeitherRecreatedNorEmptied) {
  AdventureServer site;
  site.setPanel("");
  ClientWindows windows(site.server.root());
  logIn();
  Form1->LoadAdventure("Minha aventura");
  EXPECT_TRUE(fs::is_empty(windows.exeDir() + "ABC")) << "no panel picture, no download";
  EXPECT_EQ(Form2->ImgPan->content(), "");
  writeFile(windows.exeDir() + "ABC/inicio.scp", "guardado");
  Form1->LoadAdventure("Minha aventura");
  EXPECT_EQ(readFile(windows.exeDir() + "ABC/inicio.scp"), "guardado");
  EXPECT_TRUE(windows.reports.empty());
}

TEST(LoadAdventureTest, ARefusedReplyChangesNothing) {
  AdventureServer site;
  ClientWindows windows(site.server.root());
  logIn("errada");
  Form1->Pfx = "OLD";
  Form1->Scp = "velho";
  Form2->JanWd->setContent("640");
  Form4->RegIndex = 3;
  Form1->LoadAdventure("Minha aventura");
  Form1->Senha = "pw";
  Form1->LoadAdventure("Outra aventura");
  EXPECT_EQ(Form1->Pfx, "OLD");
  EXPECT_EQ(Form1->Scp, "velho");
  EXPECT_EQ(Form2->JanWd->content(), "640");
  EXPECT_EQ(Form4->RegIndex, 3);
  EXPECT_FALSE(fs::exists(windows.exeDir() + "ABC"));
}

// Nineteen data lines, or a prefix that would leave the program's folder:
// nothing changes and nothing is reported.
TEST(LoadAdventureTest, AShortOrUnsafeReplyChangesNothing) {
  std::string reply;
  CaptureServer capture([&](const httplib::Request&, httplib::Response& res) {
    res.set_content(reply, "text/html");
  });
  ClientWindows windows(capture.root());
  logIn();
  Form1->Pfx = "OLD";
  Form2->JanWd->setContent("640");
  std::string lines = "Ok\r\nABC";
  for (int i = 2; i <= 19; ++i)
    lines += "\r\n" + std::to_string(i);
  for (const std::string& r :
       {lines, std::string("Ok"), std::string(), "Ok\r\n..\r\n" + lines.substr(9) + "\r\nR"}) {
    reply = r;
    Form1->LoadAdventure("Minha aventura");
    EXPECT_EQ(Form1->Pfx, "OLD") << r;
    EXPECT_EQ(Form2->JanWd->content(), "640") << r;
  }
  EXPECT_TRUE(windows.reports.empty());
  EXPECT_FALSE(fs::exists(windows.exeDir() + "ABC"));
  const auto requests = capture.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].target, "/vornnc/fkolm/scpDados.php?Login=ana&Senha=pw&Adv=Minha_aventura");
}

// --- Saving a script

class SaveScriptTest : public ::testing::Test {
protected:
  // An open adventure ABC with the script inicio in the editor.
  void open(ClientWindows& windows, const std::string& password = "pw") {
    logIn(password);
    Form1->Pfx = "ABC";
    Form1->Scp = "inicio";
    Form1->Idx = site.idx;
    Form1->AdvDir = windows.exeDir() + "ABC/";
    fs::create_directories(Form1->AdvDir);
    Form4->TextOwner = Form1->ScriptPlaceOf("inicio");
    Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  }
  std::string stored() { return site.server.store().script("ABC", "inicio").value_or("?"); }
  AdventureServer site;
};

TEST_F(SaveScriptTest, TheTextReachesTheServerByteForByte) {
  ClientWindows windows(site.server.root());
  open(windows);
  // A no-break space is no blank, at the end of a line too.
  Form4->Memo3->setText("// Olá, ação!\r\nmsg=\u00A0çã é\u00A0\r\n\r\n\r\n\r\n    ");
  Form4->btGrsClick();
  EXPECT_EQ(Form4->Memo3->text(), "// Olá, ação!\nmsg=\u00A0çã é\u00A0");
  EXPECT_EQ(stored(), "// Olá, ação!\r\nmsg=\u00A0çã é\u00A0\r\n");
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), stored());
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kSavedColor);
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  Form4->Memo3->setText("  ");
  Form4->btGrsClick();
  EXPECT_EQ(stored(), "  \r\n") << "a single blank line is sent";
  EXPECT_TRUE(windows.reports.empty());
}

// Shift+Enter breaks a line without a new block of the editor's: the
// server and the local copy get a line break there all the same.
TEST_F(SaveScriptTest, AShiftEnterBreakIsStoredAsALineBreak) {
  ClientWindows windows(site.server.root());
  open(windows);
  Form4->Memo3->setText("  msg= um  fim");
  QTextCursor cursor(Form4->Memo3->document());
  cursor.setPosition(9);
  Form4->Memo3->setTextCursor(cursor);
  QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
  QCoreApplication::sendEvent(Form4->Memo3, &shiftEnter);
  ASSERT_EQ(Form4->Memo3->document()->blockCount(), 1);
  Form4->btGrsClick();
  EXPECT_EQ(stored(), "  msg= um\r\n  fim\r\n");
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), stored());
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(SaveScriptTest, EverySaveAddsANumberedCopyRefillingAGap) {
  ClientWindows windows(site.server.root());
  open(windows);
  for (const char* text : {"um", "dois", "três"}) {
    Form4->Memo3->setText(text);
    Form4->btGrsClick();
  }
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), "um\r\n");
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio(1).scp"), "dois\r\n");
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio(2).scp"), "três\r\n");
  fs::remove(Form1->AdvDir + "inicio(1).scp");
  Form4->Memo3->setText("quatro");
  Form4->btGrsClick();
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio(1).scp"), "quatro\r\n");
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "inicio(3).scp"));
  EXPECT_TRUE(windows.reports.empty());
}

// Neither a refusal nor a failed POST is taken for a save: the mark stays
// unsaved, the author is told, and the copy is on disk all the same.
TEST_F(SaveScriptTest, ARefusedStoreIsNotMarkedSaved) {
  ClientWindows windows(site.server.root());
  open(windows, "errada");
  Form4->Memo3->setText("texto novo");
  platform::Application::guard([] { Form4->btGrsClick(); });
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor);
  ASSERT_EQ(windows.reports.size(), 1u);
  EXPECT_NE(windows.reports[0].find("Login ou senha inválidos!"), std::string::npos)
      << windows.reports[0];
  EXPECT_EQ(stored(), "fim\r\n");
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), "texto novo\r\n");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

TEST_F(SaveScriptTest, AnUnreachableServerIsNotMarkedSaved) {
  ClientWindows windows; // nobody listens on its port
  open(windows);
  Form4->lbGrs->setFontColor(TForm4::kSavedColor);
  Form4->Memo3->setText("texto novo");
  platform::Application::guard([] { Form4->btGrsClick(); });
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor);
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), "texto novo\r\n");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// A copy that cannot be written never hides the store's outcome, nor the
// store the copy's failure.
struct CopyFailure {
  const char* name;
  const char* password;
  bool serverUp;
  bool stored;
  std::vector<const char*> reported;
};

const CopyFailure kCopyFailures[] = {
    {"Refused", "errada", true, false, {"Login ou senha inválidos!", "Cópia local não gravada"}},
    {"Unreachable", "pw", false, false, {"Cópia local não gravada"}},
    {"Stored", "pw", true, true, {"Cópia local não gravada"}},
};

TEST_F(SaveScriptTest, AFailedCopyIsReportedBesideTheStoresOutcome) {
  for (const CopyFailure& c : kCopyFailures) {
    SCOPED_TRACE(c.name);
    ClientWindows windows(c.serverUp ? site.server.root() : "http://127.0.0.1:9/");
    open(windows, c.password);
    fs::remove_all(Form1->AdvDir);
    writeFile(windows.exeDir() + "ABC", "a file where the folder was");
    Form4->Memo3->setText(c.name);
    platform::Application::guard([] { Form4->btGrsClick(); });
    EXPECT_EQ(captionColor(Form4->lbGrs), c.stored ? TForm4::kSavedColor : TForm4::kUnsavedColor);
    EXPECT_EQ(stored() == std::string(c.name) + "\r\n", c.stored);
    ASSERT_EQ(windows.reports.size(), 1u);
    for (const char* text : c.reported)
      EXPECT_NE(windows.reports[0].find(text), std::string::npos) << windows.reports[0];
    EXPECT_EQ(windows.reports[0].rfind("Cópia local não gravada", 0) == 0, c.stored)
        << "a failed store is named first: " << windows.reports[0];
  }
}

// The registers are read again only when the panel is open on them: a
// closed panel on the registers page and an open one on the palette are
// both left alone.
TEST_F(SaveScriptTest, RegistersAreReadAgainOnlyWhenThePanelShowsThem) {
  ClientWindows windows(site.server.root());
  open(windows);
  Form4->Memo3->setText("fim");
  const struct {
    int width;
    int page;
  } untouched[] = {{930, 1}, {1185, 0}};
  for (const auto& c : untouched) {
    Form4->setWidth(c.width);
    Form4->Abook1->setPageIndex(c.page);
    Form4->btGrsClick();
    EXPECT_EQ(Form4->Lbx7->itemCount(), 0) << c.width;
    EXPECT_EQ(Form4->Abook1->pageIndex(), c.page) << c.width;
  }
  Form4->Abook1->setPageIndex(1);
  Form4->btGrsClick();
  EXPECT_EQ(Form4->Lbx7->itemList(),
            (std::vector<std::string>{"Reg: 0 = 0", "Reg: 1 = 0", "Reg: 2 = 0"}));
}

// With "ligado" ticked the save sends the preview to the run page; unticked,
// nothing is sent. The ticked save comes first and shows how soon the
// browser reports a navigation; the unticked one is then given many times
// that before it counts as sending nothing.
TEST_F(SaveScriptTest, ThePreviewRunsTheSavedScriptOnlyWhenLigado) {
  ClientWindows windows(site.server.root());
  open(windows);
  int runs = 0;
  bool loaded = false;
  const std::string runPage = "exescp.php?Idx=" + site.idx + "&Pfx=ABC&Scp=inicio";
  Form3->Web->onBeforeNavigate = [&](const std::string& url) {
    if (url.find(runPage) != std::string::npos)
      ++runs;
  };
  QObject::connect(Form3->Web, &platform::WebBrowser::loadFinished, [&](bool) { loaded = true; });
  Form4->Memo3->setText("fim");
  Form4->Cbx->setChecked(true);
  QElapsedTimer reported;
  reported.start();
  Form4->btGrsClick();
  ASSERT_TRUE(test_support::waitFor([&] { return runs >= 1; }));
  const qint64 reportMs = reported.elapsed();
  EXPECT_TRUE(test_support::waitFor(
      [] { return Form3->Web->currentUrl().find("exescp.php") != std::string::npos; }));
  // The browser may fold the two equal loads into one; both are over once
  // a load has finished and the loop has run a while.
  test_support::waitFor([&] { return loaded; });
  test_support::waitFor([] { return false; }, 300);
  runs = 0;
  Form4->Cbx->setChecked(false);
  Form4->btGrsClick();
  EXPECT_FALSE(test_support::waitFor([&] { return runs > 0; },
                                     static_cast<int>(std::max<qint64>(2000, 10 * reportMs))));
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
