// The components of the adventures and scripts pages and where they stand.
#include "client/tools/Unit2.h"

namespace {

// One row of the label table: the TForm2 member that receives the label, the index of the Abook
// page it is created on, its box and its caption.
struct LabelSpec {
  platform::Label* TForm2::*member;
  int page;
  int left, top, width, height;
  const char* caption;
};

// Buttons carry only a position; their faces come from SetButtonFaces with the row's face, Small
// or Tall.
struct ButtonSpec {
  platform::Image* TForm2::*member;
  int page;
  int left, top;
  TForm2::ButtonFace face;
};

using Face = TForm2::ButtonFace;

// Pages 2 and 3. Any label taller than 16 wraps, so Stn and Stc, 48 high, take three lines of
// status and Label34, 32 high, takes two.
const LabelSpec kLabels[] = {
    {&TForm2::Label32, 2, 10, 475, 390, 16, "Crie uma nova aventura..."},
    {&TForm2::Label30, 2, 10, 503, 60, 16, "Nome:"},
    {&TForm2::Label31, 2, 10, 533, 60, 16, "Prefixo:"},
    {&TForm2::Label33, 2, 150, 533, 170, 16, "de 3 até 6 caracters."},
    {&TForm2::Label34, 2, 356, 515, 50, 32, "Criar aventura"},
    {&TForm2::Stn, 2, 10, 570, 390, 48, "Status..."},
    {&TForm2::Label11, 3, 294, 30, 110, 16, "Script"},
    {&TForm2::Label12, 3, 294, 60, 110, 16, "Criar script"},
    {&TForm2::Label10, 3, 294, 90, 110, 16, "Qr code"},
    {&TForm2::Label53, 3, 294, 120, 110, 16, "deletar script"},
    {&TForm2::Label54, 3, 294, 150, 110, 16, "restaurar"},
    {&TForm2::Label55, 3, 294, 180, 110, 16, "Renomear"},
    {&TForm2::Label98, 3, 294, 210, 110, 16, "Externo"},
    {&TForm2::Label15, 3, 10, 543, 50, 16, "Nome:"},
    {&TForm2::Stc, 3, 10, 575, 390, 48, "Status..."},
};

// Page 3's small buttons stand at left 270, each one pixel below its caption at left 294 and 30
// below the one before: Image3 at 31 beside Script at 30.
const ButtonSpec kButtons[] = {
    {&TForm2::btAvn, 2, 330, 502, Face::Tall},   {&TForm2::Image3, 3, 270, 31, Face::Small},
    {&TForm2::Image4, 3, 270, 61, Face::Small},  {&TForm2::Image2, 3, 270, 91, Face::Small},
    {&TForm2::Image6, 3, 270, 121, Face::Small}, {&TForm2::Image8, 3, 270, 151, Face::Small},
    {&TForm2::Image9, 3, 270, 181, Face::Small}, {&TForm2::Image7, 3, 270, 211, Face::Small},
};

// Every edit is 21 high. Edit12, the prefix, takes at most 6 characters, the top of the range its
// caption gives.
platform::Edit* editAt(QWidget* page, int left, int top, int width, int maxLength) {
  auto* edit = new platform::Edit(page);
  edit->setBounds(left, top, width, 21);
  edit->setMaxLength(maxLength);
  return edit;
}

} // namespace

void TForm2::createAdventuresAndScriptsPages() {
  for (const LabelSpec& spec : kLabels) {
    auto* label = new platform::Label(Abook->page(spec.page), spec.caption);
    label->setBounds(spec.left, spec.top, spec.width, spec.height);
    label->setWordWrap(spec.height > 16);
    // Stored through the member pointer, so the handlers and the wiring reach the label by its
    // member name.
    this->*spec.member = label;
  }
  for (const ButtonSpec& spec : kButtons) {
    auto* button = new platform::Image(Abook->page(spec.page));
    button->move(spec.left, spec.top);
    SetButtonFaces(button, spec.face);
    this->*spec.member = button;
  }
  Edit11 = editAt(Abook->page(2), 70, 500, 250, 0);
  Edit12 = editAt(Abook->page(2), 70, 530, 70, 6);
  Edit3 = editAt(Abook->page(3), 60, 540, 200, 32);
  // Wired last, because the wiring reads the button members, which only the loop above sets.
  wireAdventuresAndScriptsPages();
}

void TForm2::wireAdventuresAndScriptsPages() {
  Lbx1->onDblClick = [this] { Lbx1DblClick(); };
  btAvn->onClick = [this] { btAvnClick(); };
  Label21->onClick = [this] { Label21Click(); };
  Label26->onClick = [this] { Label26Click(); };
  Label29->onClick = [this] { Label29Click(); };
  Lbx2->onClick = [this] { Lbx2Click(); };
  Image4->onClick = [this] { Image4Click(); };
  Image3->onClick = [this] { Image3Click(); };
  Image2->onClick = [this] { Image2Click(); };
  Image6->onClick = [this] { Image6Click(); };
  Image8->onClick = [this] { Image8Click(); };
  Image9->onClick = [this] { Image9Click(); };
  Image7->onClick = [this] { Image7Click(); };
  // Stc on page 3 and Stw share StcClick, each label getting its own lambda.
  for (platform::Label* status : {Stc, Stw})
    status->onClick = [this] { StcClick(); };
}
