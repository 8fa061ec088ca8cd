// The main window's components and where they stand.
#include "client/main/Unit1.h"
#include "resources/pictures.h"

namespace {

// Pointers to members tell createNavigation which TForm1 fields receive the image and the label it
// creates for each entry.
struct NavButton {
  platform::Image* TForm1::*image;
  platform::Label* TForm1::*label;
  const char* caption;
  bool visible;
};

// Array order is left-to-right order on screen; only the first two entries start visible.
const NavButton kNavButtons[] = {
    {&TForm1::Image22, &TForm1::Label61, "Principal", true},
    {&TForm1::btWeb, &TForm1::lbWeb, "Páginas", true},
    {&TForm1::btAdv, &TForm1::lbAdv, "Suas aventuras", false},
    {&TForm1::btLsp, &TForm1::lbLsp, "Scripts", false},
    {&TForm1::btObj, &TForm1::lbObj, "Objetos", false},
    {&TForm1::btImg, &TForm1::lbImg, "Imagens", false},
    {&TForm1::btSnd, &TForm1::lbSnd, "Sons", false},
    {&TForm1::btPrm, &TForm1::lbPrm, "Parâmetros", false},
};

constexpr int kTopBarHeight = 54;
constexpr int kNavTop = 34;
constexpr int kNavLeft = 170;
// Entry i's image goes at left 170 + 130 * i: "Scripts", at index 3, sits at 560, and its label at
// 584 with width 102.
constexpr int kNavStep = 130;

// Sets the bounds first, then loads the named resource picture into the new image.
platform::Image* pictureAt(QWidget* parent, const char* picture, int l, int t, int w, int h) {
  auto* image = new platform::Image(parent);
  image->setBounds(l, t, w, h);
  image->setPicture(resourcePicture(picture));
  return image;
}

platform::Image* hiddenFace(QWidget* parent, const char* picture, int w, int h) {
  auto* image = pictureAt(parent, picture, 0, 0, w, h);
  image->hide();
  return image;
}

} // namespace

// Everything on the right is placed from the screen width: on a 1920-pixel screen Topo2 runs from
// 150 with width 1770, Fim sits at 1890, btBtf at 1864, Led at 1890 below them and lbVrs at 1850.
void TForm1::createTopBar() {
  const int right = platform::screenWidth();
  Topo1 = pictureAt(this, "Topo1", 0, 0, 150, kTopBarHeight);
  Topo2 = pictureAt(this, "Topo2", 150, 0, right - 150, kTopBarHeight);
  // Stretching makes Topo2's picture fill its whole width, whatever the screen width.
  Topo2->stretch = true;
  LabTit = new platform::Label(this, "VORNscript - Quivela  -  Tomas Corvelha");
  LabTit->setBounds(160, 6, 400, 16);
  LabTit->setTransparent(true);
  Fim = pictureAt(this, "btUp", right - 30, 6, 20, 14);
  Fim->setHint("Encerra o sistema");
  Fim->onMouseDown = [this](platform::MouseButton, int, int) { FimMouseDown(); };
  Fim->onMouseUp = [this](platform::MouseButton, int, int) { FimMouseUp(); };
  btBtf = pictureAt(this, "btUp", right - 56, 6, 20, 14);
  btBtf->setHint("Alterna o fundo do aplicativo");
  btBtf->onMouseDown = [this](platform::MouseButton, int, int) { btBtfMouseDown(); };
  btBtf->onMouseUp = [this](platform::MouseButton, int, int) { btBtfMouseUp(); };
  Led = new platform::Shape(this);
  Led->setBounds(right - 30, 38, 15, 8);
  Led->setBrushColor(platform::clMaroon);
  lbVrs = new platform::Label(this, "0.2c");
  lbVrs->setBounds(right - 70, 34, 34, 16);
  lbVrs->setTransparent(true);
}

// Pressed and released faces in three sizes (20x14, 20x38, 30x21), plus two 14x14 tick pictures,
// all created at the origin and hidden.
void TForm1::createFaces() {
  btUp = hiddenFace(this, "btUp", 20, 14);
  btDw = hiddenFace(this, "btDw", 20, 14);
  btUp3 = hiddenFace(this, "btUp3", 20, 14);
  btDw3 = hiddenFace(this, "btDw3", 20, 14);
  btUp2 = hiddenFace(this, "btUp2", 20, 38);
  btDw2 = hiddenFace(this, "btDw2", 20, 38);
  btUp1 = hiddenFace(this, "btUp1", 30, 21);
  btDw1 = hiddenFace(this, "btDw1", 30, 21);
  Tic1 = hiddenFace(this, "Tic1", 14, 14);
  Tic2 = hiddenFace(this, "Tic2", 14, 14);
}

void TForm1::createMapSurface() {
  Sb1 = new platform::ScrollBox(this);
  // The scroll box starts just under the top bar, at 100x100 and hidden.
  Sb1->setBounds(0, kTopBarHeight, 100, 100);
  Sb1->hide();
  Fundo = new platform::Image(Sb1->content());
  Mapa = new platform::Image(Sb1->content());
  // The drawn map lies over its background picture, which shows through.
  Mapa->setTransparent(true);
  Qdr = new platform::Image(Sb1->content());
  Qdr->setBounds(0, 0, 110, 80);
  Qdr->hide();
  // Called only after Fundo, Mapa and Qdr all exist.
  bindMapSurface();
}

void TForm1::createNavigation() {
  int left = kNavLeft;
  for (const NavButton& nav : kNavButtons) {
    // Every entry starts with the same "btUp3" face and hint; the table only varies the caption
    // and visibility.
    platform::Image* image = pictureAt(this, "btUp3", left, kNavTop, 20, 14);
    image->setHint("Acesso aos jogos e parâmetros");
    auto* label = new platform::Label(this, nav.caption);
    label->setBounds(left + 24, kNavTop, kNavStep - 28, 16);
    label->setTransparent(true);
    // The image and its label are shown or hidden together.
    image->setVisible(nav.visible);
    label->setVisible(nav.visible);
    this->*nav.image = image;
    this->*nav.label = label;
    left += kNavStep;
  }
  // Runs after the loop because bindNavigation reads Image22 through btPrm, which the loop has
  // just assigned.
  bindNavigation();
}
