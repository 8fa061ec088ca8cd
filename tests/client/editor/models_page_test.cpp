// Page 8 against the real server: a model is loaded into its description,
// text and files; appending adds its text to the editor's, implementing
// makes it a script of the adventure, and both copy its pictures from the
// library into the adventure.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "server/pages/models.h"
#include "server/store/files.h"
#include "tests/client/client_fixture.h"
#include "tests/client/editor/recording_proxy.h"
#include "tests/client/session_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vornsrv_process.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using test_support::ClientWindows;
using test_support::RecordingProxy;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

const Items kDoorText = {"//=== posição: porta", "  telpos= porta.png", "  fim"};

class ModelsPageTest : public ::testing::Test {
protected:
  ModelsPageTest() : proxy(server), windows(proxy.root(), proxy.root()) {
    server.addAccount("ana", "segredo");
    server.addAccount("bia", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.addEditor("abc", "bia");
    server.putScript("abc", "inicio", "  texto inicio\r\n  fim\r\n");
    server.putScript("abc", "sala", "  texto sala velha\r\n  fim\r\n");
    const auto& layout = server.store().layout();
    vornsrv::writeModel(layout, {"portaTrancadaComChave",
                                 {"Uma porta trancada.", "Abre com a chave."},
                                 kDoorText,
                                 {"porta.png", "", "chave.png"}});
    vornsrv::writeModel(layout, {"sala", {"Uma sala."}, {"  texto sala nova", "  fim"}, {}});
    server.putLibraryPicture("porta.png", "PNG porta");
    server.putLibraryPicture("chave.png", "PNG chave");
    Form4->Cbx->setChecked(false);
  }

  void open(const std::string& login, const std::string& password) {
    ASSERT_NO_FATAL_FAILURE(test_support::logIn(login, password));
    ASSERT_NO_FATAL_FAILURE(test_support::openAdventure("Casa Velha"));
    ASSERT_EQ(Form1->Scp, "inicio");
    for (const char* name : {"sumido", "sala", "portaTrancadaComChave"})
      Form4->Lbx4->add(name);
  }

  // Selects the model as a click does, and so loads it.
  void pick(const std::string& name) {
    const Items items = Form4->Lbx4->itemList();
    const auto at = std::find(items.begin(), items.end(), name);
    ASSERT_NE(at, items.end());
    Form4->Lbx4->setItemIndex(int(at - items.begin()));
    Form4->Lbx4Click();
  }

  std::string query(const std::string& rest) const {
    return "?Login=" + Form1->Login + "&Senha=" + Form1->Senha + rest;
  }

  std::string selectedScript() {
    const int index = Form2->Lbx2->itemIndex();
    return index < 0 ? "" : Form2->Lbx2->itemText(index);
  }

  bool savedMark() {
    return platform::fromQColor(Form4->lbGrs->palette().color(QPalette::WindowText)) ==
           TForm4::kSavedColor;
  }

  VornsrvProcess server;
  RecordingProxy proxy;
  ClientWindows windows;
};

TEST_F(ModelsPageTest, AModelFillsDescriptionTextAndFiles) {
  open("ana", "segredo");
  EXPECT_EQ(Form4->Lbx4->itemList(), (Items{"portaTrancadaComChave", "sala", "sumido"}));
  const size_t mark = proxy.count();
  pick("portaTrancadaComChave");
  EXPECT_EQ(proxy.requestsFrom(mark),
            Items{"GET /vornnc/fkolm/scpGtMds.php" + query("&Nome=portaTrancadaComChave")});
  EXPECT_EQ(Form4->Memo4->lines(), (Items{"Uma porta trancada.", "Abre com a chave."}));
  EXPECT_EQ(Form4->Memo1->lines(), kDoorText);
  EXPECT_EQ(Form4->ModelFiles, (Items{"porta.png", "", "chave.png"}));
}

// The server's refusal is told on the models page; the page keeps the
// model it showed, and a selection that is not that model is neither
// appended nor implemented.
TEST_F(ModelsPageTest, AModelErrorIsToldOnThePageAndChangesNothing) {
  open("ana", "segredo");
  pick("sala");
  pick("sumido");
  EXPECT_EQ(Form4->Stm->caption(), "Modelo não encontrado!");
  EXPECT_EQ(Form4->Memo4->lines(), Items{"Uma sala."});
  EXPECT_EQ(Form4->Memo1->lines(), (Items{"  texto sala nova", "  fim"}));
  const std::string editorText = Form4->Memo3->text();
  const size_t mark = proxy.count();
  for (platform::Image* button : {Form4->Image11, Form4->Image12}) {
    button->onClick();
    EXPECT_EQ(Form4->Stm->caption(), "Modelo não carregado!!!");
  }
  EXPECT_EQ(proxy.requestsFrom(mark), Items{});
  EXPECT_EQ(Form4->Memo3->text(), editorText);
  EXPECT_EQ(Form1->Scp, "inicio");
  EXPECT_EQ(*server.store().script("abc", "sala"), "  texto sala velha\r\n  fim\r\n");

  // Loading it again clears the complaint.
  pick("sala");
  EXPECT_EQ(Form4->Stm->caption(), "");
}

TEST_F(ModelsPageTest, NothingSelectedDoesNothing) {
  open("ana", "segredo");
  Form4->Lbx4->setItemIndex(-1);
  const size_t mark = proxy.count();
  Form4->Lbx4KeyPress();
  Form4->Image12->onClick();
  Form4->Image11->onClick();
  EXPECT_EQ(proxy.requestsFrom(mark), Items{});
  EXPECT_EQ(Form1->Scp, "inicio");
  EXPECT_TRUE(windows.reports.empty());
}

// The text goes after the editor's last line; the current script and the
// server's scripts stay, the pictures come into the adventure (an empty
// file line asks for nothing) and the editor shows the script page.
TEST_F(ModelsPageTest, AppendingAddsTheTextAndFetchesThePictures) {
  open("ana", "segredo");
  pick("portaTrancadaComChave");
  Form4->Pan1->setPageIndex(8);
  Form2->Abook->setPageIndex(10);
  const size_t mark = proxy.count();
  Form4->Image12->onClick();
  EXPECT_EQ(Form4->Memo3->lines(), (Items{"  texto inicio", "  fim", "//=== posição: porta",
                                          "  telpos= porta.png", "  fim"}));
  EXPECT_FALSE(savedMark());
  EXPECT_EQ(Form1->Scp, "inicio");
  const std::string upload = "POST /vornnc/fkolm/mobPtImg.php" + query("&Pfx=abc&Arq=");
  EXPECT_EQ(proxy.requestsFrom(mark), (Items{"GET /vornnc/arqs/porta.png", upload + "porta.png",
                                             "GET /vornnc/arqs/chave.png", upload + "chave.png"}));
  EXPECT_EQ(test_support::readFile(Form1->AdvDir + "porta.png"), "PNG porta");
  EXPECT_EQ(*vornsrv::readWholeFile(server.store().layout().adventureFile("abc", "chave.png")),
            "PNG chave");
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  EXPECT_EQ(Form2->Abook->pageIndex(), 3);
  EXPECT_EQ(server.store().scriptNames("abc"), (Items{"inicio", "sala"}));
  EXPECT_TRUE(windows.reports.empty());
}

// A new name: the script is created under the model's first 16
// characters, stored with the model's text and made the current script.
TEST_F(ModelsPageTest, ImplementingANewModelMakesItTheCurrentScript) {
  open("ana", "segredo");
  pick("portaTrancadaComChave");
  const size_t mark = proxy.count();
  Form4->Image11->onClick();
  const std::string script = query("&Pfx=abc&Scp=portaTrancadaCom");
  const Items requests = proxy.requestsFrom(mark);
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0], "GET /vornnc/fkolm/mobNwScp.php" + script);
  EXPECT_EQ(requests[1], "POST /vornnc/fkolm/qncPtScp.php" + script);
  EXPECT_EQ(requests.size(), 6u);
  EXPECT_EQ(*server.store().script("abc", "portaTrancadaCom"),
            "//=== posição: porta\r\n  telpos= porta.png\r\n  fim\r\n");
  EXPECT_EQ(Form1->Scp, "portaTrancadaCom");
  EXPECT_EQ(selectedScript(), "portaTrancadaCom");
  EXPECT_EQ(Form4->Memo3->lines(), kDoorText);
  EXPECT_TRUE(savedMark());
  EXPECT_TRUE(fs::exists(Form1->AdvDir + "chave.png"));
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  EXPECT_EQ(Form2->Abook->pageIndex(), 3);
  EXPECT_TRUE(windows.reports.empty());
}

// A name the adventure has: no create, the model's text over the script
// on the server, and the editor holds that same text, so saving the
// current script next cannot put another script's text over the model.
TEST_F(ModelsPageTest, ImplementingAnExistingNameGivesTheEditorTheModelsText) {
  open("ana", "segredo");
  ASSERT_EQ(Form4->Memo3->lines(), (Items{"  texto inicio", "  fim"}));
  pick("sala");
  const size_t mark = proxy.count();
  Form4->Image11->onClick();
  EXPECT_EQ(proxy.requestsFrom(mark),
            Items{"POST /vornnc/fkolm/qncPtScp.php" + query("&Pfx=abc&Scp=sala")});
  EXPECT_EQ(*server.store().script("abc", "sala"), "  texto sala nova\r\n  fim\r\n");
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_EQ(selectedScript(), "sala");
  EXPECT_EQ(Form4->Memo3->lines(), (Items{"  texto sala nova", "  fim"}));
  EXPECT_EQ(*server.store().script("abc", "inicio"), "  texto inicio\r\n  fim\r\n");
  Form4->btGrsClick();
  EXPECT_EQ(*server.store().script("abc", "sala"), "  texto sala nova\r\n  fim\r\n");
  EXPECT_TRUE(windows.reports.empty());
}

// The owner took Bia's right meanwhile: the page tells which script was
// not stored and the editor's text stays marked unsaved under its name.
TEST_F(ModelsPageTest, ARefusedImplementIsToldAndLeftUnsaved) {
  open("bia", "outra");
  pick("sala");
  server.store().removeEditor("abc", server.store().account("bia")->id);
  Form4->Image11->onClick();
  EXPECT_EQ(Form4->Stm->caption(), "Script sala não gravado: Você não pode editar esta aventura!");
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_EQ(Form4->Memo3->lines(), (Items{"  texto sala nova", "  fim"}));
  EXPECT_FALSE(savedMark());
  EXPECT_EQ(*server.store().script("abc", "sala"), "  texto sala velha\r\n  fim\r\n");
}

} // namespace
