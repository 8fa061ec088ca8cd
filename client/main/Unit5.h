#pragma once

// The QR popup: shows QR pictures in a small browser in the top right corner
// of the screen.

#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"

class TForm5 : public platform::Form {
public:
  TForm5();

  platform::Panel* Panel1;
  // Larger than its panel, so the page's margins and scroll bars stay
  // hidden and the picture fills the popup.
  platform::WebBrowser* Web;

  void FormCreate();
};
