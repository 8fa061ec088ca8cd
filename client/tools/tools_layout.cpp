// The tools window's components and where they stand, page by page.
#include "client/tools/Unit2.h"

#include "client/main/layout_table.h"
#include "resources/pictures.h"

#include <QFont>

namespace {

// Where a component lives: a notebook page by index, or one of the panels.
constexpr int kInPanVrs = 100;
// Both panel codes lie above every notebook page index used here (0 to 11), so parentAt can test
// them first without shadowing a real page.
constexpr int kInPan1 = 101;

// Turns a table's where value into the parent widget, for example 3 gives Abook->page(3) and 100
// gives PanVrs; the panels must already exist when it is called, or their rows get a null parent.
QWidget* parentAt(const TForm2& form, int where) {
  if (where == kInPanVrs)
    return form.PanVrs;
  if (where == kInPan1)
    return form.Pan1;
  // Any value that is not a panel code is taken as a notebook page index.
  return form.Abook->page(where);
}

using EditSpec = EditRow<TForm2>;
using LabelSpec = LabelRow<TForm2>;
using ListSpec = ListRow<TForm2>;
using ButtonSpec = ButtonRow<TForm2>;
using Face = ButtonFace;

// The editor opens beside this window, over all of it but a column 175
// pixels wide at the left and the rows from 445 down (its bottom edge):
// every page keeps its components there, so that none lies under it.
const EditSpec kEdits[] = {
    {&TForm2::XLog, 0, {20, 30, 150, 21}, 16, 0},
    {&TForm2::XSen, 0, {20, 60, 150, 21}, 16, '*'},
    {&TForm2::Edit14, 0, {20, 485, 150, 21}, 16, 0},
    {&TForm2::Edit15, 0, {20, 511, 150, 21}, 16, '*'},
    {&TForm2::Edit16, 0, {20, 537, 250, 21}, 0, 0},
    {&TForm2::Edit17, 6, {10, 26, 170, 21}, 0, 0},
    {&TForm2::edIdx, 10, {10, 30, 100, 21}, 0, '*'},
    {&TForm2::Edit11, 2, {70, 500, 220, 21}, 0, 0},
    {&TForm2::Edit12, 2, {70, 530, 70, 21}, 6, 0},
    {&TForm2::Edit3, 3, {60, 560, 200, 21}, 32, 0},
};

// Each row gives the member, its parent code, its box, its caption and whether the caption wraps;
// rows in PanVrs use boxes relative to that panel, not to the page.
const LabelSpec kLabels[] = {
    {&TForm2::lb1, 0, {46, 102, 120, 16}, "Logar...", false},
    {&TForm2::Sta, 0, {20, 135, 160, 64}, "Status...", true},
    {&TForm2::Label41,
     0,
     {20, 450, 370, 32},
     "Qualquer ação no sistema exige uma conta de usuário. Crie a sua:",
     true},
    {&TForm2::Sty, 0, {20, 563, 341, 48}, "Status...", true},
    {&TForm2::Label45,
     0,
     {20, 614, 370, 32},
     "O servidor enviará um e-mail para desbloquear o novo acesso.",
     true},
    {&TForm2::Label47, kInPanVrs, {5, 5, 155, 32}, "Existe versão mais nova deste programa", true},
    {&TForm2::Label49, kInPanVrs, {31, 54, 130, 16}, "Fazer download...", false},
    {&TForm2::Std, kInPanVrs, {5, 88, 155, 48}, "Status...", true},
    {&TForm2::Label1, 2, {10, 10, 170, 16}, "Aventuras disponíveis:", false},
    {&TForm2::Label21, 2, {10, 448, 100, 16}, "suas aventuras", false},
    {&TForm2::Label26, 2, {120, 448, 90, 16}, "editáveis", false},
    {&TForm2::Label29, 2, {220, 448, 90, 16}, "mobile", false},
    {&TForm2::lbScp, 3, {10, 10, 170, 16}, "Scripts:", false},
    {&TForm2::St1, 4, {36, 646, 364, 16}, "Status...", false},
    {&TForm2::Label40, 4, {36, 313, 145, 32}, "Upload do(s) arquivo(s)...", true},
    {&TForm2::Stg, 4, {10, 365, 170, 78}, "Status...", true},
    {&TForm2::lbObj1, 5, {80, 140, 100, 32}, "Status...", true},
    {&TForm2::lbObj2, 5, {80, 320, 100, 32}, "Status...", true},
    {&TForm2::Label89, 8, {36, 313, 145, 32}, "Upload do(s) arquivo(s)...", true},
    {&TForm2::Stw, 10, {10, 104, 170, 32}, "Status...", true},
    {&TForm2::Lbt, 10, {190, 600, 210, 16}, "Transfere a aventura atual para Locaweb", false},
    {&TForm2::Label100, 11, {105, 550, 200, 16}, "Aplicativo para criar:", false},
    {&TForm2::Label32, 2, {10, 475, 390, 16}, "Crie uma nova aventura...", false},
    {&TForm2::Label30, 2, {10, 503, 60, 16}, "Nome:", false},
    {&TForm2::Label31, 2, {10, 533, 60, 16}, "Prefixo:", false},
    {&TForm2::Label33, 2, {150, 533, 140, 16}, "de 3 até 6 caracters.", false},
    {&TForm2::Label34, 2, {326, 505, 80, 32}, "Criar aventura", true},
    {&TForm2::Stn, 2, {10, 570, 390, 48}, "Status...", true},
    {&TForm2::Label11, 3, {34, 450, 150, 16}, "Script", false},
    {&TForm2::Label12, 3, {34, 475, 150, 16}, "Criar script", false},
    {&TForm2::Label10, 3, {34, 500, 150, 16}, "Qr code", false},
    {&TForm2::Label53, 3, {34, 525, 150, 16}, "deletar script", false},
    {&TForm2::Label54, 3, {234, 450, 160, 16}, "restaurar", false},
    {&TForm2::Label55, 3, {234, 475, 160, 16}, "Renomear", false},
    {&TForm2::Label98, 3, {234, 500, 160, 16}, "Externo", false},
    {&TForm2::Label15, 3, {10, 563, 50, 16}, "Nome:", false},
    {&TForm2::Stc, 3, {10, 592, 390, 48}, "Status...", true},
    {&TForm2::Label36, 6, {10, 327, 60, 16}, "Restrita", false},
    {&TForm2::Label37, 6, {80, 327, 60, 16}, "Pública", false},
    {&TForm2::Label38, 6, {10, 345, 70, 16}, "exclusivA", false},
    {&TForm2::Label39, 6, {80, 345, 60, 16}, "- oculta", false},
    {&TForm2::Stu, 6, {10, 555, 390, 48}, "Status...", true},
    {&TForm2::Stb, 9, {190, 700, 210, 80}, "Status...", true},
};

// The last field is the column count; for example Lbx3 spreads its items over 3 columns across 390
// pixels, while the narrow script and adventure lists keep one.
const ListSpec kLists[] = {
    {&TForm2::Lbx1, 2, {10, 30, 170, 405}, 1},  {&TForm2::Lbx2, 3, {10, 30, 170, 410}, 1},
    {&TForm2::Lbx3, 4, {10, 470, 390, 150}, 3}, {&TForm2::Lbx4, 5, {10, 450, 390, 200}, 3},
    {&TForm2::Lbx7, 7, {10, 450, 390, 300}, 3}, {&TForm2::Lbx8, 8, {10, 470, 390, 150}, 3},
    {&TForm2::Lbx10, 9, {10, 30, 170, 300}, 3}, {&TForm2::Lbx11, 9, {190, 450, 210, 200}, 1},
};

// Buttons give only a position, because SetButtonFaces sets the look from the face; each small
// button sits just left of its caption, as Image3 at (10,451) beside Label11's "Script" at
// (34,450).
const ButtonSpec kButtons[] = {
    {&TForm2::btLog, 0, 20, 90, Face::Tall},          {&TForm2::btConta, 0, 290, 485, Face::Tall},
    {&TForm2::Image14, kInPanVrs, 5, 42, Face::Tall}, {&TForm2::btTrj, 10, 190, 625, Face::Wide},
    {&TForm2::btAvn, 2, 300, 502, Face::Tall},        {&TForm2::Image3, 3, 10, 451, Face::Small},
    {&TForm2::Image4, 3, 10, 476, Face::Small},       {&TForm2::Image2, 3, 10, 501, Face::Small},
    {&TForm2::Image6, 3, 10, 526, Face::Small},       {&TForm2::Image8, 3, 210, 451, Face::Small},
    {&TForm2::Image9, 3, 210, 476, Face::Small},      {&TForm2::Image7, 3, 210, 501, Face::Small},
    {&TForm2::Image1, 6, 10, 510, Face::Tall},        {&TForm2::Image23, 6, 10, 612, Face::Small},
    {&TForm2::Image5, kInPan1, 210, 21, Face::Small}, {&TForm2::Image24, 9, 190, 656, Face::Tall},
};

// With autoSize on, the image takes the size of its picture, so a caller gives only a position.
platform::Image* pictureAt(QWidget* parent, const char* picture, int left, int top) {
  auto* image = new platform::Image(parent);
  image->autoSize = true;
  image->move(left, top);
  image->setPicture(resourcePicture(picture));
  return image;
}

} // namespace

// The order matters: the two panels come first because parentAt hands them out as parents, and the
// tables come before the page builders because createListPages restyles Lbx11 and createStartPage
// raises Label100, both made from the tables.
void TForm2::createPages() {
  PanVrs = new platform::Panel(Abook->page(0));
  // The offer stands at the top of the column beside the editor, below the
  // login's status, where the author looks once logged in.
  PanVrs->setBounds(10, 210, 165, 140);
  PanVrs->hide();
  // Pan1 holds Image5 at the foot of page 6 and starts hidden like PanVrs.
  Pan1 = new platform::Panel(Abook->page(6));
  Pan1->setBounds(10, 635, 390, 60);
  Pan1->hide();
  // Each lambda only builds the widget and applies its type's fields; createRows takes the parent
  // from parentAt and stores the result through the row's member pointer.
  createRows(*this, kEdits, parentAt, [](QWidget* parent, const EditSpec& spec) {
    auto* edit = new platform::Edit(parent);
    edit->setLengthLimit(spec.maxLength);
    edit->setPasswordChar(spec.passwordChar);
    return edit;
  });
  createRows(*this, kLabels, parentAt, [](QWidget* parent, const LabelSpec& spec) {
    auto* label = new platform::Label(parent, spec.caption);
    label->setWordWrap(spec.wrap);
    return label;
  });
  createRows(*this, kLists, parentAt, [](QWidget* parent, const ListSpec& spec) {
    auto* list = new platform::ListBox(parent);
    // Every list is created with sorting on, whatever order its items are added in.
    list->setSorted(true);
    list->setColumns(spec.columns);
    return list;
  });
  // Buttons are placed by hand instead of through createRows because their rows carry a left and
  // top, not a box.
  for (const ButtonSpec& spec : kButtons) {
    auto* button = new platform::Image(parentAt(*this, spec.where));
    button->move(spec.left, spec.top);
    SetButtonFaces(button, spec.face);
    this->*spec.member = button;
  }
  createListPages();
  createObjectsPage();
  createMediaPages();
  createParametersPage();
  createToolsPage();
  createStartPage();
}

// Pages 1, 4, 8 and 9: the extras and the local file lists.
void TForm2::createListPages() {
  Memo1 = new platform::Memo(Abook->page(1));
  Memo1->setBounds(10, 10, 170, 425);
  Memo4 = new platform::Memo(Abook->page(1));
  Memo4->setBounds(10, 450, 390, 300);
  File1 = new platform::FileListBox(Abook->page(4));
  File1->setBounds(10, 30, 170, 270);
  File1->setFileMask("*.png;*.gif;*.jpg");
  File2 = new platform::FileListBox(Abook->page(8));
  File2->setBounds(10, 30, 170, 270);
  File2->setFileMask("*.mp3;*ogg");
  // The font is copied, made bold and set back, since changing the copy alone leaves the list
  // unchanged.
  QFont bold = Lbx11->font();
  bold.setBold(true);
  Lbx11->setFont(bold);
  Lbx11->setFrameShape(QFrame::NoFrame);
}

// Page 10's server group. Panel1 is made last so that it lies over the
// transfer caption, its button and the check box.
void TForm2::createToolsPage() {
  QWidget* page = Abook->page(10);
  Rb1 = new platform::RadioButton(page, "Servidor GoDaddy");
  Rb1->setBounds(10, 560, 170, 20);
  // Rb1 starts hidden and Rb2 checked, so only the second server's choice shows as selected.
  Rb1->hide();
  Rb2 = new platform::RadioButton(page, "Servidor Locaweb");
  Rb2->setBounds(10, 585, 170, 20);
  Rb2->setChecked(true);
  Cb1 = new platform::CheckBox(page, "Duplicar");
  Cb1->setBounds(230, 625, 100, 20);
  // The entries come before Panel1, so the panel made afterwards lies over the server group's
  // lower area.
  createToolEntries();
  Panel1 = new platform::Panel(page);
  // The panel's box, x 190 to 400 and y 590 to 686, covers Lbt at y 600, btTrj at y 625 and Cb1 at
  // (230,625).
  Panel1->setBounds(190, 590, 210, 96);
  // The panel's colour is the same as the editor's colour used by the other pages.
  Panel1->setColor(0xE1E1E1);
  Panel1->setFrameShape(QFrame::NoFrame);
  // Raising keeps the panel above the widgets made before it, even if they are later shown again.
  Panel1->raise();
}

void TForm2::createStartPage() {
  QWidget* page = Abook->page(11);
  Logo = pictureAt(page, "Logo", 55, 450);
  // The logo is made after Label100, so it would be drawn over the caption; raising the label
  // keeps the caption on top where the two may overlap.
  Label100->raise();
  // The two family pictures side by side, 190 pixels wide each.
  Image30 = pictureAt(page, "Image30", 10, 580);
  // Image31 starts at 210, the first picture's left edge of 10 plus its 190-pixel width plus a
  // 10-pixel gap.
  Image31 = pictureAt(page, "Image31", 210, 580);
}
