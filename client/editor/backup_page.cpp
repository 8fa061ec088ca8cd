// The Backup page: the numbered local copies of the adventure's scripts,
// one shown at a time, and bringing one back into the editor.
#include "client/editor/Unit4.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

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
}

// The restored text goes to the server only when the author saves it.
void TForm4::Image2Click() {
  Form1->KeepUnsavedText();
  Memo3->setText(Memo5->text());
  Pan1->setPageIndex(1);
}
