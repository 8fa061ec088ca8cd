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

#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// The editor's colour whenever another window turns it to a page.
constexpr platform::Color kEditorColor = 0xE1E1E1;

// The script text box shows the text plain: black, no style, caret at the
// start, painted once after the whole text is in.
void showScriptText(platform::Memo& memo, const std::string& text) {
  memo.setUpdatesEnabled(false);
  memo.setText(text);
  QTextCursor cursor(memo.document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat plain;
  plain.setForeground(Qt::black);
  cursor.setCharFormat(plain);
  cursor.movePosition(QTextCursor::Start);
  memo.setTextCursor(cursor);
  memo.setUpdatesEnabled(true);
  memo.repaint();
}

// A failed navigation of the QR popup changes nothing on this page.
void showQr(const std::string& target) {
  try {
    Form5->Web->navigate(qrAddress(Form1->QrUrl, target));
  } catch (...) {
  }
}

std::string scriptRequest(const std::string& script, const std::string& name) {
  return requestUrl(Form1->BaseUrl2, script, Form1->Login, Form1->Senha,
                    {{"Pfx", Form1->Pfx}, {"Scp", name}});
}

} // namespace

// The first line (normally "Ok") is dropped whatever it says, so a one-line
// error leaves the editor empty; an empty reply has no line to drop and
// leaves it empty too.
void TForm2::LoadScript(const std::string& name) {
  const platform::StringList lines(Form1->HttpGetText(scriptRequest("qncGtScp", name)));
  std::vector<std::string> text(lines.lines());
  if (!text.empty())
    text.erase(text.begin());
  showScriptText(*Form4->Memo3, joinEditorLines(text));
  Form4->Pan1->setPageIndex(1);
  Form4->show();
  Form4->bringToFront();
  Form4->setColor(kEditorColor);
  Form4->TelPos->setText(Form4->FindKeyLine("telpos="));
  if (!Form4->TelPos->text().empty())
    Form1->FetchAdventureFile(Form4->TelPos->text());
  Form4->lbGrs->setFontColor(TForm4::kSavedColor);
}

void TForm2::Lbx2Click() {
  const int index = Lbx2->itemIndex();
  if (index < 0)
    return;
  Form1->KeepUnsavedText();
  Form1->Scp = Lbx2->itemAt(index);
  LoadScript(Form1->Scp);
  if (Form5->visible())
    showQr(runPageTarget(Form1->SiteUrl, Form1->Pfx, Form1->Idx, Form1->Scp));
  Form4->runPreview();
}

// The template and its local copy are written before the server is asked,
// and stay when it refuses. The copy goes into the program folder under
// the plain name, which the complaints have checked.
void TForm2::Image4Click() {
  const std::string name = Edit3->text();
  if (const auto complaint = newScriptComplaint(name, Lbx2->items())) {
    Stc->setCaption(*complaint);
    return;
  }
  Form1->KeepUnsavedText();
  const std::vector<std::string> lines = newScriptTemplate(name);
  Form4->Memo3->setText(joinEditorLines(lines));
  replaceFileWhole(Form1->ExeDir + name + ".scp", scriptFileText(lines));
  Form1->SetLamp(platform::clLime);
  const std::string reply =
      Form1->Http->get(requestUrl(Form1->BaseUrl2, "mobNwScp", Form1->Login, Form1->Senha,
                                  {{"Pfx", Form1->Pfx}, {"Scp", name}, {"Idx", Form1->Idx}}));
  if (!isOkText(reply)) {
    Stc->setCaption(reply);
    Form1->SetLamp(platform::clMaroon);
    Form4->Memo5->setText(reply);
    return;
  }
  platform::MultipartBody body;
  body.addFormField("texto", scriptFileText(editorLines(Form4->Memo3->text())));
  Form1->Http->post(scriptRequest("qncPtScp", name), body);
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
