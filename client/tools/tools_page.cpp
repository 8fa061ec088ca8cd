// Page 10: the author's tools: the fixed IDx, and the entries that open the
// editor's special pages, place the preview window and open the map maker.
#include "client/tools/Unit2.h"

#include "client/core/editor_text.h"
#include "client/core/list_replies.h"
#include "client/core/protocol.h"
#include "client/core/tools_replies.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "client/main/window_places.h"
#include "client/mapmaker/Unit6.h"
#include "platform/ui/application.h"

namespace {

constexpr int kPage = 10;
constexpr const char* kAdministrator = "482";

struct Entry {
  platform::Image* TForm2::*button;
  void (TForm2::*click)();
  const char* caption;
};

// Top to bottom; the banner entry is hidden in the window's design.
const Entry kEntries[] = {
    {&TForm2::Image16, &TForm2::Image16Click, "Controle de banners:"},
    {&TForm2::btCnv, &TForm2::btCnvClick, "Conversor QV básico para QV script:"},
    {&TForm2::Image19, &TForm2::Image19Click, "Reposicionar o visor da aventura:"},
    {&TForm2::Image22, &TForm2::Image22Click, "Modelos especiais de scripts:"},
    {&TForm2::Image21, &TForm2::Image21Click, "Criação seriada de scripts:"},
    {&TForm2::Image11, &TForm2::Image11Click, "Controle de jogadores e partidas:"},
    {&TForm2::Image25, &TForm2::Image25Click, "Criação / edição da página da aventura:"},
    {&TForm2::Image28, &TForm2::Image28Click, "MapMaker:"},
    {&TForm2::Image29, &TForm2::Image29Click, "Criação / edição de variáveis globais:"},
};

// The entries stand in the column beside the editor, their captions
// wrapped over two lines.
constexpr int kFirstEntryTop = 180;
constexpr int kEntryStep = 45;

platform::Label* caption(QWidget* page, const char* text, const Box& box) {
  auto* label = new platform::Label(page, text);
  placeAt(label, box);
  return label;
}

// The editor at the width of its work area alone, shown in front on one of
// its tool pages.
void showEditorToolPage(int page) {
  Form4->setWidth(kEditorWidth);
  Form4->Pan1->setPageIndex(page);
  Form4->show();
  Form4->bringToFront();
}

} // namespace

void TForm2::createToolEntries() {
  QWidget* page = Abook->page(kPage);
  caption(page, "Seu IDx fixo:", {10, 12, 170, 16});
  Image17 = new platform::Image(page);
  Image17->move(10, 60);
  Image27 = new platform::Image(page);
  Image27->move(10, 82);
  for (platform::Image* button : {Image17, Image27})
    SetButtonFaces(button, ButtonFace::Small);
  caption(page, "Crie / altere...", {34, 59, 146, 16});
  caption(page, "Mostre", {34, 81, 146, 16});
  Image17->onClick = [this] { Image17Click(); };
  Image27->onClick = [this] { Image27Click(); };
  Label78 = caption(page, "Recursos para a aventura em edição:", {10, 142, 170, 32});
  Label78->setWordWrap(true);
  int top = kFirstEntryTop;
  for (const Entry& entry : kEntries) {
    auto* button = new platform::Image(page);
    button->move(10, top);
    SetButtonFaces(button, ButtonFace::Wide);
    button->onClick = [this, click = entry.click] { (this->*click)(); };
    this->*entry.button = button;
    platform::Label* label = caption(page, entry.caption, {46, top, 134, 32});
    label->setWordWrap(true);
    if (entry.button == &TForm2::Image16) {
      button->hide();
      label->hide();
      continue;
    }
    top += kEntryStep;
  }
}

bool TForm2::adventureOpen() {
  if (!Form1->Pfx.empty())
    return true;
  Stw->setCaption("Não está editando nenhuma aventura!");
  return false;
}

// Sent directly, so a failed GET reaches the default report with the lamp
// still lime. The run takes the new IDx only when the server stored it.
void TForm2::Image17Click() {
  Form1->SetLamp(platform::clLime);
  const std::string reply = Form1->Http->get(
      Form1->loginRequest(Form1->BaseUrl, "scpNaIdx", {{"Idx", edIdx->content()}}));
  Stw->setCaption(reply);
  if (isOkText(reply))
    Form1->Idx = edIdx->content();
  Form1->SetLamp(platform::clMaroon);
}

void TForm2::Image27Click() {
  edIdx->setPasswordChar(edIdx->echoMode() == QLineEdit::Password ? 0 : '*');
}

// The offer of an account also follows a failed request or a short reply.
void TForm2::Image16Click() {
  if (!adventureOpen())
    return;
  showEditorToolPage(5);
  const auto reply =
      readBannerReply(Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl, "mktLog")));
  if (const auto* lines = std::get_if<BannerLines>(&reply)) {
    Form4->MktLine1 = lines->line1;
    Form4->MktLine2 = lines->line2;
    Form4->PrepareBannerFolder();
    Form1->ListImages(1);
    return;
  }
  Form4->lbMkt->setCaption("Você não tem conta no PLOM banner. Deseja criar uma?");
  Form4->lbMkt->show();
  Form4->btMkt->show();
}

void TForm2::btCnvClick() {
  showEditorToolPage(6);
  Form4->ListOldAdventures();
}

void TForm2::Image19Click() {
  Form3->move(previewResetPlace(platform::availableScreenArea(), Form3->size()));
  Form3->show();
  Form3->bringToFront();
}

// The models in the order the server sends them; any refusal leaves the
// list empty.
void TForm2::Image22Click() {
  if (!adventureOpen())
    return;
  showEditorToolPage(8);
  Form4->Lbx4->clearItems();
  for (const std::string& model :
       okDataLines(Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl, "scpLsMds")))
           .value_or(std::vector<std::string>{}))
    Form4->Lbx4->add(model);
}

void TForm2::Image21Click() {
  if (adventureOpen())
    showEditorToolPage(7);
}

void TForm2::Image11Click() {
  if (!adventureOpen())
    return;
  showEditorToolPage(4);
  Form4->ShowPlayers(Form1->Pfx);
}

// Once shown for the administrator the panels stay for the rest of the run.
void TForm2::Image25Click() {
  if (!adventureOpen())
    return;
  showEditorToolPage(10);
  Form4->LoadPage(Form1->Pfx);
  platform::Application::processMessages();
  if (Form1->AccountNo != kAdministrator)
    return;
  Form4->ListPages();
  Form4->Pan2->show();
  Form4->Pan3->show();
}

// The tools window comes back through the main window's navigation.
void TForm2::Image28Click() {
  if (!adventureOpen())
    return;
  hide();
  Form3->hide();
  Form4->hide();
  Form5->hide();
  Form6->show();
  Form1->Mapa->resize(2200, 1600);
  Form1->Sb1->show();
  Form6->LoadMap();
}

namespace {

// One set of the variables into its memo; false, with the memo left empty,
// when the request brought nothing from the server.
bool readVariables(platform::Memo* memo, const char* cmd) {
  const std::string reply = Form1->HttpGetText(
      Form1->loginRequest(Form1->BaseUrl2, "scpGtVrs", {{"Pfx", Form1->Pfx}, {"Cmd", cmd}}));
  if (isRequestFailure(reply)) {
    Form2->Stw->setCaption(reply);
    return false;
  }
  memo->setText(variablesText(reply));
  return true;
}

} // namespace

// The reply is the text alone, so a failure text must never become the
// variables: after a failed read both memos stay empty and the page's
// store refuses until a read gets both sets.
void TForm2::Image29Click() {
  if (!adventureOpen())
    return;
  Form4->Memo8->setText("");
  Form4->Memo9->setText("");
  Form4->VariablesReadFor.reset();
  // Taken before the requests, which let other handlers run.
  const ReadKey asked = Form1->readKey();
  if (readVariables(Form4->Memo8, "1") && readVariables(Form4->Memo9, "2"))
    Form4->VariablesReadFor = asked;
  else
    Form4->Memo8->setText("");
  Form4->Pan1->setPageIndex(11);
}
