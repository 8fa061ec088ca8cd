// Page 0: the offer of a newer version, which hands over to the updater.
#include "client/tools/Unit2.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/ui/application.h"
#include "updater/core/updater_token.h"

#include <filesystem>

using platform::Application;

namespace {
const char* const kUpdater = "vornupd";
} // namespace

// The updater runs whatever the fetch did: an updater already in the
// program folder is started as it is, a fetched one only when its release
// signature holds (otherwise there is none to start), and a failed start is
// not noticed.
// The run then ends without writing the settings file; the editor's
// unsaved text is kept before the updater starts.
void TForm2::Image14Click() {
  Std->setCaption("Baixando...");
  Std->repaint();
  Application::processMessages();
  const std::string updater = Form1->ExeDir + kUpdater;
  std::error_code error;
  if (!std::filesystem::exists(updater, error) && Form1->FetchProgramFile(kUpdater)) {
    Std->setCaption("Ok");
    Application::processMessages();
    Application::sleep(300);
  }
  Form1->KeepUnsavedTextAtTheEnd();
  Form1->ShellOpen(updater,
                   std::string(UpdaterToken) + " " + Form1->SiteUrl + "vornnc/ script VORNscript");
  Application::processMessages();
  Application::terminate();
}
