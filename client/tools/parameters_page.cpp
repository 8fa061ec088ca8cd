// Page 6: the adventure's parameters, their captions and the type labels,
// and the two stores. The parameter edits are made before the pages exist,
// since opening an adventure may fill them at any time; the page places
// and shows them.
#include "client/tools/Unit2.h"

#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"

platform::Edit* parameterEdit(QWidget* form) {
  auto* edit = new platform::Edit(form);
  edit->hide();
  return edit;
}

platform::Label* parameterLabel(QWidget* form, const char* caption) {
  auto* label = new platform::Label(form, caption);
  label->hide();
  return label;
}

namespace {

constexpr int kPage = 6;

struct PlacedEdit {
  platform::Edit* TForm2::*member;
  Box box;
};

// The names, colours and sizes stand in the column beside the editor; the
// rows of four areas' numbers, the stores and the registers below it.
const PlacedEdit kParameterEdits[] = {
    {&TForm2::Edit18, {10, 68, 170, 21}},  {&TForm2::Edit7, {10, 110, 170, 21}},
    {&TForm2::Edit8, {115, 180, 60, 21}},  {&TForm2::Edit9, {115, 205, 60, 21}},
    {&TForm2::Edit10, {115, 230, 60, 21}}, {&TForm2::JanWd, {115, 255, 60, 21}},
    {&TForm2::JanHt, {115, 280, 60, 21}},  {&TForm2::TelWd, {75, 450, 45, 21}},
    {&TForm2::TelHt, {175, 450, 45, 21}},  {&TForm2::TelPx, {255, 450, 45, 21}},
    {&TForm2::TelPy, {335, 450, 45, 21}},  {&TForm2::MsgWd, {75, 480, 45, 21}},
    {&TForm2::MsgHt, {175, 480, 45, 21}},  {&TForm2::MsgPx, {255, 480, 45, 21}},
    {&TForm2::MsgPy, {335, 480, 45, 21}},  {&TForm2::ImgPan, {10, 152, 170, 21}},
};

// Captions that nothing reads, on a page by index or on the register
// panel Pan1.
constexpr int kOnPan1 = -1;

struct Caption {
  int where;
  Box box;
  const char* text;
};

const Caption kCaptions[] = {
    {kPage, {10, 10, 170, 16}, "Título:"},
    {kPage, {10, 52, 170, 16}, "Script inicial:"},
    {kPage, {10, 94, 170, 16}, "Fonte principal:"},
    {kPage, {10, 136, 170, 16}, "Painel:"},
    {kPage, {10, 182, 100, 16}, "Cor do fundo:"},
    {kPage, {10, 207, 100, 16}, "texto:"},
    {kPage, {10, 232, 100, 16}, "link:"},
    {kPage, {10, 257, 100, 16}, "Largura total:"},
    {kPage, {10, 282, 100, 16}, "Altura total:"},
    {kPage, {10, 307, 100, 16}, "Tipo:"},
    {kPage, {10, 452, 65, 16}, "Tela larg:"},
    {kPage, {130, 452, 45, 16}, "altura:"},
    {kPage, {230, 452, 25, 16}, "px:"},
    {kPage, {310, 452, 25, 16}, "py:"},
    {kPage, {10, 482, 65, 16}, "Msg larg:"},
    {kPage, {130, 482, 45, 16}, "altura:"},
    {kPage, {230, 482, 25, 16}, "px:"},
    {kPage, {310, 482, 25, 16}, "py:"},
    {kPage, {36, 522, 200, 16}, "Gravar esses parâmetros"},
    {kPage, {36, 611, 200, 16}, "Autorização para edição:"},
    {kOnPan1, {10, 20, 125, 16}, "Total registradores:"},
    {kOnPan1, {236, 20, 80, 16}, "Alterar..."},
    {9, {216, 668, 160, 16}, "Atualizar servidor"},
};

} // namespace

void TForm2::createParametersPage() {
  QWidget* page = Abook->page(kPage);
  for (const PlacedEdit& placed : kParameterEdits) {
    platform::Edit* edit = this->*placed.member;
    edit->setParent(page);
    placeAt(edit, placed.box);
    edit->show();
  }
  TotReg->setParent(Pan1);
  placeAt(TotReg, {140, 18, 60, 21});
  TotReg->show();
  TipAvn->setParent(page);
  placeAt(TipAvn, {115, 307, 20, 16});
  TipAvn->show();
  for (const Caption& caption : kCaptions)
    placeAt(new platform::Label(caption.where == kOnPan1 ? Pan1 : Abook->page(caption.where),
                                caption.text),
            caption.box);
  Label36->setHint("R");
  Label37->setHint("P");
  Label38->setHint("A");
  Label39->setHint("-");
}

void TForm2::wireParametersPages() {
  Image1->onClick = [this] { Image1Click(); };
  Image5->onClick = [this] { Image5Click(); };
  Image23->onClick = [this] { Image23Click(); };
  for (platform::Label* type : {Label36, Label37, Label38, Label39})
    type->onClick = [this, type] { Label36Click(type); };
  Stu->onClick = [this] { StcClick(); };
  Lbx10->onClick = [this] { Lbx10Click(); };
  Lbx11->onClick = [this] { Lbx11Click(); };
  Image24->onClick = [this] { Image24Click(); };
}

namespace {

constexpr const char* kNoAdventure = "Não tem aventura em edição!!!";

// The page's texts as the store sends them, Pfx first.
QueryKeys parameterKeys(const TForm2& f) {
  return {{"Pfx", Form1->Pfx},
          {"Nome", spaceToUnderscore(f.Edit17->content())},
          {"Scp", f.Edit18->content()},
          {"Fonte", spaceToUnderscore(f.Edit7->content())},
          {"CorFnd", f.Edit8->content()},
          {"CorTxt", f.Edit9->content()},
          {"CorLnk", f.Edit10->content()},
          {"JWd", f.JanWd->content()},
          {"JHt", f.JanHt->content()},
          {"TWd", f.TelWd->content()},
          {"THt", f.TelHt->content()},
          {"TPx", f.TelPx->content()},
          {"TPy", f.TelPy->content()},
          {"MWd", f.MsgWd->content()},
          {"MHt", f.MsgHt->content()},
          {"MPx", f.MsgPx->content()},
          {"MPy", f.MsgPy->content()},
          {"Tip", f.TipAvn->caption()},
          {"Pan", f.ImgPan->content()}};
}

// The adventures list shows the new title where it showed the name the
// adventure was opened with; AdvName keeps that name.
void showStoredTitle(platform::ListBox& adventures, const std::string& title) {
  for (int i = 0; i < adventures.itemCount(); ++i)
    if (adventures.itemText(i) == Form1->AdvName)
      adventures.item(i)->setText(QString::fromStdString(title));
  Form4->lbTit->setCaption(title);
}

} // namespace

// A failed GET goes on to the default report with the lamp still lime.
void TForm2::Image1Click() {
  if (Form1->Pfx.empty()) {
    Stu->setCaption(kNoAdventure);
    return;
  }
  Form1->SetLamp(platform::clLime);
  const std::string reply =
      Form1->Http->get(Form1->loginRequest(Form1->BaseUrl2, "scpPtPrm", parameterKeys(*this)));
  if (isOkText(reply))
    showStoredTitle(*Lbx1, Edit17->content());
  Stu->setCaption(reply);
  Form1->SetLamp(platform::clMaroon);
  Form4->Memo5->setText("");
  Form4->Memo5->setText(reply);
}

// Nothing is sent: the type goes with the next store of the parameters.
void TForm2::Label36Click(platform::Label* Sender) {
  TipAvn->setCaption(Sender->hint());
}

void TForm2::Image5Click() {
  if (Form1->Pfx.empty()) {
    Stu->setCaption(kNoAdventure);
    return;
  }
  Form1->SetLamp(platform::clLime);
  Stu->setCaption(Form1->Http->get(Form1->loginRequest(
      Form1->BaseUrl2, "scpPtReg", {{"Pfx", Form1->Pfx}, {"Reg", TotReg->content()}})));
  Form1->SetLamp(platform::clMaroon);
}
