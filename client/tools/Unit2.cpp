// The tools window's frame: creation, the title bar with its vertical lock,
// the close button and the image-button faces.
#include "client/tools/Unit2.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/window_frame.h"

#include <QResizeEvent>

namespace {

constexpr int kClientWidth = 420;
constexpr int kClientHeight = 715;
constexpr int kLockedTop = 51;

} // namespace

// The main window is made first, so its start values are already set.
TForm2::TForm2() : mMainWebUrl(Form1->WebUrl) {
  setBorderless(true);
  setStayOnTop(true);
  setColor(0xE1E1E1);
  resize(kClientWidth, kClientHeight);
  createFrame();
  createPages();
  wireAdventuresAndScriptsPages();
  wireParametersPages();
  wireMediaPages();
  wireObjectsPage();
  wireHandlers();
  FormCreate();
}

void TForm2::createFrame() {
  const WindowFrame frame = createWindowFrame(this, kClientWidth, kClientHeight);
  Shape1 = frame.ground;
  Barra = frame.bar;
  // The lock and the close button stand left of x 190, where the editor,
  // opened at its default place, does not cover them.
  const TitleControls title = createTitleControls(this, "Ferramentas de edição", 140, 151, 168);
  lbTit = title.title;
  Tic = title.lock;
  BtFch = title.close;
  Abook = new platform::Notebook(this, 12, platform::PageScroll::Vertical);
  Abook->setBounds(5, 30, kClientWidth - 10, kClientHeight - 32);
}

// The notebook grows with the window and the bar spans its width: the
// window's height is set from the screen at creation.
void TForm2::resizeEvent(QResizeEvent* event) {
  platform::Form::resizeEvent(event);
  const QSize size = event->size();
  if (Shape1)
    Shape1->resize(size);
  if (Barra)
    Barra->setWidth(size.width() - 2);
  if (Abook)
    Abook->resize(size.width() - 10, size.height() - 32);
}

void TForm2::FormCreate() {
  setTop(kLockedTop);
  setLeft(10);
  fitToScreenHeight(platform::screenHeight());
  show();
  Abook->setPageIndex(11);
  File1->setFrameShape(QFrame::NoFrame);
  File2->setFrameShape(QFrame::NoFrame);
  Lbx11->setFrameShape(QFrame::NoFrame);
  Panel1->setTop(590);
}

// On a screen too short for the pages, they scroll, and the window grows
// by the scroll bar's width so that the bar covers none of them.
void TForm2::fitToScreenHeight(int screenHeight) {
  Lbx10->setHeight(screenHeight - 330);
  const int height = screenHeight - 82;
  const bool scrolls = Abook->pagesExtent() > height - 32;
  resize(kClientWidth + (scrolls ? Abook->scrollBarWidth() : 0), height);
}

void TForm2::wireHandlers() {
  for (platform::MouseEvents* bar :
       {static_cast<platform::MouseEvents*>(Barra), static_cast<platform::MouseEvents*>(lbTit)}) {
    bar->onMouseDown = [this](platform::MouseButton b, int x, int y) { BarraMouseDown(b, x, y); };
    bar->onMouseMove = [this](int x, int y) { BarraMouseMove(x, y); };
    bar->onMouseUp = [this](platform::MouseButton, int, int) { BarraMouseUp(); };
  }
  Tic->setPicture(Form1->Tic2->picture());
  Tic->onMouseDown = [this](platform::MouseButton, int, int) { TicMouseDown(); };
  SetButtonFaces(BtFch, ButtonFace::Small);
  BtFch->onClick = [this] { BtFchClick(); };
  btLog->onClick = [this] { btLogClick(); };
  btConta->onClick = [this] { btContaClick(); };
  Image14->onClick = [this] { Image14Click(); };
  for (platform::MouseEvents* start :
       {static_cast<platform::MouseEvents*>(Logo), static_cast<platform::MouseEvents*>(Image30),
        static_cast<platform::MouseEvents*>(Image31),
        static_cast<platform::MouseEvents*>(Label100)})
    start->onClick = [this] { LogoClick(); };
  Rb1->onClick = [this] { Rb1Click(); };
  Rb2->onClick = [this] { Rb2Click(); };
  btTrj->onClick = [this] { btTrjClick(); };
}

// The title bar's handlers are this window's own, as the map maker's are
// its own; both only hand the event to the window's WindowDrag, which
// holds the rule, so their few lines stand in both windows on purpose.
void TForm2::BarraMouseDown(platform::MouseButton, int X, int Y) {
  Drag.press(X, Y);
}
void TForm2::BarraMouseMove(int X, int Y) {
  Drag.move(*this, X, Y);
}
void TForm2::BarraMouseUp() {
  Drag.release();
}
void TForm2::TicMouseDown() {
  Drag.toggleLock(*this, *Tic);
}

void TForm2::BtFchClick() {
  setVisible(false);
}

void TForm2::BtFchMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Small);
}
void TForm2::BtFchMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Small);
}
void TForm2::btAvnMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Tall);
}
void TForm2::btAvnMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Tall);
}
void TForm2::btCnvMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Wide);
}
void TForm2::btCnvMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Wide);
}

void TForm2::SetButtonFaces(platform::Image* Button, ButtonFace Face) {
  Button->resize(faceSize(Face));
  setButtonFaces(*Button, Face);
}
