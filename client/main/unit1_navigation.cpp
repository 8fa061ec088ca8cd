// The main window's navigation buttons: each brings the tools window and the
// editor back to the front on the page it names and refills that page's
// server list.
#include "client/main/Unit1.h"

#include "client/core/editor_text.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit3.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"

void TForm1::bindNavigation() {
  using Handler = void (TForm1::*)();
  const std::pair<platform::Image*, Handler> buttons[] = {
      {Image22, &TForm1::Image22Click}, {btWeb, &TForm1::btWebClick}, {btAdv, &TForm1::btAdvClick},
      {btLsp, &TForm1::btLspClick},     {btObj, &TForm1::btObjClick}, {btImg, &TForm1::btImgClick},
      {btSnd, &TForm1::btSndClick},     {btPrm, &TForm1::btPrmClick},
  };
  for (const auto& button : buttons) {
    const Handler click = button.second;
    button.first->onClick = [this, click] { (this->*click)(); };
    // They start with the released face that their layout gave them.
    bindButtonFaces(*button.first, ButtonFace::Small);
  }
}

void TForm1::btLogMouseDown(platform::Image* Sender) {
  showPressedFace(*Sender, ButtonFace::Small);
}
void TForm1::btLogMouseUp(platform::Image* Sender) {
  showReleasedFace(*Sender, ButtonFace::Small);
}

// Before the first login the tools window only comes back to the front.
void TForm1::Image22Click() {
  Form2->show();
  Form2->bringToFront();
  if (Form2->LoggedIn)
    Form2->Abook->setPageIndex(10);
}

// The editor shows its browser page even when the navigation fails.
void TForm1::btWebClick() {
  Form4->setWidth(kEditorWidth);
  Form4->show();
  Form4->Pan1->setPageIndex(2);
  Form4->lbTit->setCaption("Páginas oficiais do VORN script ");
  Form4->bringToFront();
  PagesUrl = SiteUrl + "vornnc/qindice.htm";
  try {
    Form4->Web2->navigate(PagesUrl);
  } catch (...) {
  }
}

void TForm1::btAdvClick() {
  Form2->Abook->setPageIndex(2);
  Form2->Abook->raise();
  Form2->show();
}

void TForm1::btLspClick() {
  Form2->Abook->setPageIndex(3);
  Form4->setWidth(Form4->PanelWidth);
  Form4->Pan1->setPageIndex(1);
  Form4->show();
  Form3->show();
  Form2->show();
}

// The objects list is asked for even while no adventure is open.
void TForm1::btObjClick() {
  Form2->Abook->setPageIndex(5);
  Form2->show();
  ListObjects();
}

void TForm1::btImgClick() {
  Form2->Abook->setPageIndex(4);
  if (!Pfx.empty())
    ListImages(0);
  Form2->File1->reread();
  Form4->show();
  Form2->show();
}

void TForm1::btSndClick() {
  Form2->Abook->setPageIndex(8);
  if (!Pfx.empty())
    ListSounds();
  Form2->File2->reread();
  Form4->show();
  Form2->show();
}

void TForm1::btPrmClick() {
  Form2->Abook->setPageIndex(6);
  Form2->show();
}
