// Page 5 against the real server: an object's two sets shown and stored,
// the complaints that send nothing, and the creation of objects.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "platform/core/online.h"
#include "tests/client/client_fixture.h"
#include "tests/support/reply_texts.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;
namespace fs = std::filesystem;

using test_support::kNotEditor;
constexpr const char* kSelect = "Selecione objeto!";

// Ana owns "abc" with two objects and lets Bia edit it.
class ObjectsPageTest : public ::testing::Test {
protected:
  ObjectsPageTest() : windows(server.root(), server.root()) {
    idx = server.addAccount("ana", "segredo");
    server.addAccount("bia", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.addEditor("abc", "bia");
    vornsrv::GameObject key{"chave velha", "sala", "chave.png",  "uma_chave",
                            "porao",       "",     "enferrujada"};
    server.store().putObject("abc", key);
    server.store().putObject("abc", {"lanterna", "cozinha", "", "", "cozinha", "", ""});
    Form4->Cbx->setChecked(false);
    openAs("ana", "segredo");
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(QString::fromStdString(Form1->AdvDir + "chave.png"), "PNG");
  }

  void openAs(const std::string& login, const std::string& password) {
    windows.openAdventure(login, password, idx, "abc");
    Form1->ListObjects();
  }
  void click(const std::string& name) {
    const Items items = Form2->Lbx4->itemList();
    const auto at = std::find(items.begin(), items.end(), name);
    ASSERT_NE(at, items.end()) << name;
    Form2->Lbx4->setItemIndex(int(at - items.begin()));
    Form2->Lbx4Click();
  }
  vornsrv::GameObject stored(const std::string& name) {
    return *server.store().object("abc", name);
  }

  VornsrvProcess server;
  ClientWindows windows;
  std::string idx;
};

// Blanks around the place go; the description's blanks become "_" before
// the trim, so its last blank goes as "_" too. Each set has its endpoint.
TEST_F(ObjectsPageTest, StoresEachSetAndShowsItsPictureAgain) {
  click("chave velha");
  ASSERT_EQ(Form2->LocObj1->content(), "sala");
  EXPECT_EQ(Form2->FigObj1->picture().size(), QSize(30, 20));
  Form2->LocObj1->setContent("  porao  ");
  Form2->ShpObj1->setContent("");
  Form2->DscObj1->setContent("chave de ferro ");
  Form2->btObj1Click();
  EXPECT_EQ(Form2->lbObj1->caption(), "Ok");
  EXPECT_EQ(Form2->FigObj1->picture(), Form4->Icc0->picture());
  const auto start = stored("chave velha");
  EXPECT_EQ(start.startPlace, "porao");
  EXPECT_EQ(start.startPicture, "");
  EXPECT_EQ(start.startText, "chave_de_ferro_");
  EXPECT_EQ(start.place, "porao");

  Form2->LocObj2->setContent("jogador");
  Form2->ShpObj2->setContent(" chave.png ");
  Form2->DscObj2->setContent("no bolso");
  Form2->btObj2Click();
  EXPECT_EQ(Form2->lbObj2->caption(), "Ok");
  EXPECT_EQ(Form2->FigObj2->picture().size(), QSize(30, 20));
  const auto now = stored("chave velha");
  EXPECT_EQ(now.startPlace, "porao");
  EXPECT_EQ(now.place, "jogador");
  EXPECT_EQ(now.picture, "chave.png");
  EXPECT_EQ(now.text, "no_bolso");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_TRUE(windows.reports.empty());
}

// With the editor's "ligado" ticked, a store sends the preview to the
// current script's run page.
// A description longer than its field is shown from its start.
TEST_F(ObjectsPageTest, ALongDescriptionIsShownFromItsStart) {
  const std::string description = "começo" + std::string(120, 'x') + "fim";
  server.store().putObject("abc", {"corda", "sala", "", description, "sala", "", description});
  Form1->ListObjects();
  click("corda");
  for (platform::Edit* edit : {Form2->DscObj1, Form2->DscObj2}) {
    ASSERT_EQ(edit->content(), description);
    edit->grab();
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->width() / 4);
  }
}

TEST_F(ObjectsPageTest, AStoreRunsThePreviewWhenLigado) {
  Form1->Scp = "sala";
  click("chave velha");
  Form4->Cbx->setChecked(true);
  Form2->btObj2Click();
  ASSERT_EQ(Form2->lbObj2->caption(), "Ok");
  const std::string runPage = "exescp.php?Idx=" + idx + "&Pfx=abc&Scp=sala";
  EXPECT_TRUE(test_support::waitFor([&] {
    return Form3->Web->currentUrl().find(runPage) != std::string::npos;
  })) << Form3->Web->currentUrl();
}

// A place of blanks passes the check and goes out empty; the complaints
// send nothing.
TEST_F(ObjectsPageTest, ComplaintsSendNothing) {
  Form2->btObj1Click();
  EXPECT_EQ(Form2->lbObj1->caption(), kSelect);
  click("lanterna");
  Form2->LocObj2->setContent("");
  Form2->btObj2Click();
  EXPECT_EQ(Form2->lbObj2->caption(), "Falta nome do local!");
  EXPECT_EQ(stored("lanterna").place, "cozinha");
  Form2->LocObj2->setContent("   ");
  Form2->btObj2Click();
  EXPECT_EQ(Form2->lbObj2->caption(), "Ok");
  EXPECT_EQ(stored("lanterna").place, "");
}

// The read of the newly clicked object failed, so the edits still hold the
// previous object's sets: storing them would write them over this one.
TEST_F(ObjectsPageTest, AStoreAfterAFailedReadIsRefused) {
  click("chave velha");
  platform::setForcedOffline(true);
  click("lanterna");
  platform::setForcedOffline(false);
  ASSERT_EQ(Form2->LocObj1->content(), "sala");
  Form2->btObj1Click();
  Form2->btObj2Click();
  EXPECT_EQ(Form2->lbObj1->caption(), kSelect);
  EXPECT_EQ(Form2->lbObj2->caption(), kSelect);
  EXPECT_EQ(stored("lanterna").startPlace, "cozinha");
  click("lanterna");
  Form2->btObj1Click();
  EXPECT_EQ(Form2->lbObj1->caption(), "Ok");
}

// The edits hold the sets read from one server for one account: after a
// switch of either, the same adventure and object name are not enough.
TEST_F(ObjectsPageTest, AStoreAfterASwitchOfServerOrAccountIsRefused) {
  VornsrvProcess other;
  other.addAccount("ana", "segredo");
  other.addAdventure("abc", "Casa_Velha", "ana");
  other.store().putObject("abc", {"lanterna", "porao", "", "", "porao", "", ""});
  const std::string readServer = Form1->BaseUrl2;
  const std::string otherServer = other.root() + "vornnc/fkolm/";
  struct Case {
    const char* name;
    const std::string* serverAtStore;
    const char* loginAtStore;
    const char* passwordAtStore;
  };
  const Case cases[] = {
      {"AnotherServer", &otherServer, "ana", "segredo"},
      {"AnotherAccount", &readServer, "bia", "outra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->BaseUrl2 = readServer;
    Form1->Login = "ana";
    Form1->Senha = "segredo";
    click("lanterna");
    ASSERT_EQ(Form2->LocObj1->content(), "cozinha");
    Form1->BaseUrl2 = *c.serverAtStore;
    Form1->Login = c.loginAtStore;
    Form1->Senha = c.passwordAtStore;
    Form2->LocObj1->setContent("sotao");
    Form2->btObj1Click();
    EXPECT_EQ(Form2->lbObj1->caption(), kSelect);
  }
  EXPECT_EQ(stored("lanterna").startPlace, "cozinha");
  EXPECT_EQ(other.store().object("abc", "lanterna")->startPlace, "porao");
}

// The editor's right was taken while the object was shown; offline the
// store shows the request routine's own text. The picture is shown again
// either way.
TEST_F(ObjectsPageTest, RefusalsAndFailuresAreShown) {
  openAs("bia", "outra");
  click("chave velha");
  server.store().removeEditor("abc", server.store().account("bia")->id);
  Form2->btObj1Click();
  EXPECT_EQ(Form2->lbObj1->caption(), kNotEditor);
  platform::setForcedOffline(true);
  Form2->ShpObj2->setContent("chave.png");
  Form2->btObj2Click();
  platform::setForcedOffline(false);
  EXPECT_EQ(Form2->lbObj2->caption(), "Sem conexão!!!");
  EXPECT_EQ(Form2->FigObj2->picture().size(), QSize(30, 20));
  EXPECT_EQ(stored("chave velha").startPlace, "sala");
}

// A name differing only in case is sent; one the list holds is not; the
// server's refusal is shown. Edit21 keeps the name.
TEST_F(ObjectsPageTest, CreatesObjectsWithTheirComplaints) {
  const struct {
    const char* typed;
    const char* label;
    bool added;
  } cases[] = {
      {"", "Defina um nome!!!", false},
      {"lanterna", "Já existe este script!!!", false},
      {"Lanterna", "Status...", true},
      {"chave_velha", "Já existe um objeto com este nome!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Form2->Lb77->setCaption("Status...");
    const int before = Form2->Lbx4->itemCount();
    Form2->Edit21->setContent(c.typed);
    Form2->Image26Click();
    EXPECT_EQ(Form2->Lb77->caption(), c.label);
    EXPECT_EQ(Form2->Lbx4->itemCount(), before + (c.added ? 1 : 0));
    EXPECT_EQ(Form2->Edit21->content(), c.typed);
    EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  }
  EXPECT_EQ(Form2->Lbx4->itemList(), (Items{"chave velha", "lanterna", "Lanterna"}));
  EXPECT_EQ(server.store().objectNames("abc"), (Items{"Lanterna", "chave velha", "lanterna"}));
  Form2->Edit21->setContent("abcdefghijklmno");
  Form2->Edit21->end(false);
  for (const char* typed : {"p", "q"}) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QApplication::sendEvent(Form2->Edit21, &key);
  }
  EXPECT_EQ(Form2->Edit21->content(), "abcdefghijklmnop");
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
