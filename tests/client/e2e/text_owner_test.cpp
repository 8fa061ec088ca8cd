// "Gravar script" stores the editor's text only under the script it
// belongs to: after a refused or failed creation, an emptied editor, a
// copy of another script or of another adventure, or a reply restored from
// the backup page, the server's scripts stay as they were and the scripts page
// says why.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"
#include "tests/client/client_fixture.h"
#include "tests/client/session_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/widgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using test_support::selectItem;

const std::string kSala = "// sala\r\n  fim\r\n";
const std::string kNoScript =
    "Este texto não pertence a nenhum script: crie ou abra um script antes de gravar!";

bool savedMark() {
  return platform::fromQColor(Form4->lbGrs->palette().color(QPalette::WindowText)) ==
         TForm4::kSavedColor;
}

// The author types at the end of the text, as the keyboard does it.
void typeAtEnd(const QString& text) {
  Form4->Memo3->moveCursor(QTextCursor::End);
  for (const QChar c : text) {
    QKeyEvent key(QEvent::KeyPress, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                  c == u'\n' ? QString("\r") : QString(c));
    QCoreApplication::sendEvent(Form4->Memo3, &key);
  }
}

// Ana's adventure "Casa" (abc) open with "sala" chosen and typed into.
class Session {
public:
  Session() : windows(server.root(), server.root()) {
    server.addAccount("ana", "segredo");
    server.addAdventure("abc", "Casa", "ana");
    server.putScript("abc", "inicio", "  fim\r\n");
    server.putScript("abc", "sala", kSala);
    Form4->Cbx->setChecked(false);
    test_support::logIn("ana", "segredo");
    test_support::openAdventure("Casa");
    selectItem(*Form2->Lbx2, "sala");
    Form2->Lbx2Click();
    typeAtEnd("\n  msg= nova");
  }
  // Every script of the adventure with its text, as the server holds it.
  std::map<std::string, std::string> scripts() {
    std::map<std::string, std::string> all;
    for (const std::string& name : server.store().scriptNames("abc"))
      all[name] = server.store().script("abc", name).value_or("?");
    return all;
  }
  void restoreCopy(const std::string& file, const std::string& text) {
    test_support::writeFile(Form1->AdvDir + file, text);
    Form2->Image8Click();
    selectItem(*Form4->File1, file);
    Form4->File1MouseDown();
    Form4->Image2Click();
  }

  VornsrvProcess server;
  ClientWindows windows;
};

// A name made since the list was read is refused; the Part's steps stay:
// the template and its copy, Scp and the list unchanged.
TEST(TextOwnerTest, ARefusedCreationThenASaveStoresNothing) {
  Session s;
  s.server.putScript("abc", "cave1", "  fim\r\n");
  const auto before = s.scripts();
  Form2->Edit3->setContent("cave1");
  Form2->Image4Click();
  ASSERT_EQ(Form2->Stc->caption(), "Já existe este script!");
  EXPECT_EQ(Form4->Memo3->text().substr(0, 19), "//=== Script: cave1");
  EXPECT_TRUE(fs::exists(s.windows.exeDir() + "cave1.scp"));
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"inicio", "sala"}));
  EXPECT_FALSE(savedMark());
  Form4->btGrsClick();
  EXPECT_EQ(s.scripts(), before);
  EXPECT_EQ(Form2->Stc->caption(), kNoScript);
  EXPECT_FALSE(savedMark());
  EXPECT_TRUE(s.windows.reports.empty());
}

// The author's text was stored, so the mark showed saved before.
TEST(TextOwnerTest, AFailedCreationThenASaveStoresNothing) {
  Session s;
  Form4->btGrsClick();
  ASSERT_TRUE(savedMark());
  const auto before = s.scripts();
  s.server.stop();
  Form2->Edit3->setContent("cave1");
  platform::Application::guard([] { Form2->Image4Click(); });
  ASSERT_EQ(s.windows.reports.size(), 1u) << "the failed request is reported";
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_FALSE(savedMark());
  Form4->btGrsClick();
  EXPECT_EQ(s.windows.reports.size(), 1u) << "the save sends nothing";
  EXPECT_EQ(Form2->Stc->caption(), kNoScript);
  EXPECT_FALSE(savedMark());
  EXPECT_EQ(s.scripts(), before);
}

// The other ways a text that is not Scp's own reaches the editor.
TEST(TextOwnerTest, NoOtherWayPutsAForeignTextOverTheScript) {
  const struct {
    const char* name;
    std::function<void(Session&)> step;
    std::string status;
  } cases[] = {
      {"a refused deletion empties the editor",
       [](Session&) {
         Form2->Lbx2->add("fantasma");
         selectItem(*Form2->Lbx2, "fantasma");
         Form2->Image6Click();
         ASSERT_EQ(Form2->Stc->caption(), "Script não encontrado!");
         ASSERT_EQ(Form4->Memo3->text(), "");
       },
       kNoScript},
      {"another script's copy restored",
       [](Session& s) { s.restoreCopy("cave1.scp", "// cave1\r\n"); }, kNoScript},
      {"a copy of the same name from another adventure's folder restored",
       [](Session& s) {
         s.server.addAdventure("xyz", "Outra", "ana");
         s.server.putScript("xyz", "sala", "  fim\r\n");
         test_support::openAdventure("Outra");
         test_support::writeFile(Form1->AdvDir + "sala.scp", "// a sala da outra\r\n");
         Form2->Image8Click();
         selectItem(*Form4->File1, "sala.scp");
         Form4->File1MouseDown();
         test_support::openAdventure("Casa");
         selectItem(*Form2->Lbx2, "sala");
         Form2->Lbx2Click();
         ASSERT_NE(Form4->Memo5->text().find("da outra"), std::string::npos);
         Form4->Image2Click();
       },
       kNoScript},
      {"a reply shown on the backup page restored",
       [](Session&) {
         Form2->Lbx2->add("fantasma");
         selectItem(*Form2->Lbx2, "fantasma");
         Form2->Edit3->setContent("outro");
         Form2->Image9Click();
         ASSERT_EQ(Form4->Memo5->text(), "Script não encontrado!");
         Form2->StcClick();
         Form4->Image2Click();
       },
       kNoScript},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const auto before = s.scripts();
    c.step(s);
    ASSERT_EQ(Form1->Scp, "sala");
    Form4->btGrsClick();
    EXPECT_EQ(s.scripts(), before);
    EXPECT_EQ(Form2->Stc->caption(), c.status);
    EXPECT_FALSE(savedMark());
    EXPECT_TRUE(s.windows.reports.empty()) << s.windows.reports.front();
  }
}

// What does belong to the script is stored: a copy of its own restored,
// and a new script's template once the server created it.
TEST(TextOwnerTest, TheScriptsOwnCopyAndACreatedTemplateAreStored) {
  Session s;
  Form4->btGrsClick();
  ASSERT_TRUE(savedMark());
  s.restoreCopy("sala(2).scp", "// sala antiga\r\n");
  EXPECT_FALSE(savedMark()) << "the server does not hold the restored text";
  Form4->btGrsClick();
  EXPECT_EQ(s.server.store().script("abc", "sala"), "// sala antiga\r\n");
  EXPECT_TRUE(savedMark());

  Form2->Edit3->setContent("cave1");
  Form2->Image4Click();
  ASSERT_EQ(Form2->Stc->caption(), "Ok");
  EXPECT_TRUE(savedMark()) << "the server holds the template";
  typeAtEnd("\n  msg= caverna");
  Form4->btGrsClick();
  EXPECT_EQ(s.server.store().script("abc", "cave1"),
            "//=== Script: cave1 ==============================\r\n  retscp= cave1\r\n"
            "  fim\r\n  msg= caverna\r\n");
  EXPECT_EQ(s.server.store().script("abc", "sala"), "// sala antiga\r\n");
  EXPECT_TRUE(s.windows.reports.empty());
}

} // namespace
