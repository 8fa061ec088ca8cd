// The right panel: its toggle, the palette page and the registers list.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/core/protocol.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"

void TForm4::wireRightPanel() {
  Instrucs->onClick = [this] { InstrucsClick(); };
  Image14->onClick = [this] { Image14Click(); };
  btRegs->onClick = [this] { btRegsClick(); };
  Lbx7->onClick = [this] { Lbx7Click(); };
}

// The registers are read again whenever the panel opens or closes on them.
void TForm4::InstrucsClick() {
  setWidth(toggledEditorWidth(width()));
  PanelWidth = width();
  if (Abook1->pageIndex() == 1)
    btRegsClick();
}

void TForm4::Image14Click() {
  Abook1->setPageIndex(0);
}

// A reply that is not Ok (offline, a failed request, a refusal, an empty
// reply) leaves the list as it was.
void TForm4::btRegsClick() {
  Abook1->setPageIndex(1);
  const std::string reply = Form1->HttpGetText(
      Form1->loginRequest(Form1->BaseUrl2, "scpGtReg", {{"Pfx", Form1->Pfx}, {"Idx", Form1->Idx}}));
  const auto rows = registerRows(reply);
  if (!rows)
    return;
  Lbx7->clearItems();
  for (const std::string& row : *rows)
    Lbx7->add(row);
  Lbx7->setItemIndex(rowToSelect(RegIndex, Lbx7->itemCount()));
}

// A pick is remembered across refreshes and scripts.
void TForm4::Lbx7Click() {
  const int row = Lbx7->itemIndex();
  if (row >= 0)
    RegIndex = row;
}
