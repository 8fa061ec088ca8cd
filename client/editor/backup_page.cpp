// The Backup page: the numbered local copies of the adventure's scripts,
// one shown at a time, and bringing one back into the editor.
#include "client/editor/Unit4.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

void TForm4::wireBackupPage() {
  File1->onClick = [this] { File1MouseDown(); };
  Image2->onClick = [this] { Image2Click(); };
}

void TForm4::File1MouseDown() {
  loadBackupFile();
}

void TForm4::File1KeyDown() {
  loadBackupFile();
}

// With no file picked (an empty folder, or a press before any pick) there
// is nothing to show and Memo5 keeps its text; a picked file that cannot
// be read is reported, Memo5 keeping its text too.
void TForm4::loadBackupFile() {
  const std::string path = File1->fileName();
  if (path.empty())
    return;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("Cannot open file \"" + path + "\"");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    throw std::runtime_error("Cannot read file \"" + path + "\"");
  Memo5->setText(text);
  mBackupShown = BackupShown{File1->directory(), fs::path(path).filename().string(), Memo5->text()};
}

// The restored text goes to the server only when the author saves it, and
// only when it is a copy of the current script from its adventure's folder:
// another script's copy, or a server's reply shown there, belongs to none.
// The server holds no restored text yet, so it shows unsaved.
void TForm4::Image2Click() {
  Form1->KeepUnsavedText();
  const bool ownCopy = mBackupShown && mBackupShown->text == Memo5->text() &&
                       fs::path(File1->fileName()).filename() == mBackupShown->file &&
                       fs::path(mBackupShown->folder) == fs::path(Form1->ExeDir + Form1->Pfx) &&
                       isLocalCopyOf(mBackupShown->file, Form1->Scp);
  Memo3->setText(Memo5->text());
  TextOwner = ownCopy ? std::optional(Form1->ScriptPlaceOf(Form1->Scp)) : std::nullopt;
  markSaved(false);
  Pan1->setPageIndex(1);
}
