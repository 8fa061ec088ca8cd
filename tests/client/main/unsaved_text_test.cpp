#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/widgets.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using test_support::ClientWindows;
using test_support::readFile;
using test_support::VornsrvProcess;
namespace fs = std::filesystem;

const char* const kUnsaved = "// não gravado\n  fim\n\n";
const char* const kUnsavedCopy = "// não gravado\r\n  fim\r\n";

void select(platform::ListBox& list, const std::string& item) {
  for (int i = 0; i < list.itemCount(); ++i)
    if (list.itemText(i) == item)
      list.setItemIndex(i);
}

// Every way the editor's text is replaced by another.
struct Replacement {
  const char* name;
  std::function<void()> replace;
};

void PrintTo(const Replacement& replacement, std::ostream* out) {
  *out << replacement.name;
}

const Replacement kReplacements[] = {
    {"ChoosingAScript",
     [] {
       select(*Form2->Lbx2, "sala");
       Form2->Lbx2Click();
     }},
    {"OpeningAnAdventure",
     [] {
       Form2->ListAdventures("");
       Form2->Lbx1->setItemIndex(0);
       Form2->Lbx1DblClick();
     }},
    {"CreatingAScript",
     [] {
       Form2->Edit3->setContent("novo");
       Form2->Image4Click();
     }},
    {"FollowingALinkInThePreview",
     [] { Form3->WebBeforeNavigate2(Form1->WebUrl + "exescp.php?Pfx=ABC&Scp=sala"); }},
    {"DeletingAScript",
     [] {
       select(*Form2->Lbx2, "sala");
       Form2->Image6Click();
     }},
    {"Recuperar",
     [] {
       Form4->Memo5->setText("cópia antiga");
       Form4->Image2Click();
     }},
};

// Ana's adventure ABC open on "inicio", with a text in the editor.
class EditorWithText {
protected:
  EditorWithText() : windows(server.root(), server.root()) {
    const std::string idx = server.addAccount("ana", "pw");
    server.addAdventure("ABC", "Casa", "ana");
    server.putScript("ABC", "inicio", "  fim\r\n");
    server.putScript("ABC", "sala", "// sala\r\n  fim\r\n");
    Form1->Login = "ana";
    Form1->Senha = "pw";
    Form1->Idx = idx;
    Form1->Pfx = "ABC";
    Form1->Scp = "inicio";
    Form1->AdvDir = windows.exeDir() + "ABC/";
    fs::create_directories(Form1->AdvDir);
    Form4->Cbx->setChecked(false);
    Form1->ListScripts();
    Form4->Memo3->setText(kUnsaved);
    Form4->TextOwner = Form1->ScriptPlaceOf("inicio");
  }
  VornsrvProcess server;
  ClientWindows windows;
};

class UnsavedTextTest : public ::testing::TestWithParam<Replacement>, protected EditorWithText {
protected:
  void replace() { platform::Application::guard(GetParam().replace); }
};

// The copy is written before the text goes, whatever takes its place, and
// beside an earlier copy rather than over it.
TEST_P(UnsavedTextTest, UnsavedTextIsKeptAsTheNextLocalCopy) {
  test_support::writeFile(Form1->AdvDir + "inicio.scp", "cópia anterior\r\n");
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  replace();
  EXPECT_TRUE(windows.reports.empty()) << windows.reports[0];
  EXPECT_NE(Form4->Memo3->text(), kUnsaved) << "the text was not replaced";
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), "cópia anterior\r\n");
  EXPECT_EQ(readFile(windows.exeDir() + "ABC/inicio(1).scp"), kUnsavedCopy);
}

// A text that belongs to no script (a template the server did not create)
// is kept under a name of its own, never as a copy of the current script.
TEST_P(UnsavedTextTest, TextOfNoScriptIsNotKeptAsTheCurrentScripts) {
  Form4->TextOwner.reset();
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  replace();
  EXPECT_TRUE(windows.reports.empty()) << windows.reports[0];
  EXPECT_EQ(readFile(Form1->AdvDir + "sem_script.scp"), kUnsavedCopy);
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "inicio.scp"));
}

TEST_P(UnsavedTextTest, SavedTextLeavesNoCopy) {
  Form4->lbGrs->setFontColor(TForm4::kSavedColor);
  replace();
  EXPECT_TRUE(windows.reports.empty()) << windows.reports[0];
  EXPECT_NE(Form4->Memo3->text(), kUnsaved);
  EXPECT_FALSE(fs::exists(windows.exeDir() + "ABC/inicio.scp"));
}

// Without a copy on disk the text stays in the editor and the author is
// told why.
TEST_P(UnsavedTextTest, AFailedCopyReplacesNothing) {
  Form4->lbGrs->setFontColor(TForm4::kUnsavedColor);
  fs::remove_all(Form1->AdvDir);
  test_support::writeFile(windows.exeDir() + "ABC", "a file where the folder was");
  replace();
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_EQ(Form4->Memo3->text(), kUnsaved);
  EXPECT_EQ(Form1->Scp, "inicio");
}

INSTANTIATE_TEST_SUITE_P(EveryReplacement, UnsavedTextTest, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way the run ends; none asks anything.
struct RunEnd {
  const char* name;
  std::function<void()> end;
};

void PrintTo(const RunEnd& end, std::ostream* out) {
  *out << end.name;
}

const RunEnd kRunEnds[] = {
    {"TheExitPicture", [] { test_support::click(Form1->Fim); }},
    {"ClosingTheMainWindow",
     [] {
       Form1->show();
       Form1->close();
     }},
    {"TheUpdateHandOver", [] { Form2->Image14Click(); }},
};

class EndOfRunTest : public ::testing::TestWithParam<RunEnd>, protected EditorWithText {
protected:
  EndOfRunTest() { Form4->lbGrs->setFontColor(TForm4::kUnsavedColor); }
  void end() {
    platform::Application::guard(GetParam().end);
    EXPECT_TRUE(platform::Application::terminated());
  }
};

TEST_P(EndOfRunTest, UnsavedTextIsKeptAsACopyOfItsScript) {
  end();
  EXPECT_TRUE(windows.reports.empty()) << windows.reports[0];
  EXPECT_EQ(readFile(Form1->AdvDir + "inicio.scp"), kUnsavedCopy);
}

TEST_P(EndOfRunTest, TextOfNoScriptIsKeptUnderANameOfItsOwn) {
  Form4->TextOwner.reset();
  end();
  EXPECT_TRUE(windows.reports.empty()) << windows.reports[0];
  EXPECT_EQ(readFile(Form1->AdvDir + "sem_script.scp"), kUnsavedCopy);
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "inicio.scp"));
}

// The author asked to end: a copy that cannot be written is told, and the
// run ends all the same.
TEST_P(EndOfRunTest, AFailedCopyIsToldAndTheRunStillEnds) {
  fs::remove_all(Form1->AdvDir);
  test_support::writeFile(windows.exeDir() + "ABC", "a file where the folder was");
  end();
  EXPECT_EQ(windows.reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, EndOfRunTest, ::testing::ValuesIn(kRunEnds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
