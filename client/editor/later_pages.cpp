#include "client/editor/Unit4.h"

// The converter, models and web-page routines the tools page calls. Each
// page's own file takes its routine over from here as the page is built.

void TForm4::createLaterPages() {
  Lbx4 = new platform::ListBox(Pan1->page(8));
  Lbx4->setBounds(0, 0, 250, 440);
  createWebPage();
}

void TForm4::ListOldAdventures() {}
