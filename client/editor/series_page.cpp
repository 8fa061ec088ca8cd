// Page 7: a numbered series of position scripts, each created and stored
// on the server.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/core/protocol.h"
#include "client/core/series.h"
#include "client/main/Unit1.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "platform/core/multipart.h"
#include "platform/ui/application.h"

namespace {

constexpr int kPage = 7;

using LabelPlace = LabelRow<TForm4>;

const LabelPlace kLabels[] = {
    {&TForm4::Label701,
     kPage,
     {10, 5, 500, 18},
     "Criar série sequencial de scripts: de posição",
     false},
    {&TForm4::Label702, kPage, {10, 37, 155, 16}, "Nome comum da posição:", false},
    {&TForm4::Label703, kPage, {385, 37, 25, 16}, "de:", false},
    {&TForm4::Label704, kPage, {475, 37, 30, 16}, "até:", false},
    {&TForm4::Label705, kPage, {10, 67, 155, 16}, "Nome comum das telas:", false},
    {&TForm4::Label706, kPage, {385, 67, 55, 16}, "padrão:", false},
    {&TForm4::Label707, kPage, {10, 125, 250, 16}, "Complementar o script com:", false},
    {&TForm4::Label708, kPage, {655, 157, 200, 16}, "Produzir a série...", false},
    {&TForm4::Sty, kPage, {630, 200, 280, 80}, "Status...", true},
};

struct EditPlace {
  platform::Edit* TForm4::*member;
  Box box;
  const char* text;
};

const EditPlace kEdits[] = {
    {&TForm4::Edit1, {170, 35, 200, 21}, ""},     {&TForm4::Edit2, {410, 35, 55, 21}, "1"},
    {&TForm4::Edit3, {505, 35, 55, 21}, "2"},     {&TForm4::Edit4, {170, 65, 200, 21}, ""},
    {&TForm4::Edit5, {440, 65, 120, 21}, ".png"},
};

SeriesForm seriesForm(const TForm4& form) {
  return {form.Edit1->content(), form.Edit2->content(), form.Edit3->content(),
          form.Edit4->content(), form.Edit5->content(), form.Cb1->checked(),
          form.Cb2->checked(),   form.Memo6->text()};
}

} // namespace

void TForm4::createSeriesPage() {
  QWidget* page = Pan1->page(kPage);
  createRows(
      *this, kLabels, [](TForm4& form, int where) { return form.Pan1->page(where); },
      makeRowLabel<TForm4>);
  for (const EditPlace& place : kEdits) {
    auto* edit = new platform::Edit(page);
    placeAt(edit, place.box);
    edit->setContent(place.text);
    this->*place.member = edit;
  }
  Cb1 = new platform::CheckBox(page, "Marcar nome do local");
  Cb1->setBounds(10, 95, 200, 20);
  Cb1->setChecked(true);
  Cb2 = new platform::CheckBox(page, "Marcar script de retorno");
  Cb2->setBounds(220, 95, 220, 20);
  Cb2->setChecked(true);
  Memo6->setBounds(10, 145, 600, 285);
  btSre = new platform::Image(page);
  btSre->setBounds(630, 145, 20, 38);
  setButtonFaces(*btSre, ButtonFace::Tall);
  btSre->onClick = [this] { btSreClick(); };
}

// Every script is created (an existing one stays) and then stored; the
// series stops at the first store the server did not take and names it,
// so "Série gravada!!!" means every script of the range is on the server.
void TForm4::btSreClick() {
  const SeriesForm form = seriesForm(*this);
  if (form.commonName.empty()) {
    Sty->setCaption("Defina o nome comum do script!!!");
    return;
  }
  Sty->setCaption("");
  const SeriesRange range = seriesRange(form);
  Form1->SetLamp(platform::clLime);
  for (int64_t i = range.first; i <= range.last; ++i) {
    const std::string name = seriesScriptName(form, i);
    if (const auto refusal = storeSeriesScript(name, scriptFileText(seriesScriptLines(form, i)))) {
      Sty->setCaption(scriptNotStored(name, *refusal));
      Form1->SetLamp(platform::clMaroon);
      return;
    }
  }
  Sty->setCaption("Série gravada!!!");
  Form1->SetLamp(platform::clMaroon);
}

// The create's reply is not read: a script that already exists is stored
// over, the one in the editor too, and one the server would not create is
// refused by the store. A failed request is named in the status and goes
// on to the exception report.
std::optional<std::string> TForm4::storeSeriesScript(const std::string& name,
                                                     const std::string& text) {
  const QueryKeys keys{{"Pfx", Form1->Pfx}, {"Scp", name}};
  try {
    Form1->Http->get(Form1->loginRequest(Form1->BaseUrl2, "mobNwScp", keys));
    platform::MultipartBody body;
    body.addFormField("texto", text);
    const std::string reply =
        Form1->Http->post(Form1->loginRequest(Form1->BaseUrl2, "qncPtScp", keys), body);
    if (!isOkText(reply))
      return reply;
    // The server no longer holds the editor's text of this script.
    if (TextOwner == Form1->ScriptPlaceOf(name))
      markSaved(false);
    return std::nullopt;
  } catch (...) {
    Sty->setCaption(scriptNotStored(name, platform::exceptionText(std::current_exception())));
    Form1->SetLamp(platform::clMaroon);
    throw;
  }
}
