// Page 2: the list of the adventures the account can work on and the
// creation of a new one.
#include "client/tools/Unit2.h"

#include "client/core/protocol.h"
#include "client/core/script_names.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"
#include "platform/core/string_list.h"

// An error reply goes to the extras page, which no control shows: on screen
// the list simply stays empty.
void TForm2::ListAdventures(const std::string& kind) {
  Lbx1->clearItems();
  const std::string reply =
      Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpList", {{"Tip", kind}}));
  const platform::StringList lines(reply);
  if (!isOkReply(lines)) {
    Memo1->setText(reply);
    Memo1->show();
    return;
  }
  for (std::size_t i = 1; i < lines.count(); ++i)
    Lbx1->add(underscoreToSpace(lines[i]));
}

void TForm2::Label21Click() {
  ListAdventures("");
}
void TForm2::Label26Click() {
  ListAdventures("E");
}
void TForm2::Label29Click() {
  ListAdventures("M");
}

// The prefix goes as typed; only the name's blanks become "_". The new
// adventure is listed with the account's own, not opened.
void TForm2::btAvnClick() {
  if (const auto complaint = newAdventureComplaint(Edit11->content(), Edit12->content())) {
    Stn->setCaption(*complaint);
    return;
  }
  Form1->SetLamp(platform::clLime);
  Stn->setCaption(
      Form1->Http->get(Form1->loginRequest(Form1->BaseUrl2, "scpNwAdv",
                                           {{"Pfx", Edit12->content()},
                                            {"Idx", Form1->Idx},
                                            {"Nom", spaceToUnderscore(Edit11->content())}})));
  Abook->setPageIndex(2);
  ListAdventures("");
  Form1->SetLamp(platform::clMaroon);
}

namespace {

// The buttons of the adventure's pieces on the main window.
void showAdventureButtons() {
  for (QWidget* nav : {static_cast<QWidget*>(Form1->btObj), static_cast<QWidget*>(Form1->lbObj),
                       static_cast<QWidget*>(Form1->btLsp), static_cast<QWidget*>(Form1->lbLsp),
                       static_cast<QWidget*>(Form1->btImg), static_cast<QWidget*>(Form1->lbImg),
                       static_cast<QWidget*>(Form1->btSnd), static_cast<QWidget*>(Form1->lbSnd),
                       static_cast<QWidget*>(Form1->btPrm), static_cast<QWidget*>(Form1->lbPrm)})
    nav->show();
}

void selectScript(platform::ListBox& list, const std::string& name) {
  list.setItemIndex(-1);
  for (int i = 0; i < list.itemCount(); ++i) {
    if (list.itemText(i) == name) {
      list.setItemIndex(i);
      return;
    }
  }
}

} // namespace

// Opening with nothing selected does nothing. An adventure the server does
// not open leaves the one opened before current (Pfx, Scp) and its name in
// AdvName and the title edit, so that a store of the parameters never
// names another adventure than Pfx.
void TForm2::Lbx1DblClick() {
  const int index = Lbx1->itemIndex();
  if (index < 0)
    return;
  Form1->KeepUnsavedText();
  const std::string chosen = Lbx1->itemText(index);
  Form1->Mapa->clearPicture();
  Form1->Fundo->clearPicture();
  Form6->hide();
  Form1->Sb1->hide();
  const std::string heldPfx = Form1->Pfx, heldScp = Form1->Scp;
  const bool opened = Form1->LoadAdventure(chosen);
  Form3->show();
  Form4->Pan1->setPageIndex(1);
  Form4->show();
  // A start script the server did not send leaves the editor's text with
  // the script it came from, or with none when that was another adventure's,
  // so a save cannot store it over this adventure's script.
  if (!LoadScript(Form1->Scp))
    Form1->Scp = Form1->Pfx == heldPfx ? heldScp : "";
  Form5->hide();
  Form4->runPreview();
  Abook->setPageIndex(3);
  if (opened) {
    Form1->AdvName = underscoreToSpace(chosen);
    Edit17->setContent(Form1->AdvName);
  }
  Form1->ListScripts();
  Form4->lbTit->setCaption(Form1->AdvName);
  selectScript(*Lbx2, Form1->Scp);
  showAdventureButtons();
}
