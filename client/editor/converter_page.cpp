// The Conversor page: the account's adventures in the old QV básico
// format, their positions and links, converting a position into a script,
// deleting a position and setting an old adventure's edit mode.
#include "client/editor/Unit4.h"

#include "client/core/converter.h"
#include "client/core/list_replies.h"
#include "client/core/protocol.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "platform/core/multipart.h"
#include "platform/core/string_list.h"

namespace Unit4 {
std::string ConvPos, ConvPic, ConvMsg, ConvDX, ConvDY;
std::optional<ReadKey> ConvReadFor;
} // namespace Unit4

using namespace converter;
using Unit4::ConvDX;
using Unit4::ConvDY;
using Unit4::ConvMsg;
using Unit4::ConvPic;
using Unit4::ConvPos;
using Unit4::ConvReadFor;

namespace {

constexpr int kPage = 6;

QWidget* pageOf(TForm4& form, int) {
  return form.Pan1->page(kPage);
}

const ListRow<TForm4> kLists[] = {
    {&TForm4::Lbx2, kPage, {10, 50, 220, 330}, 1},
    {&TForm4::Lbx3, kPage, {240, 50, 220, 330}, 1},
    {&TForm4::Lbz, kPage, {470, 50, 260, 330}, 1},
};

const ImageRow<TForm4> kButtons[] = {
    {&TForm4::Image6, kPage, {745, 60, 20, 14}, ""},
    {&TForm4::Image7, kPage, {745, 100, 20, 14}, ""},
    {&TForm4::Image8, kPage, {745, 160, 20, 14}, "sm"},
    {&TForm4::Image9, kPage, {745, 216, 20, 14}, "**"},
};

const LabelRow<TForm4> kLabels[] = {
    {&TForm4::lbCnvTit, kPage, {10, 5, 400, 16}, "Conversor QV básico para QV script:", false},
    {&TForm4::lbCnvAdv, kPage, {10, 32, 200, 16}, "Aventuras:", false},
    {&TForm4::lbCnvPos, kPage, {240, 32, 200, 16}, "Posições:", false},
    {&TForm4::lbCnvLnk, kPage, {470, 32, 200, 16}, "Links:", false},
    {&TForm4::lbImage6, kPage, {770, 58, 145, 34}, "Converter posição em script", true},
    {&TForm4::lbImage7, kPage, {770, 98, 145, 34}, "Deletar a posição e os links", true},
    {&TForm4::lbImage8,
     kPage,
     {770, 158, 145, 50},
     "Aventura pode ser editada apenas no VORN script",
     true},
    {&TForm4::lbImage9,
     kPage,
     {770, 214, 145, 50},
     "Aventura pode ser editada no VORN script e no QV",
     true},
    {&TForm4::Stp, kPage, {10, 390, 720, 40}, "Status...", true},
};

// The data lines of an Ok reply after "Ok"; nothing for any other reply,
// whose first line then goes to the status.
std::optional<std::vector<std::string>> okLinesOrStatus(const std::string& reply,
                                                        platform::Label& status) {
  auto lines = okDataLines(reply);
  if (!lines)
    status.setCaption(firstLine(platform::StringList(reply)));
  return lines;
}

} // namespace

void TForm4::createConverterPage() {
  createRows(*this, kLists, pageOf, [](QWidget* parent, const ListRow<TForm4>&) {
    auto* list = new platform::ListBox(parent);
    list->setSorted(true);
    return list;
  });
  createRows(*this, kButtons, pageOf, [](QWidget* parent, const ImageRow<TForm4>& row) {
    auto* image = new platform::Image(parent);
    image->setHint(row.hint);
    setButtonFaces(*image, ButtonFace::Small);
    return image;
  });
  createRows(*this, kLabels, pageOf, makeRowLabel<TForm4>);
  Lbx2->onClick = [this] { Lbx2Click(); };
  Lbx3->onClick = [this] { Lbx3Click(); };
  Image6->onClick = [this] { Image6Click(); };
  Image7->onClick = [this] { Image7Click(); };
  Image8->onClick = [this] { Image8Click(Image8); };
  Image9->onClick = [this] { Image8Click(Image9); };
  // The window is made once a run, so the converter's state starts with it.
  ConvPos = ConvPic = ConvMsg = ConvDX = ConvDY = "";
  ConvReadFor.reset();
}

std::string TForm4::selectedOldAdventure() const {
  const int index = Lbx2->itemIndex();
  return index < 0 ? "" : spaceToUnderscore(Lbx2->itemText(index));
}

bool TForm4::convertiblePosition() const {
  const int index = Lbx3->itemIndex();
  if (index < 0)
    return false;
  const std::string adventure = selectedOldAdventure();
  return !adventure.empty() && ConvReadFor == Form1->readKeyOf(adventure, Lbx3->itemText(index));
}

void TForm4::ListOldAdventures() {
  const auto names =
      okLinesOrStatus(Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpQvl", {})), *Stp);
  if (!names)
    return;
  Lbx2->clearItems();
  Lbx3->clearItems();
  for (const std::string& name : *names)
    Lbx2->add(underscoreToSpace(name));
}

// A key pressed in the list with nothing selected asks for nothing.
void TForm4::ListOldPositions() {
  const std::string adventure = selectedOldAdventure();
  if (Lbx2->itemIndex() < 0)
    return;
  const auto positions = okLinesOrStatus(
      Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpQVpos", {{"Adv", adventure}})),
      *Stp);
  if (!positions)
    return;
  Lbx3->clearItems();
  for (const std::string& position : *positions)
    Lbx3->add(position);
}

// The position counts as read only when its data (all four lines) and its
// links came back; until then nothing can be converted or deleted.
void TForm4::LoadOldPosition() {
  const int index = Lbx3->itemIndex();
  if (index < 0)
    return;
  Stp->setCaption("");
  ConvPos = Lbx3->itemText(index);
  ConvDX = ConvDY = "0";
  ConvReadFor.reset();
  Lbz->clearItems();
  const std::string adventure = selectedOldAdventure();
  // Taken before the requests, which let other handlers run.
  const ReadKey asked = Form1->readKeyOf(adventure, ConvPos);
  const QueryKeys keys{{"Nome", adventure}, {"Psc", ConvPos}};
  const auto data = okLinesOrStatus(
      Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpGtPos", keys)), *Stp);
  if (!data)
    return;
  if (data->size() < 4) {
    Stp->setCaption(kShortReplyStatus);
    return;
  }
  ConvPic = (*data)[0];
  ConvMsg = (*data)[1];
  ConvDX = (*data)[2];
  ConvDY = (*data)[3];
  const auto links = okLinesOrStatus(
      Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl2, "scpLsLnk", keys)), *Stp);
  if (!links) {
    ConvPos.clear();
    return;
  }
  for (const std::string& link : *links)
    Lbz->add(link);
  Stp->setCaption("");
  Lbz->setFocus();
  ConvReadFor = asked;
}

// Every link is read before anything is sent, so a bad one leaves the
// server as it was. The existence test asks the adventure open in the
// tools window; creating and storing name the old adventure, whose
// converted scripts the server files in the adventure of the same name.
void TForm4::Image6Click() {
  Stp->setCaption("");
  if (!convertiblePosition()) {
    Stp->setCaption(kNoPositionStatus);
    return;
  }
  const ReadLinks read = readLinks(Lbz->itemList());
  if (read.bad) {
    Stp->setCaption(badLinkStatus(*read.bad));
    return;
  }
  const std::string adventure = selectedOldAdventure();
  // Another open adventure's script of the same name would be merged into
  // the converted one and stored over the old adventure's own.
  if (spaceToUnderscore(Form1->AdvName) != adventure) {
    Stp->setCaption(kOpenSameAdventureStatus);
    return;
  }
  const platform::StringList existing(Form1->HttpGetText(
      Form1->loginRequest(Form1->BaseUrl2, "qncGtScp", {{"Pfx", Form1->Pfx}, {"Scp", ConvPos}})));
  std::vector<std::string> text;
  if (isOkReply(existing)) {
    text.assign(existing.lines().begin() + 1, existing.lines().end());
  } else {
    const std::string created = Form1->Http->get(Form1->loginRequest(
        Form1->BaseUrl2, "scpNwScp", {{"Nome", adventure}, {"Scp", ConvPos}, {"Idx", Form1->Idx}}));
    if (!isOkText(created)) {
      Stp->setCaption(refusedStoreStatus(ConvPos, created));
      return;
    }
  }
  const OldPosition position{ConvPos, ConvPic, ConvMsg, ConvDX, ConvDY};
  platform::MultipartBody body;
  body.addFormField("texto", scriptText(positionScript(text, position, read.links)));
  const std::string stored = Form1->Http->post(
      Form1->loginRequest(Form1->BaseUrl2, "scpGrScp", {{"Nome", adventure}, {"Scp", ConvPos}}),
      body);
  Stp->setCaption(isOkText(stored) ? kDoneStatus : refusedStoreStatus(ConvPos, stored));
}

void TForm4::Image7Click() {
  if (!convertiblePosition()) {
    Stp->setCaption(kNoPositionStatus);
    return;
  }
  Stp->setCaption("");
  const std::string reply = Form1->HttpGetText(Form1->loginRequest(
      Form1->BaseUrl2, "scpDtPos", {{"Nome", selectedOldAdventure()}, {"Psc", ConvPos}}));
  Stp->setCaption(reply);
  if (!isOkText(reply))
    return;
  Lbx3->deleteItem(Lbx3->itemIndex());
  Lbz->clearItems();
}

void TForm4::Image8Click(platform::Image* Sender) {
  Stp->setCaption("");
  if (Lbx2->itemIndex() < 0) {
    Stp->setCaption(kNoAdventureStatus);
    return;
  }
  Stp->setCaption(Form1->HttpGetText(Form1->loginRequest(
      Form1->BaseUrl2, "scpMdPos", {{"Nome", selectedOldAdventure()}, {"Tip", Sender->hint()}})));
}
