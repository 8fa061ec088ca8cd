/*
 * Drives pages 6 and 9 of Form2 against a local capture server instead of the real one, and checks
 * the exact requests each click handler sends and what it shows afterwards. PagesServer answers
 * every request with "Ok", or with a text set for a script name, and records each posted "texto"
 * field. The fixture fills Form1's login, adventure prefix and name, and the page's edits. Each
 * test then calls handlers directly and compares request targets, posted bodies, captions, the Led
 * colour and windows.reports.
 */
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace {

using test_support::CaptureServer;
using test_support::ClientWindows;
using Items = std::vector<std::string>;

// Answers each script with the reply the test set for it ("Ok" unless
// told), and keeps the "texto" field of every POST.
class PagesServer {
public:
  // The handler runs on the server's side while the test thread calls reply() and posted(), so
  // mReplies and mPosted are touched only under mMutex.
  PagesServer()
      : capture([this](const httplib::Request& req, httplib::Response& res) {
          std::lock_guard lock(mMutex);
          if (req.has_file("texto"))
            mPosted.push_back(req.get_file_value("texto").content);
          // Every matching script overrides the reply, and the map iterates in key order, so the
          // longest key sharing a prefix wins: with both "scp" and "scpPtPrm" set, a scpPtPrm.php
          // request gets the "scpPtPrm" text.
          std::string reply = "Ok";
          for (const auto& [script, text] : mReplies)
            if (req.path.find(script) != std::string::npos)
              reply = text;
          res.set_content(reply, "text/plain");
        }) {}
  void reply(const std::string& script, const std::string& text) {
    std::lock_guard lock(mMutex);
    mReplies[script] = text;
  }
  Items posted() {
    std::lock_guard lock(mMutex);
    return mPosted;
  }
  // Matches on the request target, which holds path and query, so tests compare the whole query
  // string the handler built.
  Items targets(const std::string& script) const {
    Items found;
    for (const auto& request : capture.requests())
      if (request.target.find(script) != std::string::npos)
        found.push_back(request.target);
    return found;
  }
  CaptureServer capture;

private:
  std::mutex mMutex;
  std::map<std::string, std::string> mReplies;
  Items mPosted;
};

// Ana's adventure ABC, opened as "Casa velha", with its parameters on the
// page as opening it would leave them.
class ParametersPageTest : public ::testing::Test {
protected:
  // server is declared before windows, so it is constructed first and its root is ready when
  // windows is built.
  ParametersPageTest() : windows(server.capture.root(), server.capture.root()) {
    Form1->Login = "ana";
    Form1->Senha = "pw";
    Form1->Pfx = "ABC";
    Form1->AdvName = "Casa velha";
    Form2->Lbx1->add("Casa velha");
    Form2->Lbx1->add("Floresta");
    Form4->lbTit->setCaption("Casa velha");
    // Values as opening an adventure would leave them; the store tests below expect each of them
    // in the query.
    const std::pair<platform::Edit*, const char*> values[] = {
        {Form2->Edit17, "Casa velha"}, {Form2->Edit18, "inicio"},     {Form2->Edit7, "Courier New"},
        {Form2->Edit8, "FF8000"},      {Form2->Edit9, "FFFFFF"},      {Form2->Edit10, "00FF00"},
        {Form2->JanWd, "1000"},        {Form2->JanHt, "700"},         {Form2->TelWd, "800"},
        {Form2->TelHt, "400"},         {Form2->TelPx, "11"},          {Form2->TelPy, "12"},
        {Form2->MsgWd, "790"},         {Form2->MsgHt, "150"},         {Form2->MsgPx, "13"},
        {Form2->MsgPy, "450"},         {Form2->ImgPan, "painel.png"}, {Form2->TotReg, "3"}};
    for (const auto& [edit, text] : values)
      edit->setContent(text);
  }
  PagesServer server;
  ClientWindows windows;
};

// --- Page 6

// Every parameter stands on the page beside its caption; the register
// count on its panel.
TEST_F(ParametersPageTest, ThePageShowsEveryParameterWithItsCaption) {
  // Pan1 is shown first, because isVisibleTo stays false for any widget whose ancestor below the
  // page is hidden.
  Form2->Pan1->show();
  Form2->Abook->setPageIndex(6);
  QWidget* page = Form2->Abook->page(6);
  for (platform::Edit* edit :
       {Form2->Edit17, Form2->Edit18, Form2->Edit7, Form2->Edit8, Form2->Edit9, Form2->Edit10,
        Form2->JanWd, Form2->JanHt, Form2->TelWd, Form2->TelHt, Form2->TelPx, Form2->TelPy,
        Form2->MsgWd, Form2->MsgHt, Form2->MsgPx, Form2->MsgPy, Form2->ImgPan, Form2->TotReg})
    EXPECT_TRUE(edit->isVisibleTo(page) && page->isAncestorOf(edit)) << edit->content();
  // The register count sits on Pan1 rather than directly on the page.
  EXPECT_EQ(Form2->TotReg->parentWidget(), Form2->Pan1);
  EXPECT_TRUE(Form2->TipAvn->isVisibleTo(page) && page->isAncestorOf(Form2->TipAvn));
  Items captions;
  for (const QLabel* label : page->findChildren<QLabel*>())
    if (label->isVisibleTo(page))
      captions.push_back(label->text().toStdString());
  for (const char* caption : {"Título:",
                              "Script inicial:",
                              "Fonte principal:",
                              "Cor do fundo:",
                              "texto:",
                              "link:",
                              "Largura total:",
                              "Altura total:",
                              "Tela larg:",
                              "altura:",
                              "px:",
                              "py:",
                              "Msg larg:",
                              "Tipo:",
                              "Painel:",
                              "Gravar esses parâmetros",
                              "Autorização para edição:",
                              "Total registradores:",
                              "Alterar...",
                              "Restrita",
                              "Pública",
                              "exclusivA",
                              "- oculta",
                              "Status..."})
    EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
}

// Each type label writes its letter into TipAvn alone; the letter is sent only later, by the
// parameters store.
TEST_F(ParametersPageTest, ATypeLabelSetsItsLetterAndSendsNothing) {
  const std::pair<platform::Label*, const char*> types[] = {
      {Form2->Label37, "P"}, {Form2->Label38, "A"}, {Form2->Label39, "-"}, {Form2->Label36, "R"}};
  for (const auto& [label, letter] : types) {
    label->onClick();
    EXPECT_EQ(Form2->TipAvn->caption(), letter);
  }
  EXPECT_TRUE(server.capture.requests().empty());
}

// The title's blanks go as "_"; the list item named as the adventure was
// opened takes the title with its blanks, and only once: a second title
// finds no item of the old name, while the editor's title follows.
TEST_F(ParametersPageTest, StoringSendsEveryParameterAndRenamesTheListItem) {
  Form2->Label39->onClick();
  Form2->Edit17->setContent("Casa nova");
  Form2->Image1Click();
  // Traced: Edit17 "Casa nova" goes as Nome=Casa_nova, Edit7 "Courier New" as Fonte=Courier_New,
  // and Label39's "-" as Tip=-.
  EXPECT_EQ(server.targets("scpPtPrm.php"),
            Items{"/vornnc/fkolm/scpPtPrm.php?Login=ana&Senha=pw&Pfx=ABC&Nome=Casa_nova"
                  "&Scp=inicio&Fonte=Courier_New&CorFnd=FF8000&CorTxt=FFFFFF&CorLnk=00FF00"
                  "&JWd=1000&JHt=700&TWd=800&THt=400&TPx=11&TPy=12&MWd=790&MHt=150&MPx=13"
                  "&MPy=450&Tip=-&Pan=painel.png"});
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa nova", "Floresta"}));
  EXPECT_EQ(Form4->lbTit->caption(), "Casa nova");
  // AdvName keeps the opening name, which is why the second store below finds no list item to
  // rename.
  EXPECT_EQ(Form1->AdvName, "Casa velha");
  EXPECT_EQ(Form2->Stu->caption(), "Ok");
  EXPECT_EQ(Form4->Memo5->text(), "Ok");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  Form2->Edit17->setContent("Casa outra");
  Form2->Image1Click();
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa nova", "Floresta"}));
  EXPECT_EQ(Form4->lbTit->caption(), "Casa outra");
  EXPECT_TRUE(windows.reports.empty());
}

// The reply is not "Ok", so neither the list item nor the editor's title changes, and both labels
// show the reply with its line break.
TEST_F(ParametersPageTest, ARefusalIsShownWholeAndRenamesNothing) {
  server.reply("scpPtPrm", "Título em uso!\nOutra linha");
  Form2->Edit17->setContent("Floresta");
  Form2->Image1Click();
  EXPECT_EQ(Form2->Lbx1->itemList(), (Items{"Casa velha", "Floresta"}));
  EXPECT_EQ(Form4->lbTit->caption(), "Casa velha");
  EXPECT_EQ(Form2->Stu->caption(), "Título em uso!\nOutra linha");
  EXPECT_EQ(Form4->Memo5->text(), "Título em uso!\nOutra linha");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// The client sends 1001 without range-checking it; any limit is left to the server's reply.
TEST_F(ParametersPageTest, TheRegisterCountGoesAsTypedAndItsReplyIsShown) {
  server.reply("scpPtReg", "Valor inválido!");
  Form2->TotReg->setContent("1001");
  Form2->Image5Click();
  EXPECT_EQ(server.targets("scpPtReg.php"),
            Items{"/vornnc/fkolm/scpPtReg.php?Login=ana&Senha=pw&Pfx=ABC&Reg=1001"});
  EXPECT_EQ(Form2->Stu->caption(), "Valor inválido!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// A failed GET reaches the default report; the lamp stays lime.
TEST(ParametersOfflineTest, AFailedStoreIsReportedWithTheLampStillLime) {
  // Default-constructed windows point at no listening server, so each GET fails.
  ClientWindows windows; // nobody listens on its port
  Form1->Pfx = "ABC";
  // Both store handlers go through the same check, called through member pointers.
  for (auto store : {&TForm2::Image1Click, &TForm2::Image5Click}) {
    // Reports are cleared on each pass so the count of one belongs to this handler alone.
    windows.reports.clear();
    Form2->Stu->setCaption("Status...");
    platform::Application::guard([store] { (Form2->*store)(); });
    EXPECT_EQ(windows.reports.size(), 1u);
    EXPECT_EQ(Form1->Led->brushColor(), platform::clLime);
    EXPECT_EQ(Form2->Stu->caption(), "Status...");
  }
}

// --- Page 9

TEST_F(ParametersPageTest, TheEditorsReplyFillsBothListsSorted) {
  // Lines before "-+-" fill Lbx10 sorted, with the blank line kept as the first item. After it,
  // the blank is dropped and the rest are sorted, giving abe and dan in Lbx11.
  server.reply("mobLsLib", "Ok\ncid\n\nbia\n-+-\n\ndan\nabe");
  // The stale item must vanish, showing that a read clears the list before filling it.
  Form2->Lbx10->add("antigo");
  Form2->Image23Click();
  EXPECT_EQ(server.targets("mobLsLib.php"),
            Items{"/vornnc/fkolm/mobLsLib.php?Login=ana&Senha=pw&Pfx=ABC"});
  EXPECT_EQ(Form2->Abook->pageIndex(), 9);
  EXPECT_EQ(Form2->Stb->caption(), "Clique para selecionar...");
  EXPECT_EQ(Form2->Lbx10->itemList(), (Items{"", "bia", "cid"}));
  EXPECT_EQ(Form2->Lbx11->itemList(), (Items{"abe", "dan"}));
}

// Candidates are added once, authorised users removed by a click, and the
// list goes in list order, one a line, each ended by CR LF.
TEST_F(ParametersPageTest, ChosenEditorsAreStoredOneALine) {
  // After the read Lbx10 holds bia and cid, and Lbx11 holds dan.
  server.reply("mobLsLib", "Ok\nbia\ncid\n-+-\ndan");
  server.reply("mobPtLib", "Gravado!");
  Form2->Image23Click();
  // Index 1 is cid both times; the second click adds nothing, and cid lands before dan.
  for (int twice = 0; twice < 2; ++twice) {
    Form2->Lbx10->setItemIndex(1);
    Form2->Lbx10Click();
  }
  EXPECT_EQ(Form2->Lbx11->itemList(), (Items{"cid", "dan"}));
  // Clicking bia in Lbx10 gives bia, cid, dan; clicking index 2 of Lbx11 then removes dan.
  Form2->Lbx10->setItemIndex(0);
  Form2->Lbx10Click();
  Form2->Lbx11->setItemIndex(2);
  Form2->Lbx11Click();
  EXPECT_EQ(Form2->Lbx11->itemList(), (Items{"bia", "cid"}));
  Form2->Image24Click();
  EXPECT_EQ(server.targets("mobPtLib.php"),
            Items{"/vornnc/fkolm/mobPtLib.php?Login=ana&Senha=pw&Pfx=ABC"});
  EXPECT_EQ(server.posted(), Items{"bia\r\ncid\r\n"});
  // Memo1 shows the stored list with plain line breaks, without the CR LF sent.
  EXPECT_EQ(Form2->Memo1->text(), "bia\ncid");
  EXPECT_EQ(Form2->Stb->caption(), "Gravado!");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  // Index 0 is clicked twice because the first click removes bia and cid moves up to index 0.
  Form2->Lbx11->setItemIndex(0);
  Form2->Lbx11Click();
  Form2->Lbx11->setItemIndex(0);
  Form2->Lbx11Click();
  Form2->Image24Click();
  EXPECT_EQ(server.posted(), (Items{"bia\r\ncid\r\n", ""})) << "an empty list stores nothing";
}

// A store replaces the server's whole list: after a read that did not get
// it whole, or one of another adventure, on another server or for another
// account, nothing is posted and the author is told.
TEST_F(ParametersPageTest, TheEditorsAreNotStoredWithoutAWholeRead) {
  // Each case reads with one reply, then changes prefix, server or login before storing.
  struct Case {
    const char* name;
    const char* reply;
    const char* pfxAtStore;
    const char* serverAtStore; // nullptr: the server of the read
    const char* loginAtStore;
  };
  const std::string readServer = Form1->BaseUrl2;
  // The second server is only a path prefix on the same capture, so its requests still show up in
  // targets().
  const std::string otherServer = server.capture.root() + "segundo/vornnc/fkolm/";
  const Case cases[] = {
      {"Refused", "Login ou senha inválidos!", "ABC", nullptr, "ana"},
      {"Empty", "", "ABC", nullptr, "ana"},
      {"NoSeparator", "Ok\nbia\ncid", "ABC", nullptr, "ana"},
      {"AnotherAdventure", "Ok\nbia\n-+-\ncid", "XYZ", nullptr, "ana"},
      {"AnotherServer", "Ok\nbia\n-+-\ncid", "ABC", otherServer.c_str(), "ana"},
      {"AnotherAccount", "Ok\nbia\n-+-\ncid", "ABC", nullptr, "bia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->BaseUrl2 = readServer;
    Form1->Login = "ana";
    Form1->Pfx = "ABC";
    server.reply("mobLsLib", c.reply);
    Form2->Image23Click();
    Form1->Pfx = c.pfxAtStore;
    // nullptr keeps the server the read used.
    Form1->BaseUrl2 = c.serverAtStore ? c.serverAtStore : readServer;
    Form1->Login = c.loginAtStore;
    Form2->Image24Click();
    // targets() holds every request seen so far, so this checks that no case, up to the current
    // one, posted a list.
    EXPECT_TRUE(server.targets("mobPtLib.php").empty());
    EXPECT_EQ(Form2->Stb->caption(), "Lista de editores não lida!!!");
  }
  // A final refused read on the read's own server, account and adventure leaves both lists empty
  // and Lbx10 unsorted.
  Form1->BaseUrl2 = readServer;
  Form1->Login = "ana";
  Form1->Pfx = "ABC";
  server.reply("mobLsLib", "Login ou senha inválidos!");
  Form2->Image23Click();
  EXPECT_EQ(Form2->Lbx10->itemCount() + Form2->Lbx11->itemCount(), 0);
  EXPECT_FALSE(Form2->Lbx10->sorted());
}

// An empty Pfx means no adventure is open.
TEST_F(ParametersPageTest, WithNoAdventureOpenNothingIsSent) {
  Form1->Pfx = "";
  Form2->Abook->setPageIndex(6);
  Form2->Image1Click();
  EXPECT_EQ(Form2->Stu->caption(), "Não tem aventura em edição!!!");
  Form2->Stu->setCaption("Status...");
  Form2->Image5Click();
  EXPECT_EQ(Form2->Stu->caption(), "Não tem aventura em edição!!!");
  // The editors' read stays on page 6 and leaves Stb untouched, and the store that follows sends
  // nothing either, not even the hand-added bia.
  Form2->Image23Click();
  Form2->Lbx11->add("bia");
  Form2->Image24Click();
  EXPECT_EQ(Form2->Abook->pageIndex(), 6);
  EXPECT_EQ(Form2->Stb->caption(), "Status...");
  EXPECT_TRUE(server.capture.requests().empty());
}

} // namespace
