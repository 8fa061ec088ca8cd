// Page 10: the adventure's web page, loaded from and stored on the server,
// with the administrator's list of pages, activation and order.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/core/file_names.h"
#include "client/core/web_page_reply.h"
#include "client/main/Unit1.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "platform/core/multipart.h"

#include <filesystem>

void TForm4::wireWebPage() {
  for (platform::Image* button : {Image10, Image15, Image17})
    setButtonFaces(*button, ButtonFace::Small);
  setButtonFaces(*Image16, ButtonFace::Tall);
  Image15->tag = 1;
  Image17->tag = -1;
  Image16->onClick = [this] { Image16Click(); };
  Image10->onClick = [this] { Image10Click(); };
  for (platform::Image* button : {Image15, Image17})
    button->onClick = [this, button] { Image17Click(button); };
  for (platform::Label* label : {Label247, Label249, Label257, Label258, Label259})
    label->onClick = [this, label] { Label247Click(label); };
  QObject::connect(Ed6, &QLineEdit::returnPressed, Ed6,
                   [this] { platform::Application::guard([this] { Ed6KeyPress('\r'); }); });
  QObject::connect(Ed7, &QLineEdit::returnPressed, Ed7,
                   [this] { platform::Application::guard([this] { Ed7KeyPress('\r'); }); });
  Lbx9->onClick = [this] { Lbx9Click(); };
  Sti->onClick = [this] { StiClick(); };
}

// A name is looked for only inside the page's own folder: one from the
// server or typed that would reach outside it shows the placeholder.
void TForm4::showPagePicture(const std::string& FileName, platform::Image* Image) {
  const std::string folder = Lb2->caption();
  std::error_code error;
  if (staysInFolder(folder) && staysInFolder(FileName) &&
      std::filesystem::exists(Form1->ExeDir + folder + "/" + FileName, error))
    Form1->FetchAndLoadPicture(FileName, folder, Image);
  else
    Image->assignPicture(*Icc0);
}

// A refused or short reply leaves every field as it was, and they are no
// longer those of the page asked for.
void TForm4::LoadPage(const std::string& Prefix) {
  Sti->setCaption("");
  // Taken before the request, which lets other handlers run.
  const ReadKey asked = Form1->readKeyOf(Prefix);
  const std::string reply =
      Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpGtPag", {{"Pfx", Prefix}}));
  const auto page = webPageFields(reply);
  if (!page) {
    mPageReadFor.reset();
    const platform::StringList lines(reply);
    Sti->setCaption(isOkReply(lines) ? kShortPageReply : firstLine(lines));
    return;
  }
  Lb1->setCaption(page->active);
  Lb2->setCaption(Prefix);
  mPageReadFor = asked;
  Lb3->setCaption(page->author);
  Lb4->setCaption(page->order);
  Ed5->setContent(page->title);
  Ed6->setContent(page->icon);
  Ed7->setContent(page->qrCode);
  Lb5->setCaption(page->type);
  Lb6->setCaption(page->status);
  Desc->setText(joinEditorLines(page->description));
  showPagePicture(page->icon, Icone);
  showPagePicture(page->qrCode, QRcode);
}

void TForm4::ListPages() {
  Sti->setCaption("");
  const std::string reply = Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpLsPag"));
  const auto prefixes = pagePrefixes(reply);
  if (!prefixes) {
    Sti->setCaption(firstLine(platform::StringList(reply)));
    return;
  }
  Lbx9->clearItems();
  for (const std::string& prefix : *prefixes)
    Lbx9->add(prefix);
}

// The administrator's pairs go while the panels are shown; the POST's own
// failure reaches the exception report with the lamp still lime. After a
// failed load the fields still hold the page shown before, under its own
// prefix (which authors do not see): storing them would write what was
// meant for one adventure over another's page, so nothing is sent. Nor is
// anything sent on another server or for another account than the load's.
void TForm4::Image16Click() {
  if (mPageReadFor != Form1->readKeyOf(Lb2->caption())) {
    Sti->setCaption(kPageNotRead);
    return;
  }
  Form1->SetLamp(platform::clLime);
  platform::MultipartBody body;
  body.addFormField("Texto", scriptFileText(Desc->lines()));
  const WebPageFields page{Lb1->caption(), Lb3->caption(), Lb4->caption(),
                           Ed5->content(), Ed6->content(), Ed7->content(),
                           Lb5->caption(), Lb6->caption(), {}};
  const QueryKeys keys = webPageStoreKeys(Lb2->caption(), page, !Pan2->isHidden());
  Sti->setCaption(Form1->Http->post(Form1->loginRequest(Form1->BaseUrl2, "scpPtPag", keys), body));
  Form1->SetLamp(platform::clMaroon);
}

void TForm4::Ed6KeyPress(char Key) {
  if (Key == '\r')
    showPagePicture(Ed6->content(), Icone);
}

void TForm4::Ed7KeyPress(char Key) {
  if (Key == '\r')
    showPagePicture(Ed7->content(), QRcode);
}

void TForm4::Label247Click(platform::Label* Sender) {
  Lb5->setCaption(Sender->hint());
}

void TForm4::Image10Click() {
  Lb1->setCaption(Lb1->caption() == "não" ? "sim" : "não");
}

void TForm4::Image17Click(platform::Image* Sender) {
  Lb4->setCaption(std::to_string(nextOrder(Lb4->caption(), Sender->tag)));
}

// With nothing selected (an empty list) there is no page to load.
void TForm4::Lbx9Click() {
  const int index = Lbx9->itemIndex();
  if (index >= 0)
    LoadPage(Lbx9->itemText(index));
}

void TForm4::StiClick() {
  Desc->setText(Sti->caption());
}
