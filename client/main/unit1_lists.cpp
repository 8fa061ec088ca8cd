// The main window's shared list fillers and the object details.
#include "client/core/list_replies.h"
#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/object_picture.h"
#include "client/tools/Unit2.h"
#include "platform/core/string_list.h"

#include <filesystem>

namespace {

// The list is emptied before the request, so it is empty whatever comes
// back; a sorted list orders the items itself.
void fill(platform::ListBox* list, const std::vector<std::string>& items) {
  for (const std::string& item : items)
    list->add(item);
}

} // namespace

void TForm1::ListScripts() {
  Form2->Lbx2->clearItems();
  fill(Form2->Lbx2, plainItems(HttpGetText(loginRequest(BaseUrl2, "qncLsScp", {{"Pfx", Pfx}}))));
}

void TForm1::ListLibrarySounds(const std::string& Cat) {
  Form2->Lbx7->clearItems();
  fill(Form2->Lbx7, plainItems(HttpGetText(loginRequest(BaseUrl2, "mobLsSom", {{"Cat", Cat}}))));
}

void TForm1::ListObjects() {
  Form2->Lbx4->clearItems();
  fill(Form2->Lbx4, objectItems(HttpGetText(loginRequest(BaseUrl2, "qncLsObj", {{"Pfx", Pfx}}))));
}

void TForm1::ListImages(int Mode) {
  platform::ListBox* list = Mode == 1 ? Form4->Lbx1 : Form2->Lbx3;
  list->clearItems();
  fill(list, pictureItems(HttpGetText(loginRequest(BaseUrl2, "mobLsArq", {{"Pfx", Pfx}}))));
}

void TForm1::ListSounds() {
  Form2->Lbx8->clearItems();
  fill(Form2->Lbx8, soundItems(HttpGetText(loginRequest(BaseUrl2, "mobLsArq", {{"Pfx", Pfx}}))));
}

// A refused reply leaves the grid as it was; an Ok reply sizes it to its
// data lines (never below one row).
void TForm1::ListUsers(const std::string&) {
  const auto data = okDataLines(HttpGetText(loginRequest(BaseUrl, "scpLsUsr", {{"Pfx", Pfx}})));
  if (!data)
    return;
  platform::StringGrid* grid = Form4->Cad;
  grid->setRows(static_cast<int>(data->size()));
  for (std::size_t row = 0; row < data->size(); ++row) {
    const PlayerCells cells = playerCells((*data)[row]);
    for (std::size_t col = 0; col < cells.size(); ++col)
      grid->setCell(static_cast<int>(col), static_cast<int>(row), cells[col]);
  }
}

// The image is emptied before a load, so a file that no decoder takes (the
// kinds are told by lower-case extensions) or that fails to decode never
// leaves the previous object's picture beside this object's data.
void showObjectPicture(const std::string& file, platform::Image* image) {
  std::error_code error;
  if (!file.empty() && std::filesystem::is_regular_file(Form1->AdvDir + file, error)) {
    image->clearPicture();
    Form1->LoadPictureFile(file, image);
  } else
    image->assignPicture(*Form4->Icc0);
}

// The object is requested under its name as the list shows it, blanks
// kept. Without a selection, or with a reply that is refused or lacks any
// of the six lines, nothing on the page changes.
void TForm1::ShowObject() {
  const int index = Form2->Lbx4->itemIndex();
  if (index < 0)
    return;
  const std::string name = trimBlanks(Form2->Lbx4->itemText(index));
  // Taken before the request, which lets other handlers run.
  const ReadKey asked = readKey(name);
  const auto details = objectDetails(HttpGetText(
      loginRequest(BaseUrl2, "scpGtObj", {{"Pfx", Pfx}, {"Idx", Idx}, {"Nome", name}})));
  if (!details)
    return;
  platform::Edit* places[2] = {Form2->LocObj1, Form2->LocObj2};
  platform::Edit* pictures[2] = {Form2->ShpObj1, Form2->ShpObj2};
  platform::Edit* descriptions[2] = {Form2->DscObj1, Form2->DscObj2};
  platform::Image* figures[2] = {Form2->FigObj1, Form2->FigObj2};
  platform::Label* statuses[2] = {Form2->lbObj1, Form2->lbObj2};
  for (int set = 0; set < 2; ++set) {
    places[set]->setContent(details->place[set]);
    pictures[set]->setContent(details->picture[set]);
    descriptions[set]->setContent(details->description[set]);
    statuses[set]->setCaption("");
    showObjectPicture(details->picture[set], figures[set]);
  }
  Form2->ShownObject = asked;
}
