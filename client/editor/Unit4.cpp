// The script editor window: creation, the frame with its title bar and
// vertical lock, and the image-button faces.
#include "client/editor/Unit4.h"

#include "client/main/button_faces.h"

#include "client/core/editor_text.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"

#include <QResizeEvent>

namespace Unit4 {
int CaretLine = 0;
std::string HelpIndexUrl;
QImage* PreviewBitmap = nullptr;
// Starts with the vertical lock on, to match the top that FormCreate opens the window at.
WindowDrag Drag{.VertLock = true};
std::uint8_t AreaMode = kAreaClosed;
std::string AreaLine;
AreaFields Area;
int AreaPenIndex = 1;
AreaOrigin AreaSource;
} // namespace Unit4

namespace {

constexpr int kClientHeight = 475;
// The top FormCreate places the window at, with Drag's vertical lock on from the start.
constexpr int kLockedTop = 51;
// The lock and the close button keep these distances from the right edge.
constexpr int kTicFromRight = 55;
// At width 930 the close button sits at x 900 and the lock at 875; at 1185 they sit at 1155 and
// 1130.
constexpr int kCloseFromRight = 30;

} // namespace

// The main window is made first, so the web base it started with is set.
TForm4::TForm4() {
  // Every create step runs before any wire step: each wire step sets handlers on parts the create
  // steps made, and would use parts not yet made if run first.
  setBorderless(true);
  setStayOnTop(true);
  setColor(0xE1E1E1);
  resize(kEditorWidth, kClientHeight);
  createFrame();
  createNotebooks();
  createScriptPage();
  createOtherPages();
  createRightPanel();
  createButtonsAndLabels();
  createConverterPage();
  createAreaEditor();
  wireFrame();
  wireScriptPage();
  wireBackupPage();
  wireRightPanel();
  wirePalette();
  wireAreaEditor();
  // The window is made once a run, so its unit's state starts with it.
  Unit4::HelpIndexUrl = Form1->WebUrl + "pags/instrucs/qindex.htm";
  Unit4::CaretLine = 0;
  Unit4::Drag = WindowDrag{.VertLock = true};
  Unit4::AreaPenIndex = 1;
  // FormCreate runs last, once all parts exist, since it sets their frames and the page of Pan1
  // and calls setWidth, which lays out the frame.
  FormCreate();
}

TForm4::~TForm4() {
  FormDestroy();
}

void TForm4::FormCreate() {
  setTop(kLockedTop);
  setLeft(200);
  setWidth(kEditorWidth);
  PanelWidth = kEditorWidth;
  // Opens on page 0, the screen-area editor, with no area edit open.
  Pan1->setPageIndex(0);
  Unit4::AreaMode = kAreaClosed;
  File1->setFrameShape(QFrame::NoFrame);
  Lbx1->setFrameShape(QFrame::NoFrame);
  Sb1->setFrameShape(QFrame::NoFrame);
  Cad->setFrameShape(QFrame::NoFrame);
  Unit4::PreviewBitmap = new QImage();
  RegIndex = 0;
}

void TForm4::FormDestroy() {
  delete Unit4::PreviewBitmap;
  // Cleared so the shared pointer does not point at freed memory after the window is gone.
  Unit4::PreviewBitmap = nullptr;
}

void TForm4::setWidth(int w) {
  platform::Form::setWidth(w);
  // The base call alone would leave a hidden window's bar and buttons at the old width until it is
  // shown.
  fitFrame(size());
}

void TForm4::resizeEvent(QResizeEvent* event) {
  platform::Form::resizeEvent(event);
  fitFrame(event->size());
}

// The bar spans the window and its two right-hand buttons stay against the
// right edge at either width.
void TForm4::fitFrame(QSize size) {
  // The constructor resizes the window before createFrame makes these parts, so each one is
  // checked for null.
  if (Shape1)
    Shape1->resize(size);
  if (Barra)
    Barra->setWidth(size.width() - 2);
  if (Tic)
    Tic->setLeft(size.width() - kTicFromRight);
  if (BtFch)
    BtFch->setLeft(size.width() - kCloseFromRight);
}

void TForm4::wireFrame() {
  for (platform::MouseEvents* bar :
       std::initializer_list<platform::MouseEvents*>{Barra, lbTit, lbIns, Label261, Label262}) {
    bar->onMouseDown = [this](platform::MouseButton b, int x, int y) { BarraMouseDown(b, x, y); };
    bar->onMouseMove = [this](int x, int y) { BarraMouseMove(x, y); };
    bar->onMouseUp = [this](platform::MouseButton, int, int) { BarraMouseUp(); };
  }
  Tic->setPicture(Form1->Tic2->picture());
  Tic->onMouseDown = [this](platform::MouseButton, int, int) { TicMouseDown(); };
  for (platform::Image* button : {BtFch, btIns, Image14, btRegs, Image18, Image19, btGrs, Image2})
    setButtonFaces(*button, ButtonFace::Small);
  for (platform::Image* button : {Instrucs, Sintaxe})
    setButtonFaces(*button, ButtonFace::Wide);
  BtFch->onClick = [this] { BtFchClick(); };
  btIns->onClick = [this] { btInsClick(); };
  Image18->onClick = [this] { Image18Click(); };
  Image19->onClick = [this] { Image19Click(); };
}

void TForm4::BtFchClick() {
  // Only hides the window, so the script text and the editor's shared state stay for the next
  // show.
  setVisible(false);
}

void TForm4::BarraMouseDown(platform::MouseButton, int X, int Y) {
  Unit4::Drag.press(X, Y);
}
void TForm4::BarraMouseMove(int X, int Y) {
  Unit4::Drag.move(*this, X, Y);
}
void TForm4::BarraMouseUp() {
  Unit4::Drag.release();
}
void TForm4::TicMouseDown() {
  Unit4::Drag.toggleLock(*this, *Tic);
}

// Each pair serves every button of one look: Sender says which was pressed, so one handler covers
// many images.
void TForm4::BtFchMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Small);
}
void TForm4::BtFchMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Small);
}
void TForm4::InstrucsMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Wide);
}
void TForm4::InstrucsMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Wide);
}
void TForm4::btSreMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Tall);
}
void TForm4::btSreMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Tall);
}
