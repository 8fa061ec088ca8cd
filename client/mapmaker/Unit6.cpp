// The map maker's window: creation, the title bar with its vertical lock,
// the close button and the buttons that turn the notebook.
#include "client/mapmaker/Unit6.h"

#include "client/main/Unit1.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/main/window_frame.h"

namespace {

constexpr int kClientWidth = 150;
constexpr int kClientHeight = 708;
constexpr int kLockedTop = 51;

} // namespace

TForm6::TForm6() {
  setBorderless(true);
  setStayOnTop(true);
  setColor(0xE1E1E1);
  resize(kClientWidth, kClientHeight);
  createFrame();
  Abook = new platform::Notebook(this, 4);
  Abook->setBounds(0, 30, 150, 620);
  Memo1 = new platform::Memo(Abook->page(1));
  Memo2 = new platform::Memo(Abook->page(1));
  createTilesPage();
  createHolderPictures();
  createPositionPage();
  createCompilePage();
  wireHandlers();
  FormCreate();
}

void TForm6::createFrame() {
  const WindowFrame frame = createWindowFrame(this, kClientWidth, kClientHeight);
  Shape1 = frame.ground;
  Barra = frame.bar;
  const TitleControls title = createTitleControls(this, "MapMaker", 90, 102, 122);
  lbTit = title.title;
  Tic = title.lock;
  BtFch = title.close;
  Image17 = new platform::Image(this);
  Image17->setBounds(10, 657, 20, 14);
  Label17 = new platform::Label(this, "Gráficos");
  Label17->setBounds(36, 656, 100, 16);
  Image1 = new platform::Image(this);
  Image1->setBounds(10, 682, 20, 14);
  Label1 = new platform::Label(this, "Posições");
  Label1->setBounds(36, 681, 100, 16);
}

void TForm6::FormCreate() {
  setTop(kLockedTop);
  setLeft(platform::screenWidth() - width() - 30);
  Abook->setPageIndex(0);
}

void TForm6::wireHandlers() {
  for (platform::MouseEvents* bar :
       {static_cast<platform::MouseEvents*>(Barra), static_cast<platform::MouseEvents*>(lbTit)}) {
    bar->onMouseDown = [this](platform::MouseButton b, int x, int y) { BarraMouseDown(b, x, y); };
    bar->onMouseMove = [this](int x, int y) { BarraMouseMove(x, y); };
    bar->onMouseUp = [this](platform::MouseButton, int, int) { BarraMouseUp(); };
  }
  Tic->setPicture(Form1->Tic2->picture());
  Tic->onMouseDown = [this](platform::MouseButton, int, int) { TicMouseDown(); };
  for (platform::Image* button : {BtFch, Image17, Image1, Image2, Image3, Image5})
    setButtonFaces(*button, ButtonFace::Small);
  BtFch->onClick = [this] { BtFchClick(); };
  Image17->onClick = [this] { Image17Click(); };
  Image1->onClick = [this] { Image1Click(); };
  Image5->onClick = [this] { Image5Click(); };
  for (platform::Image* tile : tiles())
    tile->onClick = [this, tile] { Tc10Click(tile); };
  Shp1->onMouseDown = [this](platform::MouseButton, int, int) { Shp1MouseDown(); };
  wirePositionPage();
}

// The title bar's handlers are this window's own, as the tools window's
// are its own; both only hand the event to the window's WindowDrag, which
// holds the rule, so their few lines stand in both windows on purpose.
void TForm6::BarraMouseDown(platform::MouseButton, int X, int Y) {
  Drag.press(X, Y);
}
void TForm6::BarraMouseMove(int X, int Y) {
  Drag.move(*this, X, Y);
}
void TForm6::BarraMouseUp() {
  Drag.release();
}
void TForm6::TicMouseDown() {
  Drag.toggleLock(*this, *Tic);
}

// The map surface and a selected tile stay as they are.
void TForm6::BtFchClick() {
  setVisible(false);
}

void TForm6::Image17Click() {
  Abook->setPageIndex(0);
}
void TForm6::Image1Click() {
  Abook->setPageIndex(2);
}
void TForm6::Image5Click() {
  Abook->setPageIndex(3);
}
