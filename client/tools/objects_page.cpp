// Page 5: the adventure's objects, each with its place, picture file and
// description at the start of the game (set 1) and now (set 2), and the
// creation of new objects.
#include "client/tools/Unit2.h"

#include "client/core/list_replies.h"
#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "client/main/object_picture.h"

#include <QFont>
#include <algorithm>

namespace {

constexpr int kPage = 5;
constexpr int kNameLength = 16;

// The two sets stand one above the other in the column beside the editor;
// the three-column list and the creation take the whole width below it.
// Each set's block starts at its top: heading, captions and edits, then its
// picture beside its store button. Boxes are from the set's top.
constexpr int kSetTop[2] = {10, 190};
constexpr Box kCaptionBox[3] = {{10, 20, 50, 16}, {10, 43, 50, 16}, {10, 64, 170, 16}};
constexpr Box kEditBox[3] = {{62, 18, 118, 21}, {62, 41, 118, 21}, {10, 80, 170, 21}};
const char* const kSetHeading[2] = {"Objeto no início:", "Objeto atual:"};
const char* const kEditCaption[3] = {"local", "shape", "descrição:"};

Box below(const Box& box, int top) {
  return {box.left, top + box.top, box.width, box.height};
}

// White, borderless, in Courier New, as every edit of the page.
platform::Edit* pageEdit(QWidget* page, const Box& box) {
  auto* edit = new platform::Edit(page);
  placeAt(edit, box);
  edit->setFrame(false);
  edit->setFont(QFont("Courier New"));
  edit->setStyleSheet("background: white;");
  return edit;
}

void caption(QWidget* page, const Box& box, const char* text) {
  placeAt(new platform::Label(page, text), box);
}

} // namespace

void TForm2::createObjectsPage() {
  QWidget* page = Abook->page(kPage);
  platform::Edit* TForm2::*const edits[2][3] = {
      {&TForm2::LocObj1, &TForm2::ShpObj1, &TForm2::DscObj1},
      {&TForm2::LocObj2, &TForm2::ShpObj2, &TForm2::DscObj2}};
  platform::Image* TForm2::*const pictures[2] = {&TForm2::FigObj1, &TForm2::FigObj2};
  platform::Image* TForm2::*const stores[2] = {&TForm2::btObj1, &TForm2::btObj2};
  for (int set = 0; set < 2; ++set) {
    const int top = kSetTop[set];
    caption(page, {10, top, 170, 16}, kSetHeading[set]);
    for (int i = 0; i < 3; ++i) {
      caption(page, below(kCaptionBox[i], top), kEditCaption[i]);
      this->*edits[set][i] = pageEdit(page, below(kEditBox[i], top));
    }
    auto* picture = new platform::Image(page);
    picture->setBounds(10, top + 106, 58, 58);
    this->*pictures[set] = picture;
    auto* store = new platform::Image(page);
    store->move(80, top + 111);
    this->*stores[set] = store;
    caption(page, {106, top + 110, 74, 16}, "Atualizar");
  }
  SetButtonFaces(btObj1, ButtonFace::Small);
  // The current set's button shows one face only.
  btObj2->resize(20, 14);
  btObj2->setPicture(Form1->btUp3->picture());
  Edit21 = pageEdit(page, {10, 668, 160, 21});
  Edit21->setLengthLimit(kNameLength);
  Image26 = new platform::Image(page);
  Image26->move(180, 660);
  SetButtonFaces(Image26, ButtonFace::Tall);
  caption(page, {206, 672, 200, 16}, "Criar novo objeto na aventura");
  Lb77 = new platform::Label(page, "Status...");
  placeAt(Lb77, {10, 705, 390, 32});
  Lb77->setWordWrap(true);
}

void TForm2::wireObjectsPage() {
  Lbx4->onClick = [this] { Lbx4Click(); };
  btObj1->onClick = [this] { btObj1Click(); };
  btObj2->onClick = [this] { btObj2Click(); };
  Image26->onClick = [this] { Image26Click(); };
}

// The edits are taken as the clicked object's only once its read came
// back whole.
void TForm2::Lbx4Click() {
  ShownObject.reset();
  Form1->ShowObject();
}

void TForm2::btObj1Click() {
  storeObjectSet(0);
}

void TForm2::btObj2Click() {
  storeObjectSet(1);
}

namespace {

struct SetEdits {
  platform::Edit *place, *picture, *description;
  platform::Image* figure;
  platform::Label* status;
  const char* script;
};

SetEdits setEdits(TForm2& f, int set) {
  if (set == 0)
    return {f.LocObj1, f.ShpObj1, f.DscObj1, f.FigObj1, f.lbObj1, "scpPtObj"};
  return {f.LocObj2, f.ShpObj2, f.DscObj2, f.FigObj2, f.lbObj2, "scpPtObx"};
}

} // namespace

// The description's blanks become "_" before the trim, so none of them is
// trimmed away. The edits must hold the selected object's data: after a
// failed read they still hold another object's, which the store would
// write over this one.
void TForm2::storeObjectSet(int set) {
  const SetEdits e = setEdits(*this, set);
  e.status->setCaption("");
  e.status->repaint();
  const int index = Lbx4->itemIndex();
  const std::string name = index < 0 ? std::string() : trimBlanks(Lbx4->itemText(index));
  if (index < 0 || ShownObject != Form1->readKey(name)) {
    e.status->setCaption("Selecione objeto!");
    return;
  }
  if (e.place->content().empty()) {
    e.status->setCaption("Falta nome do local!");
    return;
  }
  const std::string reply = Form1->HttpGetText(
      Form1->loginRequest(Form1->BaseUrl2, e.script,
                          {{"Pfx", Form1->Pfx},
                           {"Nome", name},
                           {"Loc", trimBlanks(e.place->content())},
                           {"Shp", trimBlanks(e.picture->content())},
                           {"Dcr", trimBlanks(spaceToUnderscore(e.description->content()))}}));
  showObjectPicture(trimBlanks(e.picture->content()), e.figure);
  e.status->setCaption(reply);
  Form4->runPreview();
}

// The name goes as typed. A failed GET goes on to the default report with
// the lamp still lime.
void TForm2::Image26Click() {
  const std::string name = Edit21->content();
  if (name.empty()) {
    Lb77->setCaption("Defina um nome!!!");
    return;
  }
  const std::vector<std::string> listed = Lbx4->itemList();
  if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
    Lb77->setCaption("Já existe este script!!!");
    return;
  }
  Form1->SetLamp(platform::clLime);
  const std::string reply = Form1->Http->get(Form1->loginRequest(
      Form1->BaseUrl2, "scpNwObj", {{"Pfx", Form1->Pfx}, {"Nome", name}, {"Idx", Form1->Idx}}));
  if (isOkText(reply)) {
    Lbx4->add(name);
    Lbx4->repaint();
  } else
    Lb77->setCaption(reply);
  Form1->SetLamp(platform::clMaroon);
}
