// Page 9: the adventure's authorised editors, read from the server,
// chosen among the candidates and stored back.
#include "client/tools/Unit2.h"

#include "client/core/editor_text.h"
#include "client/core/protocol.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/core/multipart.h"
#include "platform/core/string_list.h"

#include <algorithm>

namespace {

constexpr const char* kSeparator = "-+-";

std::string editorsRequest(const std::string& script) {
  return Form1->loginRequest(Form1->BaseUrl2, script, {{"Pfx", Form1->Pfx}});
}

// The candidates up to the separator line, empty ones included, and the
// non-empty authorised names after it, in reply order. True when the
// separator was there, so the reply holds the whole authorised list.
bool fillEditorLists(const platform::StringList& lines, platform::ListBox& candidates,
                     platform::ListBox& authorised) {
  std::size_t i = 1;
  for (; i < lines.count() && lines[i] != kSeparator; ++i)
    candidates.add(lines[i]);
  const bool whole = i < lines.count();
  for (++i; i < lines.count(); ++i)
    if (!lines[i].empty())
      authorised.add(lines[i]);
  return whole;
}

} // namespace

// The lists are sorted again only after an Ok reply; a refusal leaves both
// empty and unsorted.
void TForm2::Image23Click() {
  if (Form1->Pfx.empty())
    return;
  Abook->setPageIndex(9);
  Stb->setCaption("Clique para selecionar...");
  mEditorsReadFor.reset();
  for (platform::ListBox* list : {Lbx10, Lbx11}) {
    list->clearItems();
    list->setSorted(false);
  }
  // Taken before the request, which lets other handlers run.
  const ReadKey asked = Form1->readKey();
  const platform::StringList lines(Form1->HttpGetText(editorsRequest("mobLsLib")));
  if (!isOkReply(lines))
    return;
  if (fillEditorLists(lines, *Lbx10, *Lbx11))
    mEditorsReadFor = asked;
  Lbx10->setSorted(true);
  Lbx11->setSorted(true);
}

void TForm2::Lbx10Click() {
  const int index = Lbx10->itemIndex();
  if (index < 0)
    return;
  const std::string candidate = Lbx10->itemText(index);
  const std::vector<std::string> chosen = Lbx11->itemList();
  if (std::find(chosen.begin(), chosen.end(), candidate) == chosen.end())
    Lbx11->add(candidate);
}

void TForm2::Lbx11Click() {
  const int index = Lbx11->itemIndex();
  if (index >= 0)
    Lbx11->deleteItem(index);
}

// The list replaces the server's whole list, so it is stored only when it
// started from a whole read of the open adventure's editors, on this
// server and for this account: after a failed, refused or cut read, or
// one made elsewhere, it would erase every authorised editor.
void TForm2::Image24Click() {
  if (Form1->Pfx.empty())
    return;
  if (mEditorsReadFor != Form1->readKey()) {
    Stb->setCaption("Lista de editores não lida!!!");
    return;
  }
  const std::vector<std::string> editors = Lbx11->itemList();
  Memo1->setText(joinEditorLines(editors));
  Form1->SetLamp(platform::clLime);
  platform::MultipartBody body;
  body.addFormField("texto", scriptFileText(editors));
  Stb->setCaption(Form1->Http->post(editorsRequest("mobPtLib"), body));
  Form1->SetLamp(platform::clMaroon);
}
