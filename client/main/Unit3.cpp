#include "client/main/Unit3.h"

#include "client/core/preview_address.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/window_places.h"
#include "client/tools/Unit2.h"
#include "platform/ui/shape_window.h"
#include "resources/pictures.h"

#include <algorithm>

namespace Unit3 {
WindowDrag Drag;
} // namespace Unit3

using platform::Application;

TForm3::TForm3() {
  setBorderless(true);
  setStayOnTop(true);
  resize(940, 480);
  setColor(0xE1E1E1);
  // Beside the tools window and below the editor, whose text and buttons
  // it would otherwise hide, as far as the screen allows, until the
  // settings file says where the author left it.
  move(previewStartPlace(platform::availableScreenArea(), size()));
  Imp = new platform::Image(this);
  Imp->autoSize = true;
  Imp->setBounds(0, 0, 940, 480);
  Imp->setPicture(resourcePicture("preview_frame"));
  WebFnd = new platform::Shape(this);
  WebFnd->setBounds(0, 20, 940, 460);
  Pan2 = new platform::Panel(this);
  Pan2->setBounds(10, 30, 920, 440);
  Pan2->setColor(platform::clWhite);
  Web = new platform::WebBrowser(Pan2);
  Web->setBounds(-2, -2, 940, 444);
  Web->onBeforeNavigate = [this](const std::string& url) { WebBeforeNavigate2(url); };
  bindDragging(*Imp);
  bindDragging(*WebFnd);
  Imp->setCursor(Qt::DragMoveCursor);
  WebFnd->setCursor(Qt::DragMoveCursor);
  FormCreate();
}

TForm3::~TForm3() {
  FormDestroy();
}

void TForm3::bindDragging(MouseEvents& surface) {
  surface.onMouseDown = [this](platform::MouseButton b, int x, int y) { WebFndMouseDown(b, x, y); };
  surface.onMouseMove = [this](int x, int y) { WebFndMouseMove(x, y); };
  surface.onMouseUp = [this](platform::MouseButton b, int x, int y) { WebFndMouseUp(b, x, y); };
}

void TForm3::FormCreate() {
  ShapeWindow();
}

void TForm3::FormDestroy() {}

void TForm3::ShapeWindow() {
  shapeWindowToFrame(*this, *Imp);
}

// No vertical lock here: the window follows the pointer both ways.
void TForm3::WebFndMouseDown(platform::MouseButton, int X, int Y) {
  Unit3::Drag.press(X, Y);
}
void TForm3::WebFndMouseMove(int X, int Y) {
  Unit3::Drag.move(*this, X, Y);
}
void TForm3::WebFndMouseUp(platform::MouseButton, int, int) {
  Unit3::Drag.release();
}

// Every page the preview opens, the program's own run pages included, makes
// the editor load the script being played as the server has it. Pages that
// name no script (the start page, the return marker) leave the editor alone.
// A name is trimmed of blanks unless the list holds it as it stands, so a
// listed script whose name begins or ends with a blank is not taken for
// another. The list then shows the script the editor holds, or none.
void TForm3::WebBeforeNavigate2(const std::string& URL) {
  if (!isAdventurePage(URL))
    return;
  Form1->NavUrl = URL;
  const auto name = runPageScript(URL);
  if (!name)
    return;
  Form1->NavScp = *name;
  platform::ListBox& scripts = *Form2->Lbx2;
  const std::vector<std::string> listed = scripts.itemList();
  const auto exact = std::find(listed.begin(), listed.end(), *name);
  const std::string scp = exact != listed.end() ? *name : trimBlanks(*name);
  // A script the server did not send (no answer, a refusal) leaves the
  // editor, Scp and the list's selection on the script the editor holds.
  Form1->KeepUnsavedText();
  if (!Form2->LoadScript(scp))
    return;
  Form1->Scp = scp;
  const auto at = std::find(listed.begin(), listed.end(), scp);
  scripts.setItemIndex(at == listed.end() ? -1 : static_cast<int>(at - listed.begin()));
  Application::processMessages();
}
