#include "client/tools/Unit2.h"

TForm2::TForm2() {
  setBorderless(true);
  setStayOnTop(true);
  resize(500, 600);
  Abook = new platform::Notebook(this, 12);
  Abook->setBounds(0, 24, 500, 576);
  XLog = new platform::Edit(Abook->page(0));
  XLog->setBounds(20, 40, 150, 21);
  XLog->setMaxLength(16);
  XSen = new platform::Edit(Abook->page(0));
  XSen->setBounds(20, 70, 150, 21);
  XSen->setMaxLength(16);
  XSen->setPasswordChar('*');
  Lbx2 = new platform::ListBox(Abook->page(3));
  Lbx2->setSorted(true);
  Stg = new platform::Label(Abook->page(4));
  FormCreate();
}

void TForm2::FormCreate() {
  setTop(51);
  setLeft(10);
  setHeight(platform::screenHeight() - 82);
  show();
  Abook->setPageIndex(11);
}
