// Pages 6 and 9 against the real server: what the stores leave on the
// server is read back by opening the adventure again, and the server's own
// refusals reach the page's status labels.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/client/session_steps.h"
#include "tests/support/reply_texts.h"
#include "tests/support/vornsrv_process.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using test_support::ClientWindows;
using test_support::logIn;
using test_support::openAdventure;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

using test_support::kNotEditor;
constexpr const char* kNotRead = "Lista de editores não lida!!!";

void clickCandidate(const std::string& login) {
  const Items items = Form2->Lbx10->itemList();
  const auto at = std::find(items.begin(), items.end(), login);
  ASSERT_NE(at, items.end()) << login;
  Form2->Lbx10->setItemIndex(int(at - items.begin()));
  Form2->Lbx10Click();
}

Items editorLogins(VornsrvProcess& server, const std::string& pfx) {
  Items logins;
  for (const auto& account : server.store().editors(pfx))
    logins.push_back(account.login);
  std::sort(logins.begin(), logins.end());
  return logins;
}

// Ana owns "Casa Velha" and lets Bia and Caio edit it; Bia owns "Floresta"
// and lets Ana edit it; Dani edits nothing.
class ParametersServerTest : public ::testing::Test {
protected:
  ParametersServerTest() : windows(server.root(), server.root()) {
    server.addAccount("ana", "segredo");
    server.addAccount("bia", "outra");
    server.addAccount("caio", "terceira");
    server.addAccount("dani", "quarta");
    server.addAdventure("abc", "Casa_Velha", "ana");
    server.addAdventure("bia1", "Floresta", "bia");
    server.addEditor("abc", "bia");
    server.addEditor("abc", "caio");
    server.addEditor("bia1", "ana");
    server.putScript("abc", "inicio", "  fim\r\n");
    server.putScript("abc", "sala", "  fim\r\n");
    server.putFile("abc", "painel.png", "png");
    Form4->Cbx->setChecked(false);
  }
  VornsrvProcess server;
  ClientWindows windows;
};

// --- Page 6

struct Typed {
  platform::Edit* TForm2::*edit;
  const char* text;
};

// The font's blanks go as "_" and come back as blanks.
const Typed kTypedParameters[] = {
    {&TForm2::Edit18, "sala"},   {&TForm2::Edit7, "Times New Roman"},
    {&TForm2::Edit8, "102030"},  {&TForm2::Edit9, "A0B0C0"},
    {&TForm2::Edit10, "00FF00"}, {&TForm2::JanWd, "1000"},
    {&TForm2::JanHt, "700"},     {&TForm2::TelWd, "800"},
    {&TForm2::TelHt, "400"},     {&TForm2::TelPx, "11"},
    {&TForm2::TelPy, "12"},      {&TForm2::MsgWd, "790"},
    {&TForm2::MsgHt, "150"},     {&TForm2::MsgPx, "13"},
    {&TForm2::MsgPy, "450"},     {&TForm2::ImgPan, "painel.png"},
};

// The first title renames the list item the adventure was opened as; the
// second finds no item of that name, while the editor's title follows.
// Opened again, the page shows what was stored, the title with its blanks.
TEST_F(ParametersServerTest, StoredParametersComeBackWhenTheAdventureIsOpenedAgain) {
  logIn("ana", "segredo");
  openAdventure("Casa Velha");
  for (const Typed& typed : kTypedParameters)
    (Form2->*typed.edit)->setContent(typed.text);
  Form2->Label37->onClick();
  Form2->Edit17->setContent("Casa da Praia");
  Form2->Image1Click();
  EXPECT_EQ(Form2->Stu->caption(), "Ok");
  EXPECT_EQ(Form4->Memo5->text(), "Ok");
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa da Praia", "Floresta"}));
  EXPECT_EQ(Form4->lbTit->caption(), "Casa da Praia");
  EXPECT_EQ(server.store().adventure("abc")->name, "Casa_da_Praia");

  Form2->Edit17->setContent("Casa Nova");
  Form2->Image1Click();
  EXPECT_EQ(Form2->Stu->caption(), "Ok");
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa da Praia", "Floresta"}));
  EXPECT_EQ(Form4->lbTit->caption(), "Casa Nova");
  EXPECT_EQ(Form1->AdvName, "Casa Velha");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);

  for (const Typed& typed : kTypedParameters)
    (Form2->*typed.edit)->setContent("");
  Form2->TipAvn->setCaption("R");
  openAdventure("Casa Nova");
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa Nova", "Floresta"}));
  EXPECT_EQ(Form2->Edit17->content(), "Casa Nova");
  for (const Typed& typed : kTypedParameters)
    EXPECT_EQ((Form2->*typed.edit)->content(), typed.text);
  EXPECT_EQ(Form2->TipAvn->caption(), "P");
  EXPECT_EQ(Form1->Scp, "sala");
  EXPECT_TRUE(windows.reports.empty());
}

// Each reply is shown whole; opened again, the page shows the last count
// the server took.
TEST_F(ParametersServerTest, TheRegisterCountAndItsRefusals) {
  const char* const kRefused =
      "Total de registradores inválido! Use um número inteiro de 0 a 1000.";
  const struct {
    const char* typed;
    const char* reply;
  } cases[] = {
      {"25", "Ok"},      {"1001", kRefused}, {"-1", kRefused}, {"", kRefused},
      {"12a", kRefused}, {"0", "Ok"},        {"1000", "Ok"},   {"7.5", kRefused},
  };
  logIn("ana", "segredo");
  openAdventure("Casa Velha");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Form2->TotReg->setContent(c.typed);
    Form2->Image5Click();
    EXPECT_EQ(Form2->Stu->caption(), c.reply);
    EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  }
  Form2->TotReg->setContent("");
  openAdventure("Casa Velha");
  EXPECT_EQ(Form2->TotReg->content(), "1000");
  EXPECT_TRUE(windows.reports.empty());
}

// The owner took Caio's right while he had the adventure open: both stores
// show the server's refusal and change nothing; Dani, who edits nothing,
// is not offered the adventure at all.
TEST_F(ParametersServerTest, AnAccountThatMayNotEditIsRefusedEverything) {
  logIn("dani", "quarta");
  Form2->Label26Click();
  EXPECT_EQ(Form2->Lbx1->itemCount(), 0);

  logIn("caio", "terceira");
  openAdventure("Casa Velha");
  server.store().removeEditor("abc", server.store().account("caio")->id);
  Form2->Edit17->setContent("Casa do Caio");
  Form2->Edit8->setContent("FFFFFF");
  Form2->Image1Click();
  EXPECT_EQ(Form2->Stu->caption(), kNotEditor);
  EXPECT_EQ(Form4->Memo5->text(), kNotEditor);
  EXPECT_EQ(Form2->Lbx1->itemList(), Items{"Casa Velha"});
  EXPECT_EQ(Form4->lbTit->caption(), "Casa Velha");
  Form2->TotReg->setContent("9");
  Form2->Image5Click();
  EXPECT_EQ(Form2->Stu->caption(), kNotEditor);
  const auto stored = server.store().adventure("abc");
  EXPECT_EQ(stored->name, "Casa_Velha");
  EXPECT_EQ(stored->params.bgColor, "000000");
  EXPECT_EQ(stored->params.regCount, "50");

  Form2->Image23Click();
  EXPECT_EQ(Form2->Lbx10->itemCount() + Form2->Lbx11->itemCount(), 0);
  Form2->Image24Click();
  EXPECT_EQ(Form2->Stb->caption(), kNotRead);
  EXPECT_EQ(editorLogins(server, "abc"), Items{"bia"});
  EXPECT_TRUE(windows.reports.empty());
}

// --- Page 9

// The candidates are every other account, the authorised ones among them;
// a candidate clicked twice is added once, and the store is read back.
TEST_F(ParametersServerTest, TheOwnerChoosesTheEditorsAndReadsThemBack) {
  logIn("ana", "segredo");
  openAdventure("Casa Velha");
  Form2->Image23Click();
  EXPECT_EQ(Form2->Abook->pageIndex(), 9);
  EXPECT_EQ(Form2->Stb->caption(), "Clique para selecionar...");
  EXPECT_EQ(Form2->Lbx10->itemList(), (Items{"bia", "caio", "dani"}));
  EXPECT_EQ(Form2->Lbx11->itemList(), (Items{"bia", "caio"}));
  clickCandidate("dani");
  clickCandidate("dani");
  EXPECT_EQ(Form2->Lbx11->itemList(), (Items{"bia", "caio", "dani"}));
  Form2->Lbx11->setItemIndex(0);
  Form2->Lbx11Click();
  Form2->Image24Click();
  EXPECT_EQ(Form2->Stb->caption(), "Ok");
  EXPECT_EQ(Form2->Memo1->text(), "caio\ndani");
  EXPECT_EQ(editorLogins(server, "abc"), (Items{"caio", "dani"}));

  Form2->Lbx11->clearItems();
  Form2->Image23Click();
  EXPECT_EQ(Form2->Lbx11->itemList(), (Items{"caio", "dani"}));
  EXPECT_TRUE(windows.reports.empty());
}

// An editor may store the parameters but not read or store the editors.
// After the refused read the store is refused before it is sent, even when
// a whole list of another adventure was read before; a list read by the
// owner is not stored after a login of an editor either.
TEST_F(ParametersServerTest, OnlyTheOwnerChoosesTheEditors) {
  logIn("ana", "segredo");
  openAdventure("Casa Velha");
  Form2->Image23Click();
  ASSERT_EQ(Form2->Lbx11->itemList(), (Items{"bia", "caio"}));
  openAdventure("Floresta");
  Form2->Image1Click();
  EXPECT_EQ(Form2->Stu->caption(), "Ok");
  Form2->Image23Click();
  EXPECT_EQ(Form2->Lbx10->itemCount() + Form2->Lbx11->itemCount(), 0);
  Form2->Lbx11->add("dani");
  Form2->Image24Click();
  EXPECT_EQ(Form2->Stb->caption(), kNotRead);
  EXPECT_EQ(editorLogins(server, "bia1"), Items{"ana"});

  openAdventure("Casa Velha");
  Form2->Image23Click();
  clickCandidate("dani");
  logIn("bia", "outra");
  openAdventure("Casa Velha");
  Form2->Image24Click();
  EXPECT_EQ(Form2->Stb->caption(), kNotRead);
  EXPECT_EQ(editorLogins(server, "abc"), (Items{"bia", "caio"}));
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace
