// Pages 4, 7 and 8: the adventure's pictures and sounds on the server and
// in its folder, the library of sounds, and the playing of sounds.
#include "client/tools/Unit2.h"

#include "client/core/file_names.h"
#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

constexpr int kPreviewWidth = 221;
constexpr const char* kNoAdventure = "Não tem aventura em edição!!!";

bool inAdventureFolder(const std::string& name) {
  std::error_code error;
  return staysInFolder(name) && std::filesystem::exists(Form1->AdvDir + name, error);
}

// The name the preview loads: the selected file's own name, without the
// "[x] " that marks a list item.
std::string previewName(const platform::FileListBox& files) {
  std::string name = std::filesystem::path(files.fileName()).filename().string();
  if (name.starts_with("[x] "))
    name.erase(0, 4);
  return name;
}

// What the author is told of a sound that did not play.
std::string soundFailureText(platform::MediaFailure failure, const std::string& name) {
  if (failure == platform::MediaFailure::NoSoundOutput)
    return "O som " + name + " não pode ser tocado: este computador não tem saída de som!";
  return "O arquivo " + name + " não pôde ser aberto como som!";
}

} // namespace

// Only the width is limited: a wider picture is scaled down to it, its
// height by the same ratio.
void TForm2::File1Click() {
  Img1->stretch = false;
  Img1->autoSize = true;
  Form1->LoadPictureFile(previewName(*File1), Img1);
  platform::Application::processMessages();
  const platform::Bitmap& picture = Img1->picture();
  if (Img1->width() > kPreviewWidth && !picture.isNull()) {
    Img1->stretch = true;
    Img1->autoSize = false;
    Img1->resize(kPreviewWidth, picture.height() * kPreviewWidth / picture.width());
  }
}

namespace {

std::vector<std::string> selectedNames(const platform::FileListBox& files) {
  std::vector<std::string> names;
  for (int i = 0; i < files.itemCount(); ++i)
    if (files.selected(i))
      names.push_back(files.itemText(i));
  return names;
}

// Each page reports its uploads in its own status label alone.
void sendFiles(const std::vector<std::string>& names, platform::Gauge* gauge,
               platform::Label* status) {
  for (const std::string& name : names) {
    Form1->UploadImage(name, status);
    gauge->setProgress(std::min(gauge->progress() + 1, gauge->maximum()));
    gauge->repaint();
  }
}

} // namespace

// The gauge counts the files sent, the first one already at the start; no
// window message runs between the uploads. Whatever happens, the gauge is
// hidden, the lamp back and the server's list read again, so the files
// that went before a failure are listed; the failure itself goes on to the
// default report. Nothing is sent while no adventure is open.
void TForm2::uploadSelected(platform::FileListBox* files, platform::Gauge* gauge,
                            platform::Label* status) {
  if (Form1->Pfx.empty()) {
    status->setCaption(kNoAdventure);
    return;
  }
  const std::vector<std::string> names = selectedNames(*files);
  gauge->setRange(0, static_cast<int>(names.size()));
  gauge->setProgress(std::min(1, gauge->maximum()));
  gauge->show();
  const auto finish = [&] {
    gauge->hide();
    Form1->SetLamp(platform::clMaroon);
    if (files == File1)
      Form1->ListImages(0);
    else
      Form1->ListSounds();
  };
  try {
    sendFiles(names, gauge, status);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TForm2::Image12Click() {
  uploadSelected(File1, G1, Stg);
  if (!Form1->Pfx.empty())
    Form4->runPreview();
}

// The sounds page reports its uploads in its own status label.
void TForm2::Image20Click() {
  uploadSelected(File2, G2, Label90);
}

// The item goes only when the server answered "Ok"; any other reply is
// shown and the item stays. A failed GET goes on to the default report.
void TForm2::deleteServerFile(platform::ListBox* list, platform::Label* status) {
  const int index = list->itemIndex();
  if (list->itemCount() == 0 || index < 0)
    return;
  const std::string reply = Form1->Http->get(Form1->loginRequest(
      Form1->BaseUrl2, "mobDtArq", {{"Pfx", Form1->Pfx}, {"Arq", list->itemText(index)}}));
  if (isOkText(reply))
    list->deleteItem(index);
  status->setCaption(reply);
  list->repaint();
}

void TForm2::Image13Click() {
  deleteServerFile(Lbx3, St1);
}

void TForm2::Image18Click() {
  deleteServerFile(Lbx8, St2);
}

void TForm2::Label75Click(platform::Label* Sender) {
  Form1->ListLibrarySounds(Sender->hint());
}

void TForm2::Image15Click() {
  Abook->setPageIndex(3);
}

void TForm2::Lbx7Click() {
  const int index = Lbx7->itemIndex();
  if (index >= 0)
    TocaWave("$" + Lbx7->itemText(index));
}

void TForm2::File2Click() {
  const int index = File2->itemIndex();
  if (index >= 0 && File2->selected(index))
    TocaWave(File2->itemText(index));
}

// A library sound is fetched into the adventure's folder the first time
// and played from there afterwards. Without an open adventure there is no
// folder to play from or fetch into, so nothing happens. A file that the
// player cannot open, or a machine without a sound output, is told in the
// page's label.
void TForm2::TocaWave(const std::string& Name) {
  if (Name.empty() || Form1->Pfx.empty())
    return;
  std::string name = Name;
  if (name.find(".mp3") == std::string::npos)
    name += ".mp3";
  platform::Label* status = name.starts_with('$') ? Sts : Label90;
  if (name.starts_with('$')) {
    name.erase(0, 1);
    if (!inAdventureFolder(name)) {
      Form1->FetchLibrarySound(name);
      platform::Application::processMessages();
    }
  }
  if (!inAdventureFolder(name))
    return;
  Deck->close();
  if (!Deck->open(Form1->AdvDir + name) || !Deck->play())
    status->setCaption(soundFailureText(Deck->failure(), name));
}
