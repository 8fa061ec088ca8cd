#include "client/mapmaker/Unit6.h"

TForm6::TForm6() {
  setBorderless(true);
  setStayOnTop(true);
  Abook = new platform::Notebook(this, 4);
  Abook->setBounds(0, 30, 150, 620);
  Memo1 = new platform::Memo(Abook->page(1));
  Memo2 = new platform::Memo(Abook->page(1));
  createCompilePage();
}

void TForm6::LoadMap() {}
