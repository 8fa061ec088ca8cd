// Page 8: the server's script models. A model is loaded from the list;
// its text is appended to the script being edited or becomes a script of
// the adventure, and the pictures it needs are copied into the adventure.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/core/model_reply.h"
#include "client/core/protocol.h"
#include "client/core/series.h"
#include "client/main/Unit1.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "client/tools/Unit2.h"
#include "platform/core/multipart.h"

#include <algorithm>

namespace {

constexpr int kPage = 8;

const char* const kNotLoaded = "Modelo não carregado!!!";

using LabelPlace = LabelRow<TForm4>;

const LabelPlace kLabels[] = {
    {&TForm4::Label801, kPage, {10, 5, 300, 18}, "Modelos de scripts:", false},
    {&TForm4::Label802,
     kPage,
     {295, 389, 300, 16},
     "Implementar este script na aventura...",
     false},
    {&TForm4::Label803,
     kPage,
     {295, 411, 300, 16},
     "Adicionar este script no script em edição...",
     false},
    {&TForm4::Stm, kPage, {610, 389, 300, 45}, "Status...", true},
};

void selectItem(platform::ListBox& list, const std::string& name) {
  const std::vector<std::string> items = list.itemList();
  const auto at = std::find(items.begin(), items.end(), name);
  list.setItemIndex(at == items.end() ? -1 : static_cast<int>(at - items.begin()));
}

std::string selectedModel(const TForm4& form) {
  const int index = form.Lbx4->itemIndex();
  return index < 0 ? std::string() : form.Lbx4->itemText(index);
}

} // namespace

void TForm4::createModelsPage() {
  createRows(
      *this, kLabels, [](TForm4& form, int where) { return form.Pan1->page(where); },
      makeRowLabel<TForm4>);
  QWidget* page = Pan1->page(kPage);
  Lbx4 = new platform::ListBox(page);
  Lbx4->setBounds(10, 25, 250, 410);
  Lbx4->setSorted(true);
  Lbx4->onClick = [this] { Lbx4Click(); };
  Memo4 = new platform::Memo(page);
  Memo4->setBounds(270, 25, 640, 80);
  Memo1 = new platform::Memo(page);
  Memo1->setBounds(270, 110, 640, 270);
  Memo1->setWordWrap(false);
  Image11 = new platform::Image(page);
  Image11->setBounds(270, 390, 20, 14);
  Image11->tag = 1;
  Image12 = new platform::Image(page);
  Image12->setBounds(270, 412, 20, 14);
  Image12->tag = 0;
  for (platform::Image* button : {Image11, Image12}) {
    setButtonFaces(*button, ButtonFace::Small);
    button->onClick = [this, button] { Image12Click(button); };
  }
}

// A reply that is not Ok is told on this page and changes nothing else.
void TForm4::LoadModel() {
  const std::string name = selectedModel(*this);
  if (name.empty())
    return;
  const std::string reply =
      Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpGtMds", {{"Nome", name}}));
  const auto parts = modelParts(reply);
  if (!parts) {
    Stm->setCaption(firstLine(platform::StringList(reply)));
    return;
  }
  Memo4->setText(joinEditorLines(parts->description));
  Memo1->setText(joinEditorLines(parts->script));
  ModelFiles = parts->files;
  LoadedModel = name;
  Stm->setCaption("");
}

// Tag 0 appends the model's text to the editor's, tag 1 makes it a script
// of the adventure; either way the model's pictures come along and the
// editor shows the script.
void TForm4::Image12Click(platform::Image* Sender) {
  const std::string model = selectedModel(*this);
  if (model.empty())
    return;
  if (model != LoadedModel) {
    Stm->setCaption(kNotLoaded);
    return;
  }
  if (Sender->tag == 0) {
    // Appended in a look of its own: the caret's line may be coloured.
    Memo3->appendLine(Memo1->text());
    lbGrs->setFontColor(kUnsavedColor);
  } else {
    implementModel(modelScriptName(model));
  }
  for (const std::string& file : ModelFiles)
    if (!file.empty())
      Form1->ImportLibraryPicture(file);
  Pan1->setPageIndex(1);
  Form2->Abook->setPageIndex(3);
}

// The editor takes the model's text and the script's name before the text
// is stored, whether the script is new or not, so the editor never holds
// one script's text under another's name. The text shows saved only once
// the server took it.
void TForm4::implementModel(const std::string& name) {
  Form1->KeepUnsavedText();
  const QueryKeys keys{{"Pfx", Form1->Pfx}, {"Scp", name}};
  const std::vector<std::string> listed = Form2->Lbx2->itemList();
  if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
    Form1->Http->get(Form1->loginRequest(Form1->BaseUrl2, "mobNwScp", keys));
    Form2->Lbx2->add(name);
    Form2->Lbx2->repaint();
  }
  showScriptText(Memo1->text());
  TextOwner = Form1->ScriptPlaceOf(name);
  Form1->Scp = name;
  selectItem(*Form2->Lbx2, name);
  lbGrs->setFontColor(kUnsavedColor);
  platform::MultipartBody body;
  body.addFormField("texto", scriptFileText(editorLines(Memo1->text())));
  const std::string reply =
      Form1->Http->post(Form1->loginRequest(Form1->BaseUrl2, "qncPtScp", keys), body);
  if (!isOkText(reply)) {
    Stm->setCaption(scriptNotStored(name, reply));
    return;
  }
  lbGrs->setFontColor(kSavedColor);
}
