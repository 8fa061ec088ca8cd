// The editor's components and where they stand.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/main/layout_table.h"
#include "client/main/window_frame.h"
#include "resources/pictures.h"

#include <QFont>
#include <QPalette>

namespace {

// Where a component lives: the window itself, a page of Pan1 by index, or
// a page of one of the other notebooks.
constexpr int kOnForm = -1;
constexpr int kOnExtra = 100;     // Abook page 1: hidden pictures
constexpr int kOnPalette = 200;   // Abook1 page 0
constexpr int kOnRegisters = 201; // Abook1 page 1

QWidget* parentAt(TForm4& form, int where) {
  switch (where) {
  case kOnForm:
    return &form;
  case kOnExtra:
    return form.Abook->page(1);
  case kOnPalette:
    return form.Abook1->page(0);
  case kOnRegisters:
    return form.Abook1->page(1);
  default:
    return form.Pan1->page(where);
  }
}

using LabelPlace = LabelRow<TForm4>;
using ImagePlace = ImageRow<TForm4>;

// Buttons are 20 x 14 but for the wide pair (Sintaxe, Instrucs), 30 x 21.
// The lock and the close button are moved against the right edge whenever
// the window's width changes.
const ImagePlace kImages[] = {
    {&TForm4::Image18, kOnForm, {330, 6, 20, 14}, ""},
    {&TForm4::Image19, kOnForm, {400, 6, 20, 14}, ""},
    {&TForm4::btIns, kOnForm, {480, 6, 20, 14}, ""},
    {&TForm4::Tic, kOnForm, {875, 6, 14, 14}, "Trava deslocamento vertical"},
    {&TForm4::BtFch, kOnForm, {900, 6, 20, 14}, "Fecha a janela"},
    {&TForm4::Sintaxe, 1, {780, 300, 30, 21}, "Verifica sintaxe do script"},
    {&TForm4::Instrucs, 1, {820, 300, 30, 21}, "Instruções / Registradores"},
    {&TForm4::btGrs, 1, {780, 362, 20, 14}, ""},
    {&TForm4::Image2, 3, {260, 420, 20, 14}, ""},
    {&TForm4::Image14, kOnForm, {935, 448, 20, 14}, ""},
    {&TForm4::btRegs, kOnForm, {1045, 448, 20, 14}, ""},
};

const LabelPlace kLabels[] = {
    {&TForm4::lbTit, kOnForm, {8, 5, 300, 16}, "", false},
    {&TForm4::Label261, kOnForm, {352, 5, 40, 16}, "copy", false},
    {&TForm4::Label262, kOnForm, {422, 5, 40, 16}, "paste", false},
    {&TForm4::lbIns, kOnForm, {502, 5, 200, 16}, "Instruções de programação", false},
    {&TForm4::lbTelPos, 1, {775, 0, 140, 16}, "Tela da posição:", false},
    {&TForm4::lbGrs, 1, {804, 361, 110, 16}, "Gravar script", false},
    {&TForm4::Label2, 3, {285, 419, 120, 16}, "Recuperar...", false},
    {&TForm4::lbPalette, kOnForm, {958, 447, 80, 16}, "instruções", false},
    {&TForm4::lbRegs, kOnForm, {1068, 447, 100, 16}, "registradores", false},
};

} // namespace

void TForm4::createFrame() {
  const WindowFrame frame = createWindowFrame(this, width(), height());
  Shape1 = frame.ground;
  Barra = frame.bar;
}

// Pan1 sits on Abook's first page; the pages of the later work (screen
// area, converter, series, models, web page, variables) start empty.
void TForm4::createNotebooks() {
  Abook = new platform::Notebook(this, 2);
  Abook->setBounds(5, 30, 920, 440);
  Pan1 = new platform::Notebook(Abook->page(0), 12);
  Pan1->setBounds(0, 0, 920, 440);
  Abook1 = new platform::Notebook(this, 2);
  Abook1->setBounds(kEditorWidth, 30, 250, 406);
  ImgTmp = new platform::Image(Abook->page(1));
  ImgTmp->autoSize = true;
  Icc0 = new platform::Image(Abook->page(1));
  Icc0->setBounds(0, 0, 60, 60);
  Icc0->setPicture(resourcePicture("Icc0"));
}

void TForm4::createScriptPage() {
  Memo3 = new ScriptMemo(Pan1->page(1));
  Memo3->setBounds(0, 0, 770, 440);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(15);
  Memo3->setFont(font);
  // A loaded script shows black whatever the desktop's colours are.
  QPalette palette = Memo3->palette();
  palette.setColor(QPalette::Text, Qt::black);
  Memo3->setPalette(palette);
  Memo3->setWordWrap(false);
  Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TelPos = new platform::Edit(Pan1->page(1));
  TelPos->setBounds(775, 18, 140, 21);
  Cbx = new platform::CheckBox(Pan1->page(1), "ligado");
  Cbx->setBounds(780, 332, 100, 20);
  Cbx->setChecked(true);
}

// The image buttons and captions of the bar, the pages and the foot of the
// right panel.
void TForm4::createButtonsAndLabels() {
  createRows(*this, kImages, parentAt, [](QWidget* parent, const ImagePlace& item) {
    auto* image = new platform::Image(parent);
    image->setHint(item.hint);
    return image;
  });
  createRows(*this, kLabels, parentAt, [](QWidget* parent, const LabelPlace& item) {
    auto* label = new platform::Label(parent, item.caption);
    label->setTransparent(true);
    return label;
  });
  createTemplateLabels();
  lbGrs->setFontColor(kSavedColor);
  Sintaxe->setEnabled(false);
  Instrucs->setEnabled(false);
}

void TForm4::createOtherPages() {
  Web2 = new platform::WebBrowser(Pan1->page(2));
  Web2->setBounds(0, 0, 920, 440);
  File1 = new platform::FileListBox(Pan1->page(3));
  File1->setBounds(0, 0, 250, 440);
  File1->setFileMask("*.scp");
  Memo5 = new platform::Memo(Pan1->page(3));
  Memo5->setBounds(260, 0, 655, 412);
  Memo5->setWordWrap(false);
  Cad = new platform::StringGrid(Pan1->page(4), 7, 1);
  Cad->setBounds(0, 0, 920, 440);
  Lbx1 = new platform::ListBox(Pan1->page(5));
  Lbx1->setBounds(0, 0, 250, 440);
  Lbx1->setSorted(true);
  Memo6 = new ScriptMemo(Pan1->page(7));
  Memo6->setBounds(0, 0, 600, 300);
  Memo6->setWordWrap(false);
  createPlayersBannersVarsPages();
  createSeriesPage();
  createModelsPage();
  createWebPage();
}

void TForm4::createRightPanel() {
  Sb1 = new platform::ScrollBox(Abook1->page(0));
  Sb1->setBounds(0, 0, 250, 406);
  Lbx7 = new platform::ListBox(Abook1->page(1));
  Lbx7->setBounds(0, 0, 250, 406);
  createPalette();
}
