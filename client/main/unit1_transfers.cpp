// The main window's file downloads, uploads and shell start.
#include "client/core/file_names.h"
#include "client/core/percent_encoding.h"
#include "client/core/protocol.h"
#include "client/core/whole_file.h"
#include "client/main/Unit1.h"
#include "client/main/download_steps.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "platform/core/multipart.h"
#include "platform/core/shell.h"
#include "updater/core/program_file.h"
#include "updater/core/release_signature.h"

#include <filesystem>
#include <stdexcept>

namespace {

// Any failure of a download is its caller's false.
// A name that would leave its folder is a failure too, with nothing sent.
bool fetchFile(platform::HttpClient& http, const std::string& name, const std::string& url,
               const std::string& file) {
  if (!staysInFolder(name))
    return false;
  try {
    downloadFile(http, url, file);
    return true;
  } catch (...) {
    return false;
  }
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

} // namespace

// True only when this call downloaded the file; a file already in the
// folder is never fetched again.
bool TForm1::FetchAdventureFile(const std::string& Name) {
  if (fileExists(AdvDir + Name))
    return false;
  return fetchFile(*Http, Name,
                   SiteUrl + "html/brenvo/" + percentEncode(Pfx) + "/" +
                       percentEncode(Pfx + "-" + Name),
                   AdvDir + Name);
}

bool TForm1::FetchLibrarySound(const std::string& Name) {
  return fetchFile(*Http, Name, SiteUrl + "html/brenvo/pags/sons/" + percentEncode(Name),
                   AdvDir + Name);
}

// A program file is started once it is here, so it is taken only whole,
// signed by the release key (its signature beside it on the server) and
// written as a program that can be started; anything else leaves the folder
// as it was.
bool TForm1::FetchProgramFile(const std::string& Name) {
  if (!staysInFolder(Name))
    return false;
  try {
    prepareDownload(*Http);
    const std::string url = SiteUrl + "vornnc/" + percentEncode(Name);
    std::string program;
    std::string signature;
    Http->get(url, program);
    Http->get(url + kSignatureSuffix, signature);
    if (checkRelease(releaseKeyFromEnvironment(), program, signature) != ReleaseCheck::Accepted)
      return false;
    replaceProgramFile(ExeDir + Name, program);
    return true;
  } catch (...) {
    return false;
  }
}

// Every file goes as "image/jpg", sounds too: the server stores the bytes
// whatever the part says. A file that cannot be read or a failed POST leaves
// here with the lamp red and the waiting text shown.
void TForm1::UploadImage(const std::string& Name) {
  UploadImage(Name, Form2->Stg);
}

void TForm1::UploadImage(const std::string& Name, platform::Label* Status) {
  SetLamp(platform::clRed);
  Status->setCaption("Fazendo upload, aguarde...");
  Status->repaint();
  platform::MultipartBody body;
  body.addFile("Img", AdvDir + Name, "image/jpg");
  const std::string reply =
      Http->post(loginRequest(BaseUrl2, "mobPtImg", {{"Pfx", Pfx}, {"Arq", Name}}), body);
  SetLamp(platform::clMaroon);
  Status->setCaption(reply);
}

// A model's picture that the library lacks, that the server refuses, or
// whose name would leave the adventure's folder, simply stays out of the
// adventure; a downloaded file stays even when the upload fails.
void TForm1::ImportLibraryPicture(const std::string& Name) {
  SetLamp(platform::clRed);
  prepareDownload(*Http);
  try {
    if (!staysInFolder(Name))
      throw std::invalid_argument("Invalid file name " + Name);
    std::string bytes;
    Http->get(SiteUrl + "vornnc/arqs/" + percentEncode(Name), bytes);
    replaceFileWhole(AdvDir + Name, bytes);
    platform::MultipartBody body;
    body.addFile("Img", AdvDir + Name, "image/jpg");
    Http->post(loginRequest(BaseUrl2, "mobPtImg", {{"Pfx", Pfx}, {"Arq", Name}}), body);
  } catch (...) {
  }
  SetLamp(platform::clMaroon);
}

void TForm1::ShellOpen(const std::string& FileName, const std::string& Params) {
  platform::shellOpen(FileName, Params);
}
