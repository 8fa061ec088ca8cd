/*
 * Builds the QR popup, a borderless always-on-top 150 x 150 window whose right edge sits 10 pixels
 * from the screen's right edge.
 */
#include "client/main/Unit5.h"

TForm5::TForm5() {
  setBorderless(true);
  setStayOnTop(true);
  resize(150, 150);
  Panel1 = new platform::Panel(this);
  Panel1->setBounds(0, 0, 150, 150);
  Web = new platform::WebBrowser(Panel1);
  Web->setBounds(-20, -20, 190, 190);
  FormCreate();
}

void TForm5::FormCreate() {
  setTop(60);
  setLeft(platform::screenWidth() - 160);
}
