// The main window's opening of an adventure and saving of the editor's
// script.
#include "client/core/adventure_data.h"
#include "client/core/colors.h"
#include "client/core/editor_text.h"
#include "client/core/list_replies.h"
#include "client/core/protocol.h"
#include "client/core/whole_file.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "platform/core/multipart.h"
#include "platform/ui/application.h"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// The name under which a text that belongs to no script is kept.
const std::string kNoScriptCopy = "sem_script";

// Lines 2 to 11: the game window and the two screen areas.
void fillAreas(const AdventureData& data) {
  platform::Edit* edits[] = {Form2->JanWd, Form2->JanHt, Form2->TelPx, Form2->TelPy, Form2->TelWd,
                             Form2->TelHt, Form2->MsgPx, Form2->MsgPy, Form2->MsgWd, Form2->MsgHt};
  for (std::size_t i = 0; i < std::size(edits); ++i)
    edits[i]->setContent(data[1 + i]);
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

} // namespace

platform::Color TForm1::HtmlColorToColor(const std::string& S) {
  return htmlColorToColor(S);
}

// Everything is read before anything changes: a refused or short reply, or
// a folder that cannot be made, leaves the open adventure as it was. An
// existing folder is used as it is, never emptied.
bool TForm1::LoadAdventure(const std::string& Name) {
  std::string adv;
  SpaceToUnderscore(Name, adv);
  const auto data =
      readAdventureData(HttpGetText(loginRequest(BaseUrl2, "scpDados", {{"Adv", adv}})));
  if (!data)
    return false;
  const AdventureData& d = *data;
  fs::create_directory(ExeDir + d[0]);
  Pfx = d[0];
  AdvDir = ExeDir + Pfx + "/";
  for (platform::FileListBox* list : {Form2->File1, Form2->File2})
    list->setDirectory(ExeDir + Pfx);
  fillAreas(d);
  AdvColor = d[11];
  Form3->WebFnd->setBrushColor(HtmlColorToColor(AdvColor));
  Form2->Edit8->setContent(AdvColor);
  Form2->Edit9->setContent(d[12]);
  Form2->Edit10->setContent(d[13]);
  Form2->ImgPan->setContent(d[14]);
  if (!Form2->ImgPan->content().empty())
    FetchAdventureFile(d[14]);
  Scp = d[15];
  Form2->Edit7->setContent(d[16]);
  Form2->Edit18->setContent(Scp);
  Form2->TotReg->setContent(d[17]);
  AdvScreen = d[18];
  Form2->TipAvn->setCaption(d[19]);
  Form4->RegIndex = 0;
  return true;
}

namespace {

// A store that the server did not confirm: its text is the server's reply.
class ScriptNotStored : public std::runtime_error {
public:
  explicit ScriptNotStored(const std::string& reply)
      : std::runtime_error("Script não gravado: " + reply) {}
};

// A local copy that could not be written, told apart from the store.
class CopyNotWritten : public std::runtime_error {
public:
  explicit CopyNotWritten(std::exception_ptr cause)
      : std::runtime_error("Cópia local não gravada: " + platform::exceptionText(cause)) {}
};

// The copy goes to disk before the text is sent, so the author's text is
// never only in the window; a failed write is reported after the send.
std::exception_ptr writeLocalCopy(const std::string& dir, const std::string& script,
                                  const std::string& text) {
  if (dir.empty())
    return nullptr;
  try {
    replaceFileWhole(nextLocalCopyPath(dir, localCopyName(script), fileExists), text);
    return nullptr;
  } catch (...) {
    return std::make_exception_ptr(CopyNotWritten(std::current_exception()));
  }
}

// A store that failed while the copy failed too: the author learns both,
// since then no copy of the text exists outside the window.
[[noreturn]] void raiseWithCopyError(std::exception_ptr storeError, std::exception_ptr copyError) {
  if (!copyError)
    std::rethrow_exception(storeError);
  throw std::runtime_error(platform::exceptionText(storeError) + "\n" +
                           platform::exceptionText(copyError));
}

bool editorTextUnsaved() {
  return platform::fromQColor(Form4->lbGrs->palette().color(QPalette::WindowText)) !=
         TForm4::kSavedColor;
}

} // namespace

// The editor is left as it is: the copy is read without cutting its blank
// end lines, which the save cuts in the window. It goes among the copies of
// the script the text belongs to, never under a script it is not.
void TForm1::KeepUnsavedText() {
  if (!editorTextUnsaved() || Form4->Memo3->text().empty())
    return;
  const std::string text =
      scriptFileText(dropTrailingBlankLines(editorLines(Form4->Memo3->text())));
  const std::optional<ScriptPlace>& owner = Form4->TextOwner;
  const std::string dir = owner ? ExeDir + owner->pfx + "/" : AdvDir;
  if (const std::exception_ptr copyError =
          writeLocalCopy(dir, owner ? owner->script : kNoScriptCopy, text))
    std::rethrow_exception(copyError);
}

void TForm1::KeepUnsavedTextAtTheEnd() {
  try {
    KeepUnsavedText();
  } catch (...) {
    platform::Application::handleException(std::current_exception());
  }
}

// Only the whole reply "Ok" means stored. A refusal or a failed POST raises,
// with the lamp back to maroon and the local copy already written, so the
// caller does not mark the text saved and the author is told why. A store
// the server accepted returns normally, so the text is marked saved, and a
// failed copy is reported on its own.
void TForm1::SaveScript() {
  SetLamp(platform::clLime);
  const std::string text = scriptFileText(Form4->dropTrailingBlankLines());
  const std::exception_ptr copyError = writeLocalCopy(AdvDir, Scp, text);
  platform::MultipartBody body;
  body.addFormField("texto", text);
  std::string reply;
  try {
    reply = Http->post(loginRequest(BaseUrl2, "qncPtScp", {{"Pfx", Pfx}, {"Scp", Scp}}), body);
  } catch (...) {
    SetLamp(platform::clMaroon);
    raiseWithCopyError(std::current_exception(), copyError);
  }
  SetLamp(platform::clMaroon);
  if (!isOkText(reply))
    raiseWithCopyError(std::make_exception_ptr(ScriptNotStored(reply)), copyError);
  Form4->runPreview();
  if (Form4->width() != kEditorWidth && Form4->Abook1->pageIndex() == 1)
    Form4->btRegsClick();
  SetLamp(platform::clMaroon);
  if (copyError)
    platform::Application::handleException(copyError);
}
