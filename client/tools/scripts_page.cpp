// Page 3: loading a script into the editor, choosing one, creating one from
// the template, the QR of the start page and the run page in the desktop's
// browser.
#include "client/tools/Unit2.h"

#include "client/core/editor_text.h"
#include "client/core/protocol.h"
#include "client/core/script_names.h"
#include "client/core/whole_file.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit5.h"
#include "client/main/forms.h"
#include "platform/core/multipart.h"
#include "platform/core/string_list.h"

#include <algorithm>
#include <optional>

namespace {

// The editor's colour whenever another window turns it to a page.
constexpr platform::Color kEditorColor = 0xE1E1E1;

// A failed navigation of the QR popup changes nothing on this page.
void showQr(const std::string& target) {
  try {
    Form5->Web->navigate(qrAddress(Form1->QrUrl, target));
  } catch (...) {
  }
}

// The list selects the named item again, or none when it is not listed.
void showSelected(platform::ListBox& list, const std::string& name) {
  const std::vector<std::string> items = list.itemList();
  const auto at = std::find(items.begin(), items.end(), name);
  list.setItemIndex(at == items.end() ? -1 : static_cast<int>(at - items.begin()));
}

std::string scriptRequest(const std::string& script, const std::string& name) {
  return Form1->loginRequest(Form1->BaseUrl2, script, {{"Pfx", Form1->Pfx}, {"Scp", name}});
}

} // namespace

// Only a reply whose first line is "Ok" is a script. Any other (the
// offline or failure text, a refusal, an empty reply) changes nothing: the
// editor keeps its text and its saved mark, so a later save cannot store
// an empty text over the server's script; the reply's first line goes to
// the page's status label.
bool TForm2::LoadScript(const std::string& name) {
  const std::string reply = Form1->HttpGetText(scriptRequest("qncGtScp", name));
  const std::optional<std::string> text = scriptReplyText(reply);
  if (!text) {
    Stc->setCaption(firstLine(platform::StringList(reply)));
    return false;
  }
  Form4->showScriptText(*text);
  Form4->Pan1->setPageIndex(1);
  Form4->show();
  Form4->bringToFront();
  Form4->setColor(kEditorColor);
  Form4->TelPos->setContent(findKeyLine(*text, "telpos="));
  if (!Form4->TelPos->content().empty())
    Form1->FetchAdventureFile(Form4->TelPos->content());
  Form4->TextOwner = Form1->ScriptPlaceOf(name);
  Form4->markSaved(true);
  return true;
}

// A script the server did not send leaves Scp and the list's selection on
// the script the editor still holds.
void TForm2::Lbx2Click() {
  const int index = Lbx2->itemIndex();
  if (index < 0)
    return;
  const std::string name = Lbx2->itemText(index);
  Form1->KeepUnsavedText();
  if (!LoadScript(name)) {
    showSelected(*Lbx2, Form1->Scp);
    return;
  }
  Form1->Scp = name;
  if (Form5->visible())
    showQr(runPageTarget(Form1->SiteUrl, Form1->Pfx, Form1->Idx, Form1->Scp));
  Form4->runPreview();
}

// The template and its local copy are written before the server is asked,
// and stay when it refuses. The copy goes into the program folder under
// the plain name, which the complaints have checked. The template is the
// new script's own only once the server created it: until then, and for
// good after a refusal or a failed request, it belongs to no script, so a
// save cannot store it over the script that was open.
void TForm2::Image4Click() {
  const std::string name = Edit3->content();
  if (const auto complaint = newScriptComplaint(name, Lbx2->itemList())) {
    Stc->setCaption(*complaint);
    return;
  }
  Form1->KeepUnsavedText();
  const std::vector<std::string> lines = newScriptTemplate(name);
  Form4->Memo3->setText(joinEditorLines(lines));
  Form4->TextOwner.reset();
  Form4->markSaved(false);
  replaceFileWhole(Form1->ExeDir + name + ".scp", scriptFileText(lines));
  Form1->SetLamp(platform::clLime);
  const std::string reply = Form1->Http->get(Form1->loginRequest(
      Form1->BaseUrl2, "mobNwScp", {{"Pfx", Form1->Pfx}, {"Scp", name}, {"Idx", Form1->Idx}}));
  if (!isOkText(reply)) {
    Stc->setCaption(reply);
    Form1->SetLamp(platform::clMaroon);
    Form4->Memo5->setText(reply);
    return;
  }
  platform::MultipartBody body;
  body.addFormField("texto", scriptFileText(editorLines(Form4->Memo3->text())));
  const std::string stored = Form1->Http->post(scriptRequest("qncPtScp", name), body);
  // The page's status shows the creation's own reply, never an earlier
  // complaint or refusal.
  Stc->setCaption(reply);
  Form4->TextOwner = Form1->ScriptPlaceOf(name);
  Form4->markSaved(isOkText(stored));
  Form1->Scp = name;
  Form4->runPreview();
  Lbx2->add(name);
  Lbx2->repaint();
  Form1->SetLamp(platform::clMaroon);
}

// Pfx is not tested: with no adventure open the target ends in "Pfx=".
void TForm2::Image2Click() {
  if (Form5->visible()) {
    Form5->hide();
    return;
  }
  Form5->show();
  showQr(startPageTarget(Form1->SiteUrl, Form1->Pfx));
}

// The desktop's browser always opens the main server's page, whichever
// server is selected.
void TForm2::Image7Click() {
  if (Form1->Scp.empty())
    return;
  Stc->setCaption("Aguarde o navegador abrir...");
  Form1->ShellOpen(externalRunPage(Form1->SiteUrl, Form1->Idx, Form1->Pfx, Form1->Scp), "");
}
