// The main window's picture loading into image components.
#include "client/core/file_names.h"
#include "client/core/percent_encoding.h"
#include "client/main/Unit1.h"
#include "client/main/download_steps.h"
#include "client/main/picture/picture_kind.h"

#include <filesystem>
#include <stdexcept>

namespace {

void showChange(PictureChange change, const QImage& picture, platform::Image& image) {
  if (change == PictureChange::Loaded)
    image.setPicture(picture);
  else if (change == PictureChange::Cleared)
    image.clearPicture();
}

} // namespace

// A PNG that cannot be opened or decoded raises to the caller, and the image
// keeps what it showed.
void TForm1::LoadPictureFile(const std::string& FileName, platform::Image* Image) {
  QImage picture = Image->picture();
  const PictureChange change =
      loadPictureFile(QString::fromStdString(AdvDir), QString::fromStdString(FileName), picture);
  showChange(change, picture, *Image);
}

// Pictures of another adventure's folder, fetched once into a folder of that
// prefix beside the program. A failed download raises to the caller, as
// does a missing file whose name would be written outside that folder.
void TForm1::FetchAndLoadPicture(const std::string& FileName, const std::string& Folder,
                                 platform::Image* Image) {
  const std::string path = ExeDir + Folder + "/" + FileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    if (!staysInFolder(Folder) || !staysInFolder(FileName))
      throw std::invalid_argument("Invalid file name " + Folder + "/" + FileName);
    downloadFile(*Http,
                 SiteUrl + "html/brenvo/" + percentEncode(Folder) + "/" +
                     percentEncode(Folder + "-" + FileName),
                 path);
  }
  QImage picture = Image->picture();
  showChange(loadPictureByKind(QString::fromStdString(path), picture), picture, *Image);
}
