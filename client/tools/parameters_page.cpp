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

const PlacedEdit kParameterEdits[] = {
    {&TForm2::Edit18, {120, 40, 150, 21}}, {&TForm2::Edit7, {120, 70, 150, 21}},
    {&TForm2::Edit8, {120, 100, 60, 21}},  {&TForm2::Edit9, {230, 100, 60, 21}},
    {&TForm2::Edit10, {335, 100, 60, 21}}, {&TForm2::JanWd, {120, 130, 50, 21}},
    {&TForm2::JanHt, {280, 130, 50, 21}},  {&TForm2::TelWd, {75, 160, 45, 21}},
    {&TForm2::TelHt, {175, 160, 45, 21}},  {&TForm2::TelPx, {255, 160, 45, 21}},
    {&TForm2::TelPy, {335, 160, 45, 21}},  {&TForm2::MsgWd, {75, 190, 45, 21}},
    {&TForm2::MsgHt, {175, 190, 45, 21}},  {&TForm2::MsgPx, {255, 190, 45, 21}},
    {&TForm2::MsgPy, {335, 190, 45, 21}},  {&TForm2::ImgPan, {120, 250, 150, 21}},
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
    {kPage, {10, 12, 105, 16}, "Título:"},
    {kPage, {10, 42, 105, 16}, "Script inicial:"},
    {kPage, {10, 72, 105, 16}, "Fonte principal:"},
    {kPage, {10, 102, 105, 16}, "Cor do fundo:"},
    {kPage, {190, 102, 40, 16}, "texto:"},
    {kPage, {300, 102, 35, 16}, "link:"},
    {kPage, {10, 132, 105, 16}, "Largura total:"},
    {kPage, {190, 132, 85, 16}, "Altura total:"},
    {kPage, {10, 162, 65, 16}, "Tela larg:"},
    {kPage, {130, 162, 45, 16}, "altura:"},
    {kPage, {230, 162, 25, 16}, "px:"},
    {kPage, {310, 162, 25, 16}, "py:"},
    {kPage, {10, 192, 65, 16}, "Msg larg:"},
    {kPage, {130, 192, 45, 16}, "altura:"},
    {kPage, {230, 192, 25, 16}, "px:"},
    {kPage, {310, 192, 25, 16}, "py:"},
    {kPage, {10, 222, 105, 16}, "Tipo:"},
    {kPage, {10, 252, 105, 16}, "Painel:"},
    {kPage, {36, 296, 200, 16}, "Gravar esses parâmetros"},
    {kPage, {36, 400, 200, 16}, "Autorização para edição:"},
    {kOnPan1, {10, 20, 125, 16}, "Total registradores:"},
    {kOnPan1, {236, 20, 80, 16}, "Alterar..."},
    {9, {236, 351, 160, 16}, "Atualizar servidor"},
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
  placeAt(TipAvn, {120, 222, 20, 16});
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
  return {{"Pfx", Form1->Pfx},          {"Nome", spaceToUnderscore(f.Edit17->text())},
          {"Scp", f.Edit18->text()},    {"Fonte", spaceToUnderscore(f.Edit7->text())},
          {"CorFnd", f.Edit8->text()},  {"CorTxt", f.Edit9->text()},
          {"CorLnk", f.Edit10->text()}, {"JWd", f.JanWd->text()},
          {"JHt", f.JanHt->text()},     {"TWd", f.TelWd->text()},
          {"THt", f.TelHt->text()},     {"TPx", f.TelPx->text()},
          {"TPy", f.TelPy->text()},     {"MWd", f.MsgWd->text()},
          {"MHt", f.MsgHt->text()},     {"MPx", f.MsgPx->text()},
          {"MPy", f.MsgPy->text()},     {"Tip", f.TipAvn->caption()},
          {"Pan", f.ImgPan->text()}};
}

// The adventures list shows the new title where it showed the name the
// adventure was opened with; AdvName keeps that name.
void showStoredTitle(platform::ListBox& adventures, const std::string& title) {
  for (int i = 0; i < adventures.itemCount(); ++i)
    if (adventures.itemAt(i) == Form1->AdvName)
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
  const std::string reply = Form1->Http->get(
      requestUrl(Form1->BaseUrl2, "scpPtPrm", Form1->Login, Form1->Senha, parameterKeys(*this)));
  if (isOkText(reply))
    showStoredTitle(*Lbx1, Edit17->text());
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
  Stu->setCaption(
      Form1->Http->get(requestUrl(Form1->BaseUrl2, "scpPtReg", Form1->Login, Form1->Senha,
                                  {{"Pfx", Form1->Pfx}, {"Reg", TotReg->text()}})));
  Form1->SetLamp(platform::clMaroon);
}
