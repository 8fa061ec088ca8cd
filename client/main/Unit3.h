#pragma once

// The preview window: shows the adventure running on the server; when the
// player reaches another script, the editor follows it.

#include "client/main/window_drag.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"

#include <string>

class TForm3 : public platform::Form {
public:
  TForm3();
  ~TForm3() override;

  platform::Image* Imp;    // the frame picture; drag surface
  platform::Shape* WebFnd; // the frame in the adventure's colour; drag surface
  platform::Panel* Pan2;   // clips the browser's border and scroll bar
  platform::WebBrowser* Web;

  void FormCreate();
  void FormDestroy();
  void WebFndMouseDown(platform::MouseButton Button, int X, int Y);
  void WebFndMouseMove(int X, int Y);
  void WebFndMouseUp(platform::MouseButton Button, int X, int Y);
  void WebBeforeNavigate2(const std::string& URL);
  void ShapeWindow();

private:
  void bindDragging(MouseEvents& surface);
};

// The dragging state of this window: the grabbed point within the pressed
// control, and whether a drag is under way.
namespace Unit3 {
extern WindowDrag Drag;
} // namespace Unit3
