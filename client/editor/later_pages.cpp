#include "client/editor/Unit4.h"

// The converter, models and web-page routines the tools page calls. Each
// page's own file takes its routine over from here as the page is built.

void TForm4::createLaterPages() {
  createSeriesPage();
  createModelsPage();
  Pan2 = new platform::Panel(Pan1->page(10));
  Pan2->setBounds(600, 0, 315, 215);
  Pan2->hide();
  Pan3 = new platform::Panel(Pan1->page(10));
  Pan3->setBounds(600, 220, 315, 215);
  Pan3->hide();
}

void TForm4::LoadPage(const std::string&) {}

void TForm4::ListPages() {}
