#include "client/editor/Unit4.h"

#include "resources/pictures.h"

TForm4::TForm4() {
  setBorderless(true);
  setStayOnTop(true);
  Instrucs = new platform::Image(this);
  Instrucs->setEnabled(false);
  Sintaxe = new platform::Image(this);
  Sintaxe->setEnabled(false);
  Lbx1 = new platform::ListBox(this);
  Lbx1->setSorted(true);
  Cad = new platform::StringGrid(this, 7, 1);
  Icc0 = new platform::Image(this);
  Icc0->setPicture(resourcePicture("Icc0"));
  Icc0->hide();
}
