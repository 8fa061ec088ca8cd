/*
 * Drives Form2's scripts page through its click handlers and checks what lands in the editor
 * Form4, the QR popup Form5, the status labels, the local folders and the server's store. The
 * fixture starts a real server holding Ana's adventure "abc", which has two scripts and a screen
 * picture. It then sets Form1's fields and fills the script list the way opening an adventure
 * would. The later tests use AnswerServer instead, which gives one fixed reply to every request
 * and records each one. That lets them pin down LoadScript's handling of replies and check that
 * the new, rename and delete handlers send nothing when they refuse a name or have no selection.
 */
#include "client/core/script_names.h"

#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit5.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"

#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// --- The page against the real server

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;
namespace fs = std::filesystem;

// The stored template keeps "\r\n" line endings: the local copy and the server's script are
// compared with it byte for byte, while the editor shows the same text with "\n" and no final line
// break.
const char* const kTemplate = "//=== Script: cozinha ==============================\r\n"
                              "  retscp= cozinha\r\n"
                              "  fim\r\n";

// Gives -1 when the item is absent, so setItemIndex with a missing name clears the selection
// instead of picking a row.
int indexOf(const platform::ListBox& list, const std::string& item) {
  const Items items = list.itemList();
  const auto at = std::find(items.begin(), items.end(), item);
  return at == items.end() ? -1 : int(at - items.begin());
}

// Ana's adventure "abc" opened, as the adventures page leaves it.
void openAdventure(const std::string& idx, const std::string& exeDir) {
  // The fields are set directly, with no login exchange, so the tests start from an adventure
  // already open.
  Form1->Login = "ana";
  Form1->Senha = "segredo";
  Form1->Idx = idx;
  Form1->Pfx = "abc";
  Form1->AdvDir = exeDir + "abc/";
  fs::create_directories(Form1->AdvDir);
  Form4->Cbx->setChecked(false);
  // Called last, once Pfx and the credentials are in place, so Lbx2 already holds the server's
  // scripts ("inicio", "sala") before any test chooses one.
  Form1->ListScripts();
}

// The browser names its address once the load has started.
std::string shownUrl(const platform::WebBrowser& browser) {
  // Reading currentUrl right after the click could give an empty string, because the load starts
  // later; waitFor polls until a non-empty address is shown.
  test_support::waitFor([&] { return !browser.currentUrl().empty(); });
  return browser.currentUrl();
}

class ScriptsPageTest : public ::testing::Test {
protected:
  ScriptsPageTest() : windows(server.root(), server.root()) {
    const std::string idx = server.addAccount("ana", "segredo");
    server.addAdventure("abc", "Casa", "ana");
    server.putScript("abc", "inicio", "  fim\r\n");
    server.putScript("abc", "sala", "// sala\r\n  telpos= tela.png\r\n  fim\r\n");
    server.putFile("abc", "tela.png", "png bytes");
    openAdventure(idx, windows.exeDir());
  }
  void choose(const std::string& name) {
    Form2->Lbx2->setItemIndex(indexOf(*Form2->Lbx2, name));
    Form2->Lbx2Click();
  }
  // Members are built in declaration order, so server exists before windows is given
  // server.root().
  VornsrvProcess server;
  ClientWindows windows;
};

TEST_F(ScriptsPageTest, ChoosingLoadsTheScriptAndFetchesItsScreenPicture) {
  Form4->hide();
  choose("sala");
  EXPECT_EQ(Form1->Scp, "sala");
  // The server's "\r\n" endings come back as "\n", the final line break is dropped and the caret
  // is put at the start.
  EXPECT_EQ(Form4->Memo3->text(), "// sala\n  telpos= tela.png\n  fim");
  EXPECT_EQ(Form4->Memo3->textCursor().position(), 0);
  EXPECT_EQ(Form4->TelPos->content(), "tela.png");
  EXPECT_EQ(test_support::readFile(Form1->AdvDir + "tela.png"), "png bytes");
  // Choosing a script turns the editor to page 1 and shows it, even though the test hid it first.
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  EXPECT_TRUE(Form4->visible());
  EXPECT_TRUE(windows.reports.empty());
}

// A listed script the server does not send: the editor, Scp and the
// list's selection stay on the script the editor holds.
TEST_F(ScriptsPageTest, ChoosingAScriptTheServerDoesNotSendChangesNothing) {
  choose("sala");
  Form4->Memo3->setText("sala editada");
  Form2->Lbx2->add("fantasma");
  choose("fantasma");
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_EQ(Form4->Memo3->text(), "sala editada");
  EXPECT_EQ(Form2->Lbx2->itemIndex(), indexOf(*Form2->Lbx2, "sala"));
  EXPECT_EQ(Form2->Stc->caption(), "Script não encontrado!");
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(ScriptsPageTest, ChoosingWithTheQrPopupOpenShowsThatScriptsCode) {
  Form5->show();
  choose("sala");
  EXPECT_EQ(shownUrl(*Form5->Web),
            qrAddress(Form1->QrUrl, runPageTarget(Form1->SiteUrl, "abc", Form1->Idx, "sala")));
  // With the popup hidden, choosing "inicio" leaves the popup's address on "sala": the code shown
  // is only refreshed while Form5 is visible.
  Form5->hide();
  choose("inicio");
  EXPECT_EQ(shownUrl(*Form5->Web),
            qrAddress(Form1->QrUrl, runPageTarget(Form1->SiteUrl, "abc", Form1->Idx, "sala")));
}

// The creation's reply replaces the complaint that came before it.
TEST_F(ScriptsPageTest, ANewScriptStartsFromTheTemplateWithACopyInTheProgramFolder) {
  Form2->Lbx2->setItemIndex(indexOf(*Form2->Lbx2, "inicio"));
  Form2->Edit3->setContent("inicio");
  Form2->Image4Click();
  ASSERT_EQ(Form2->Stc->caption(), "Já existe este script!!!");
  Form2->Edit3->setContent("cozinha");
  Form2->Image4Click();
  EXPECT_TRUE(windows.reports.empty());
  EXPECT_EQ(Form2->Stc->caption(), "Ok");
  EXPECT_EQ(Form4->Memo3->text(),
            "//=== Script: cozinha ==============================\n  retscp= cozinha\n  fim");
  EXPECT_EQ(test_support::readFile(windows.exeDir() + "cozinha.scp"), kTemplate);
  EXPECT_EQ(server.store().script("abc", "cozinha"), kTemplate);
  EXPECT_EQ(Form1->Scp, "cozinha");
  // The new name is added to the list and Scp follows it, but the selected row is not moved to it.
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"cozinha", "inicio", "sala"}));
  EXPECT_EQ(Form2->Lbx2->itemIndex(), indexOf(*Form2->Lbx2, "inicio"));
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  // A name differing only by case is no clash here; the server decides.
  Form2->Edit3->setContent("Sala");
  Form2->Image4Click();
  EXPECT_EQ(Form1->Scp, "Sala");
  EXPECT_TRUE(server.store().script("abc", "Sala").has_value());
}

TEST_F(ScriptsPageTest, ARefusedNewScriptKeepsItsTemplateAndCopy) {
  // Because "cozinha" is not in Lbx2, the client's check passes and the refusal comes from the
  // server; by then the template is already in the editor and the local copy is written.
  server.putScript("abc", "cozinha", "  fim\r\n"); // on the server, not in the list
  Form1->Scp = "sala";
  Form2->Edit3->setContent("cozinha");
  Form2->Image4Click();
  EXPECT_EQ(Form2->Stc->caption(), "Já existe este script!");
  EXPECT_EQ(Form4->Memo5->text(), "Já existe este script!");
  EXPECT_EQ(test_support::readFile(windows.exeDir() + "cozinha.scp"), kTemplate);
  EXPECT_EQ(Form4->Memo3->text().substr(0, 21), "//=== Script: cozinha");
  EXPECT_EQ(server.store().script("abc", "cozinha"), "  fim\r\n");
  // A refused creation does not change Scp or the list, yet the editor keeps the template.
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "sala"}));
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

TEST_F(ScriptsPageTest, DeletingEmptiesTheEditorWhateverTheReply) {
  choose("sala");
  Form2->Image6Click();
  EXPECT_EQ(Form2->Stc->caption(), "Ok");
  // Deleting the selected script removes its item, empties the editor and leaves Scp unchanged.
  EXPECT_EQ(Form2->Lbx2->itemList(), Items{"inicio"});
  EXPECT_EQ(Form4->Memo3->text(), "");
  EXPECT_FALSE(server.store().script("abc", "sala").has_value());
  // Gone on the server but still listed: the refusal is shown, the list
  // stays, the editor is emptied all the same.
  Form2->Lbx2->add("fantasma");
  Form2->Lbx2->setItemIndex(indexOf(*Form2->Lbx2, "fantasma"));
  Form4->Memo3->setText("texto");
  Form2->Image6Click();
  EXPECT_EQ(Form2->Stc->caption(), "Script não encontrado!");
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"fantasma", "inicio"}));
  EXPECT_EQ(Form4->Memo3->text(), "");
  // Scp still names "sala" although that script was deleted earlier in the same test.
  EXPECT_EQ(Form1->Scp, "sala");
}

TEST_F(ScriptsPageTest, RenamingChangesTheItemInItsPlace) {
  choose("sala");
  Form2->Edit3->setContent("aaa");
  Form2->Image9Click();
  EXPECT_EQ(Form2->Stc->caption(), "Ok");
  EXPECT_EQ(Form4->Memo5->text(), "Ok");
  // The new name takes the old item's row instead of being sorted, so "aaa" stays after "inicio".
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "aaa"}));
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_TRUE(server.store().script("abc", "aaa").has_value());
  EXPECT_FALSE(server.store().script("abc", "sala").has_value());
}

TEST_F(ScriptsPageTest, TheBackupPageListsTheAdventuresCopies) {
  test_support::writeFile(Form1->AdvDir + "sala.scp", "x");
  test_support::writeFile(Form1->AdvDir + "sala(1).scp", "y");
  test_support::writeFile(Form1->AdvDir + "tela.png", "z");
  Form4->hide();
  Form4->setWidth(1185);
  Form4->Memo5->setText("resposta");
  Form2->Image8Click();
  EXPECT_EQ(Form4->width(), 930);
  EXPECT_EQ(Form4->Pan1->pageIndex(), 3);
  EXPECT_EQ(Form4->Memo5->text(), "");
  EXPECT_EQ(Form4->File1->directory(), windows.exeDir() + "abc");
  // The folder is set without its trailing slash, and only the ".scp" files are listed, so
  // "tela.png" is left out; nothing is selected.
  EXPECT_EQ(Form4->File1->itemList(), (Items{"sala(1).scp", "sala.scp"}));
  EXPECT_EQ(Form4->File1->itemIndex(), -1);
  EXPECT_FALSE(Form4->visible());
}

TEST_F(ScriptsPageTest, StatusLabelsAndTheScriptButtonTurnTheEditor) {
  Form4->hide();
  Form4->Memo5->setText("resposta");
  for (platform::Label* status : {Form2->Stc, Form2->Stw}) {
    Form4->Pan1->setPageIndex(0);
    // Each status label turns the editor to page 3 without touching Memo5's reply.
    status->onClick();
    EXPECT_EQ(Form4->Pan1->pageIndex(), 3);
  }
  EXPECT_EQ(Form4->Memo5->text(), "resposta");
  Form4->PanelWidth = 1185;
  // The width comes back from PanelWidth, and the page returns to 1, without the editor being
  // shown.
  Form2->Image3Click();
  EXPECT_EQ(Form4->width(), 1185);
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  EXPECT_FALSE(Form4->visible());
}

TEST_F(ScriptsPageTest, TheStartPageQrToggles) {
  // Each press flips the popup's visibility; opening it loads the start page's QR address, built
  // from SiteUrl and Pfx alone.
  Form2->Image2Click();
  EXPECT_TRUE(Form5->visible());
  EXPECT_EQ(shownUrl(*Form5->Web),
            qrAddress(Form1->QrUrl, Form1->SiteUrl + "html/brenvo/inicio.php?Pfx=abc"));
  Form2->Image2Click();
  EXPECT_FALSE(Form5->visible());
}

// A stand-in for the desktop's opener that writes down its argument.
std::string fakeOpener(const test_support::TempDir& dir, const std::string& out) {
  // The script is named xdg-open and made executable with mode 0755. The directory is put at the
  // front of PATH, so this script is found before any other of that name and writes its first
  // argument to out.
  const std::string path = dir.file("xdg-open");
  test_support::writeFile(
      path, "#!/bin/sh\n" + test_support::writeWholeCommand("printf '%s' \"$1\"", out) + "\n");
  chmod(path.c_str(), 0755);
  return dir.path();
}

TEST_F(ScriptsPageTest, TheRunPageOpensOnTheMainServerInTheDesktopsBrowser) {
  test_support::TempDir bin;
  const std::string out = bin.file("opened.txt");
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (fakeOpener(bin, out) + ":" + oldPath).c_str(), 1);
  // An empty Scp makes Image7Click do nothing: the caption stays "Status..." and no address is
  // opened.
  Form1->Scp = "";
  Form2->Stc->setCaption("Status...");
  Form2->Image7Click();
  EXPECT_EQ(Form2->Stc->caption(), "Status...");
  Form1->Scp = "sala";
  // WebUrl points elsewhere, yet the address the opener receives is built from server.root().
  Form1->WebUrl = "http://127.0.0.1:9/html/brenvo/"; // the second server chosen
  Form2->Image7Click();
  // PATH is restored as soon as the click has run, before the checks.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(Form2->Stc->caption(), "Aguarde o navegador abrir...");
  EXPECT_EQ(test_support::waitForFile(out),
            server.root() + "html/brenvo/exescp.php?Idx=" + Form1->Idx + "&Pfx=abc&Scp=sala");
}

// --- Against a server that answers what the case needs

struct AnswerServer {
  // The handler ignores the path and query, so every request gets the same text/plain reply; the
  // server records each request for the count and target checks.
  explicit AnswerServer(std::string reply)
      : capture([reply](const httplib::Request&, httplib::Response& res) {
          res.set_content(reply, "text/plain");
        }) {}
  CaptureServer capture;
};

platform::Color captionColor(const platform::Label* label) {
  // The label's text colour is read from its palette's WindowText role and converted so it can be
  // compared with TForm4's colour constants.
  return platform::fromQColor(label->palette().color(QPalette::WindowText));
}

// The author's unsaved text of "cozinha", with an edit to undo.
void authorIsEditing() {
  Form1->Scp = "cozinha";
  Form4->Memo3->setText("texto do autor");
  QTextCursor cursor = Form4->Memo3->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(" e mais");
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
}

void expectAuthorsTextKept(const std::string& what) {
  EXPECT_EQ(Form4->Memo3->text(), "texto do autor e mais") << what;
  EXPECT_EQ(Form1->Scp, "cozinha") << what;
  EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kUnsavedColor) << what;
  EXPECT_TRUE(Form4->Memo3->document()->isUndoAvailable()) << what;
}

TEST(LoadScriptTest, AnOkReplyGivesItsLinesPlainWithNoUndoStep) {
  const struct {
    const char* reply;
    const char* text;
  } cases[] = {
      {"Ok\r\na\r\nb", "a\nb"},
      {"Ok\n\n\nfim", "\n\nfim"},
      {"Ok\r\nfim\r\n", "fim"},
      {"Ok", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    AnswerServer server(c.reply);
    ClientWindows windows(server.capture.root());
    authorIsEditing();
    EXPECT_TRUE(Form2->LoadScript("sala"));
    EXPECT_EQ(Form4->Memo3->text(), c.text);
    EXPECT_EQ(Form4->Memo3->textCursor().position(), 0);
    EXPECT_EQ(captionColor(Form4->lbGrs), TForm4::kSavedColor);
    EXPECT_FALSE(Form4->Memo3->document()->isUndoAvailable()) << "the first undo is the author's";
    // LoadScript does not set Scp; choosing from Lbx2 is what changes it.
    EXPECT_EQ(Form1->Scp, "cozinha") << "the caller names the script";
    EXPECT_TRUE(windows.reports.empty());
  }
}

// A refusal, an empty reply, no answer or no connection: the editor keeps
// the author's text, Scp and the unsaved mark, so a later save cannot
// store an empty text over the server's script.
TEST(LoadScriptTest, AnErrorReplyChangesNothing) {
  const struct {
    const char* what;
    std::optional<std::string> reply; // none: nobody answers
    bool offline;
    const char* status;
  } cases[] = {
      {"a refusal", "Script não encontrado!", false, "Script não encontrado!"},
      {"a refusal of several lines", "Erro do servidor\nlinha 1", false, "Erro do servidor"},
      {"an empty reply", "", false, ""},
      {"no answer", std::nullopt, false, "Tente novamente!"},
      {"no connection", "Ok\nnada", true, "Sem conexão!!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<AnswerServer> server;
    if (c.reply)
      server.emplace(*c.reply);
    // With no AnswerServer the windows point at a local address where nothing answers, which gives
    // "Tente novamente!".
    ClientWindows windows(server ? server->capture.root() : "http://127.0.0.1:9/");
    // In the offline case a server does reply "Ok", yet the forced offline state stops the load
    // before its text is used.
    platform::setForcedOffline(c.offline);
    authorIsEditing();
    // TelPos is set so the check below can show that a failed load also leaves the screen
    // picture's name alone.
    Form4->TelPos->setContent("antes.png");
    EXPECT_FALSE(Form2->LoadScript("sala"));
    expectAuthorsTextKept(c.what);
    EXPECT_EQ(Form4->TelPos->content(), "antes.png");
    EXPECT_EQ(Form2->Stc->caption(), c.status);
    EXPECT_TRUE(windows.reports.empty());
  }
}

// The preview's navigation loads the script just chosen a second time: an
// identical text stays as it stands, caret and undo history included.
TEST(LoadScriptTest, TheSameTextAgainIsLeftAsItStands) {
  AnswerServer server("Ok\r\num\r\ndois\r\n");
  ClientWindows windows(server.capture.root());
  Form2->LoadScript("sala");
  QTextCursor cursor = Form4->Memo3->textCursor();
  // Position 5 is inside "dois", away from the start, so a reload that replaced the text would be
  // seen by the caret going back to 0.
  cursor.setPosition(5);
  Form4->Memo3->setTextCursor(cursor);
  Form2->LoadScript("sala");
  EXPECT_EQ(Form4->Memo3->textCursor().position(), 5);
  EXPECT_EQ(Form4->Memo3->text(), "um\ndois");
  Form4->Memo3->textCursor().insertText("x");
  Form2->LoadScript("sala");
  EXPECT_EQ(Form4->Memo3->text(), "um\ndois") << "a changed text is replaced";
  EXPECT_EQ(Form4->Memo3->textCursor().position(), 0);
  // Every call sends a request, including the two that leave the text unchanged: one initial load
  // plus two reloads make 3.
  EXPECT_EQ(server.capture.requests().size(), 3u);
}

// The picture named by the script goes into the adventure's folder and
// nowhere else: a name that climbs out of it is shown but not fetched.
TEST(LoadScriptTest, TheScreenPictureIsFetchedOnlyUnderAPlainName) {
  const struct {
    const char* picture;
    std::size_t requests;
  } cases[] = {
      {"tela.png", 2},           {"../fora.png", 1},  {"../../fora.png", 1},
      {"sub/../../fora.png", 1}, {"a\\..\\b.png", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    AnswerServer server(std::string("Ok\n  telpos= ") + c.picture);
    ClientWindows windows(server.capture.root());
    Form1->Pfx = "abc";
    Form1->AdvDir = windows.exeDir() + "abc/";
    fs::create_directories(Form1->AdvDir);
    Form2->LoadScript("sala");
    EXPECT_EQ(Form4->TelPos->content(), c.picture);
    EXPECT_EQ(server.capture.requests().size(), c.requests);
    EXPECT_FALSE(fs::exists(windows.exeDir() + "fora.png"));
    EXPECT_FALSE(fs::exists(fs::path(windows.exeDir()).parent_path().parent_path() / "fora.png"));
    EXPECT_TRUE(windows.reports.empty());
  }
}

// Names that would put the local copy outside the program folder are
// refused before anything is written or sent.
TEST(NewScriptTest, HostileAndRefusedNamesWriteAndSendNothing) {
  AnswerServer server("Ok");
  ClientWindows windows(server.capture.root());
  // "sala" is listed so the duplicate case is caught by the client's check; the server is never
  // asked.
  Form2->Lbx2->add("sala");
  const struct {
    const char* name;
    const char* complaint;
  } cases[] = {
      {"", "Defina um nome!!!"},
      {"sala", "Já existe este script!!!"},
      {"../fora", "Nome de script inválido!!!"},
      {"../../fora", "Nome de script inválido!!!"},
      {"pasta/dentro", "Nome de script inválido!!!"},
      {"/tmp/absoluto", "Nome de script inválido!!!"},
      {"a\\b", "Nome de script inválido!!!"},
      {"..", "Nome de script inválido!!!"},
  };
  const fs::path exeDir = windows.exeDir();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form4->Memo3->setText("texto do autor");
    Form2->Edit3->setContent(c.name);
    Form2->Image4Click();
    EXPECT_EQ(Form2->Stc->caption(), c.complaint);
    // Every refused name leaves the author's text in the editor, so no template replaced it.
    EXPECT_EQ(Form4->Memo3->text(), "texto do autor");
  }
  EXPECT_TRUE(server.capture.requests().empty());
  // The program folder stays empty and no ".scp" file appears outside it, whichever name was
  // refused.
  EXPECT_TRUE(fs::is_empty(exeDir));
  EXPECT_FALSE(fs::exists(exeDir.parent_path() / "fora.scp"));
  EXPECT_FALSE(fs::exists("/tmp/absoluto.scp"));
  EXPECT_EQ(Form1->Scp, "");
}

TEST(RenameScriptTest, ComplaintsSendNothingAndTheRequestCarriesBothNames) {
  AnswerServer server("Já existe este script!");
  ClientWindows windows(server.capture.root());
  for (const char* name : {"inicio", "sala"})
    Form2->Lbx2->add(name);
  // The guards are checked in order: a selection first, then a non-empty name, then a name not
  // already in Lbx2. None of them sends a request.
  Form2->Lbx2->setItemIndex(-1);
  Form2->Edit3->setContent("novo");
  Form2->Image9Click();
  EXPECT_EQ(Form2->Stc->caption(), "Selecione um script!!!");
  Form2->Lbx2->setItemIndex(1);
  Form2->Edit3->setContent("");
  Form2->Image9Click();
  EXPECT_EQ(Form2->Stc->caption(), "Defina um novo nome!!!");
  Form2->Edit3->setContent("inicio");
  Form2->Image9Click();
  EXPECT_EQ(Form2->Stc->caption(), "Já existe este script!!!");
  EXPECT_TRUE(server.capture.requests().empty());
  Form1->Pfx = "abc";
  Form2->Edit3->setContent("novo nome");
  Form2->Image9Click();
  ASSERT_EQ(server.capture.requests().size(), 1u);
  // Login and Senha are empty because this test never sets them. The space in the new name is sent
  // as "%20", and the old name goes last as Scp.
  EXPECT_EQ(server.capture.requests()[0].target,
            "/vornnc/fkolm/scpRnScp.php?Login=&Senha=&Pfx=abc&Nvs=novo%20nome&Scp=sala");
  EXPECT_EQ(Form2->Stc->caption(), "Já existe este script!");
  EXPECT_EQ(Form4->Memo5->text(), "Já existe este script!");
  // A refusal from the server leaves the item under its old name.
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "sala"}));
}

TEST(DeleteScriptTest, NothingSelectedSendsNothing) {
  AnswerServer server("Ok");
  ClientWindows windows(server.capture.root());
  Form2->Lbx2->add("sala");
  Form2->Lbx2->setItemIndex(-1);
  Form4->Memo3->setText("texto");
  Form2->Image6Click();
  EXPECT_TRUE(server.capture.requests().empty());
  EXPECT_EQ(Form4->Memo3->text(), "texto");
}

} // namespace
