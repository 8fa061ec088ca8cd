// Page 3: deleting and renaming scripts, and the editor's script and
// backup pages.
#include "client/tools/Unit2.h"

#include "client/core/editor_text.h"
#include "client/core/protocol.h"
#include "client/core/script_names.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"

namespace {

// The editor's colour whenever another window turns it to a page.
constexpr platform::Color kEditorColor = 0xE1E1E1;

void showEditorPage(int page) {
  Form4->bringToFront();
  Form4->Pan1->setPageIndex(page);
  Form4->setColor(kEditorColor);
}

} // namespace

// The editor's visibility is left as it is. A screen-area edit still open
// is written into the script.
void TForm2::Image3Click() {
  Form4->setWidth(Form4->PanelWidth);
  showEditorPage(1);
  Form4->ApplyAreaEdit();
}

// No question is asked. The editor is emptied whatever the server said;
// a failed request leaves everything as it was. The emptied text is no
// script's, so a save cannot store it over the script that was open.
void TForm2::Image6Click() {
  const int index = Lbx2->itemIndex();
  if (index < 0)
    return;
  Form1->KeepUnsavedText();
  const std::string reply = Form1->Http->get(Form1->loginRequest(
      Form1->BaseUrl2, "scpDtScp", {{"Pfx", Form1->Pfx}, {"Scp", Lbx2->itemText(index)}}));
  Stc->setCaption(reply);
  if (isOkText(reply))
    Form1->ListScripts();
  Form4->Memo3->setText("");
  Form4->TextOwner.reset();
  Form4->markSaved(false);
}

void TForm2::Image8Click() {
  Form4->setWidth(kEditorWidth);
  showEditorPage(3);
  Form4->Memo5->setText("");
  Form4->File1->setDirectory(Form1->ExeDir + Form1->Pfx);
  Form4->File1->setItemIndex(-1);
  Form4->File1->reread();
}

// The backup page holds the full text of the last refusal or reply.
void TForm2::StcClick() {
  showEditorPage(3);
}

// The renamed item keeps its place until the list is filled again; the
// editor, Scp and the preview keep the old name.
void TForm2::Image9Click() {
  const int index = Lbx2->itemIndex();
  const std::string newName = Edit3->content();
  if (const auto complaint = renameComplaint(index >= 0, newName, Lbx2->itemList())) {
    Stc->setCaption(*complaint);
    return;
  }
  const std::string reply = Form1->Http->get(
      Form1->loginRequest(Form1->BaseUrl2, "scpRnScp",
                          {{"Pfx", Form1->Pfx}, {"Nvs", newName}, {"Scp", Lbx2->itemText(index)}}));
  Stc->setCaption(reply);
  if (isOkText(reply))
    Lbx2->item(index)->setText(QString::fromStdString(newName));
  Form1->SetLamp(platform::clMaroon);
  Form4->Memo5->setText(reply);
}
