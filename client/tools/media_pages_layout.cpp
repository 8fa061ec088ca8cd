// Pages 4, 7 and 8: where the pictures' and sounds' components stand, and
// which handler each one runs. The local files, their upload and the library's
// categories stand in the column beside the editor; the three-column lists
// of the server's files need the whole width below it. An upload's status
// label holds four lines above the heading of the server's files: a sound
// that cannot be played is told in as many.
#include "client/tools/Unit2.h"

#include "client/main/layout_table.h"

namespace {

constexpr int kPictures = 4;
constexpr int kLibrary = 7;
constexpr int kSounds = 8;

using LabelSpec = LabelRow<TForm2>;
using ButtonSpec = ButtonRow<TForm2>;

const LabelSpec kLabels[] = {
    {&TForm2::Label13, kPictures, {36, 628, 300, 16}, "Deletar arquivo do servidor...", false},
    {&TForm2::Label75, kLibrary, {10, 28, 80, 16}, "som de água", false},
    {&TForm2::Label80, kLibrary, {95, 28, 80, 16}, "beeps", false},
    {&TForm2::Label81, kLibrary, {10, 46, 80, 16}, "bichos", false},
    {&TForm2::Label82, kLibrary, {95, 46, 80, 16}, "armas", false},
    {&TForm2::Label83, kLibrary, {10, 64, 80, 16}, "ambiente", false},
    {&TForm2::Label84, kLibrary, {95, 64, 80, 16}, "portas", false},
    {&TForm2::Label85, kLibrary, {10, 82, 80, 16}, "monstros", false},
    {&TForm2::Label77, kLibrary, {36, 759, 100, 16}, "voltar", false},
    {&TForm2::Sts, kLibrary, {10, 110, 170, 64}, "", true},
    {&TForm2::Label86, kSounds, {36, 628, 300, 16}, "Deletar arquivo do servidor...", false},
    {&TForm2::St2, kSounds, {36, 646, 364, 16}, "Status...", false},
    {&TForm2::Label91, kSounds, {10, 672, 390, 32}, "Biblioteca de sons e ruidos...", true},
    {&TForm2::Label90, kSounds, {10, 365, 170, 78}, "Status...", true},
};

// The library categories: the hint is what the server is asked for.
const std::pair<platform::Label * TForm2::*, const char*> kCategories[] = {
    {&TForm2::Label75, "agua"},    {&TForm2::Label80, "beep"}, {&TForm2::Label81, "bicho"},
    {&TForm2::Label82, "arma"},    {&TForm2::Label83, "amb"},  {&TForm2::Label84, "porta"},
    {&TForm2::Label85, "monstro"},
};

const ButtonSpec kButtons[] = {
    {&TForm2::Image13, kPictures, 10, 626, ButtonFace::Tall},
    {&TForm2::Image12, kPictures, 10, 310, ButtonFace::Tall},
    {&TForm2::Image15, kLibrary, 10, 760, ButtonFace::Small},
    {&TForm2::Image18, kSounds, 10, 626, ButtonFace::Tall},
    {&TForm2::Image20, kSounds, 10, 310, ButtonFace::Tall},
};

struct Heading {
  int page;
  Box box;
  const char* text;
};

const Heading kHeadings[] = {
    {kPictures, {10, 450, 300, 16}, "Imagens (servidor)..."},
    {kPictures, {10, 10, 170, 16}, "Imagens (local)..."},
    {kLibrary, {10, 8, 170, 16}, "Biblioteca de sons e ruidos:"},
    {kSounds, {10, 450, 300, 16}, "Sons e ruidos (servidor)..."},
    {kSounds, {10, 10, 170, 16}, "Sons (local)..."},
};

// Hidden until an upload runs; orange behind blue, without a text.
platform::Gauge* uploadGauge(QWidget* page) {
  auto* gauge = new platform::Gauge(page);
  gauge->setBounds(10, 355, 100, 8);
  gauge->setTextVisible(false);
  gauge->setStyleSheet("QProgressBar { background: #FF8000; border: none; }"
                       "QProgressBar::chunk { background: #0000FF; }");
  gauge->hide();
  return gauge;
}

} // namespace

void TForm2::createMediaPages() {
  createRows(
      *this, kLabels, [](const TForm2& f, int page) { return f.Abook->page(page); },
      [](QWidget* parent, const LabelSpec& spec) {
        auto* label = new platform::Label(parent, spec.caption);
        label->setWordWrap(spec.wrap);
        return label;
      });
  for (const auto& [label, hint] : kCategories)
    (this->*label)->setHint(hint);
  for (const ButtonSpec& spec : kButtons) {
    auto* button = new platform::Image(Abook->page(spec.where));
    button->move(spec.left, spec.top);
    SetButtonFaces(button, spec.face);
    this->*spec.member = button;
  }
  for (const Heading& heading : kHeadings)
    placeAt(new platform::Label(Abook->page(heading.page), heading.text), heading.box);
  Img1 = new platform::Image(Abook->page(kPictures));
  Img1->setBounds(10, 672, 221, 100);
  Img1->autoSize = true;
  G1 = uploadGauge(Abook->page(kPictures));
  G2 = uploadGauge(Abook->page(kSounds));
  Deck = new platform::MediaPlayer(this);
}

void TForm2::wireMediaPages() {
  File1->onClick = [this] { File1Click(); };
  Image12->onClick = [this] { Image12Click(); };
  Image13->onClick = [this] { Image13Click(); };
  for (const auto& category : kCategories) {
    platform::Label* label = this->*category.first;
    label->onClick = [this, label] { Label75Click(label); };
  }
  Lbx7->onClick = [this] { Lbx7Click(); };
  Image15->onClick = [this] { Image15Click(); };
  Label91->onClick = [this] { Abook->setPageIndex(7); };
  File2->onClick = [this] { File2Click(); };
  Image20->onClick = [this] { Image20Click(); };
  Image18->onClick = [this] { Image18Click(); };
}
