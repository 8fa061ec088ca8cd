// Page 10's components and where they stand: the page's fields on the left,
// the administrator's panels on the right.
#include "client/editor/Unit4.h"

#include "client/main/layout_table.h"

namespace {

// Where a component of the page lives.
constexpr int kOnPage = 0;
// Codes 2 and 3 pick the two administrator panels; kOnPage, and any other code, falls to
// parentAt's default, the page itself.
constexpr int kOnPan2 = 2;
constexpr int kOnPan3 = 3;

// Gives the parent a table row names by its code. Pan2 and Pan3 must exist before any row that
// names them is created, which is why createWebPage builds the panels first.
QWidget* parentAt(TForm4& form, int where) {
  switch (where) {
  case kOnPan2:
    return form.Pan2;
  case kOnPan3:
    return form.Pan3;
  default:
    // Index 10 is this page within Pan1, the same index createWebPage uses for the memo and
    // panels.
    return form.Pan1->page(10);
  }
}

// Captions without a member of their own.
struct Caption {
  int where;
  Box box;
  const char* text;
};

// These labels are placed and never touched again, so no member keeps them.
const Caption kCaptions[] = {
    {kOnPage, {0, 0, 300, 16}, "Página web da sua aventura:"},
    {kOnPage, {0, 30, 50, 16}, "Título:"},
    {kOnPage, {0, 60, 200, 16}, "Ícone da aventura:"},
    {kOnPage, {240, 60, 100, 16}, "QR code"},
    {kOnPage, {0, 216, 40, 16}, "Tipo:"},
    {kOnPage, {0, 240, 50, 16}, "Status:"},
    {kOnPage, {0, 262, 100, 16}, "Descrição:"},
    {kOnPage, {425, 92, 100, 16}, "Atualizar"},
    {kOnPan3, {5, 5, 60, 16}, "Ativado:"},
    {kOnPan3, {5, 30, 60, 16}, "Pfx:"},
    {kOnPan3, {5, 55, 60, 16}, "Autor:"},
    {kOnPan3, {5, 80, 60, 16}, "Ordem:"},
};

using LabelPlace = LabelRow<TForm4>;
using EditPlace = EditRow<TForm4>;
using ImagePlace = ImageRow<TForm4>;

// Lb1 to Lb6 hold the page's values that LoadPage fills and Image16Click sends back; Lb2 holds the
// prefix the store is checked against. Label247 to Label259 are the type choices, each putting its
// hint into Lb5 when clicked.
const LabelPlace kLabels[] = {
    {&TForm4::Lb1, kOnPan3, {70, 5, 50, 16}, "não", false},
    {&TForm4::Lb2, kOnPan3, {70, 30, 100, 16}, "......", false},
    {&TForm4::Lb3, kOnPan3, {70, 55, 240, 16}, "...", false},
    {&TForm4::Lb4, kOnPan3, {70, 80, 50, 16}, "...", false},
    {&TForm4::Lb5, kOnPage, {40, 216, 50, 16}, "adv", false},
    {&TForm4::Lb6, kOnPage, {50, 240, 540, 16}, "...", false},
    {&TForm4::Sti, kOnPage, {0, 418, 590, 16}, "Status...", false},
    {&TForm4::Label247, kOnPage, {100, 216, 70, 16}, "adventure", false},
    {&TForm4::Label249, kOnPage, {175, 216, 40, 16}, "jogo", false},
    {&TForm4::Label257, kOnPage, {220, 216, 100, 16}, "point & click", false},
    {&TForm4::Label258, kOnPage, {325, 216, 90, 16}, "promocional", false},
    {&TForm4::Label259, kOnPage, {420, 216, 100, 16}, "quebra-cabeça", false},
};

// Ed5 is the title, Ed6 the icon name and Ed7 the QR code name; Enter in Ed6 or Ed7 shows that
// picture.
const EditPlace kEdits[] = {
    {&TForm4::Ed5, kOnPage, {60, 28, 400, 21}, 0, 0},
    {&TForm4::Ed6, kOnPage, {0, 185, 225, 21}, 0, 0},
    {&TForm4::Ed7, kOnPage, {240, 185, 150, 21}, 0, 0},
};

// Image16 stores the page, Image10 toggles Lb1, and Image17 and Image15 lower and raise Lb4's
// order by their tags, -1 and 1, which wireWebPage sets.
const ImagePlace kImages[] = {
    {&TForm4::Icone, kOnPage, {0, 80, 225, 100}, ""},
    {&TForm4::QRcode, kOnPage, {240, 80, 100, 100}, ""},
    {&TForm4::Image16, kOnPage, {400, 80, 20, 38}, ""},
    {&TForm4::Image10, kOnPan3, {130, 5, 20, 14}, ""},
    {&TForm4::Image17, kOnPan3, {130, 80, 20, 14}, ""},
    {&TForm4::Image15, kOnPan3, {155, 80, 20, 14}, ""},
};

// The type codes the type labels put into Lb5.
const std::pair<platform::Label * TForm4::*, const char*> kTypeHints[] = {
    {&TForm4::Label247, "adv"}, {&TForm4::Label249, "jog"}, {&TForm4::Label257, "pec"},
    {&TForm4::Label258, "pro"}, {&TForm4::Label259, "qbc"},
};

} // namespace

void TForm4::createWebPage() {
  // Both panels start hidden; Image16Click sends the administrator's pairs only while Pan2 is
  // shown.
  Pan2 = new platform::Panel(Pan1->page(10));
  Pan2->setBounds(600, 0, 315, 215);
  Pan2->hide();
  Pan3 = new platform::Panel(Pan1->page(10));
  Pan3->setBounds(600, 220, 315, 215);
  Pan3->hide();
  for (const Caption& caption : kCaptions)
    placeAt(new platform::Label(parentAt(*this, caption.where), caption.text), caption.box);
  createRows(*this, kLabels, parentAt, [](QWidget* parent, const LabelPlace& row) {
    return new platform::Label(parent, row.caption);
  });
  createRows(*this, kEdits, parentAt,
             [](QWidget* parent, const EditPlace&) { return new platform::Edit(parent); });
  createRows(*this, kImages, parentAt, [](QWidget* parent, const ImagePlace& row) {
    auto* image = new platform::Image(parent);
    image->setHint(row.hint);
    return image;
  });
  // The icon and QR code pictures are scaled into their boxes.
  Icone->stretch = true;
  QRcode->stretch = true;
  // The hints go on after createRows, once those labels exist.
  for (const auto& [label, hint] : kTypeHints)
    (this->*label)->setHint(hint);
  Desc = new platform::Memo(Pan1->page(10));
  Desc->setBounds(0, 280, 590, 132);
  Lbx9 = new platform::ListBox(Pan2);
  Lbx9->setBounds(5, 5, 305, 205);
  // ListPages adds the prefixes in the server's order; the list shows them sorted.
  Lbx9->setSorted(true);
  // Last, since it reads members created above.
  wireWebPage();
}
