/*
 * Builds the main window and holds the run's shared state: the constructor makes the HTTP client,
 * the top bar and map surface, then sizes everything to the screen and sets the server bases. On
 * the first activation the settings file restores the saved login, password and the other windows'
 * places. Pressing the exit button writes the settings file; releasing it keeps unsaved editor
 * text and ends the run, while a desktop close skips the settings write. Destruction sends the
 * logout request.
 */
#include "client/main/Unit1.h"

#include "client/core/protocol.h"
#include "client/core/server_roots.h"
#include "client/core/settings_file.h"
#include "client/core/whole_file.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit3.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "platform/core/string_list.h"
#include "platform/ui/application.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <iterator>

using platform::Application;

// Http is built in the initializer, before anything that might use it.
TForm1::TForm1() : Http(std::make_unique<platform::HttpClient>()) {
  setBorderless(true);
  setColor(0xCECECE);
  createTopBar();
  createFaces();
  createMapSurface();
  createNavigation();
  onActivate = [this] { FormActivate(); };
  // Runs last, since it sizes Sb1, Mapa and Topo2, which the create steps made.
  FormCreate();
}

TForm1::~TForm1() {
  FormDestroy();
}

void TForm1::FormCreate() {
  setTop(0);
  setLeft(0);
  // On a 1080-pixel screen the window is 1050 high and the map surface gets 996, leaving 54 above
  // it.
  setHeight(platform::screenHeight() - 30);
  setWidth(platform::screenWidth());
  Sb1->setWidth(width());
  Mapa->setWidth(width());
  Sb1->setHeight(height() - 54);
  Mapa->setHeight(height() - 54);
  Topo2->setWidth(width() - 150);
  ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  const ServerRoots roots = serverRootsFromEnvironment();
  SiteUrl = roots.siteRoot;
  BaseUrl = scriptBase(roots.siteRoot);
  // The second base starts on the first server; readKeyOf and ScriptPlaceOf key items by BaseUrl2.
  BaseUrl2 = BaseUrl;
  WebUrl = webBase(roots.webRoot);
  BaseUrlSecond = scriptBase(roots.siteRoot2);
  WebUrlSecond = webBase(roots.webRoot2);
  QrUrl = roots.qrRoot;
  PagesUrl.clear();
}

void TForm1::FormActivate() {
  if (!FirstActivate)
    return;
  // Cleared first: a file that fails to read is not read again this run.
  FirstActivate = false;
  // Lets the window finish painting before the file is read.
  Application::processMessages();
  ReadSettingsFile();
}

void TForm1::ReadSettingsFile() {
  if (!std::filesystem::exists(SettingsPath()))
    return;
  std::ifstream in(SettingsPath(), std::ios::binary);
  if (!in)
    throw std::runtime_error("Cannot open file " + SettingsPath());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const SettingsRead read = readSettingsText(text);
  SavedAccount = read.account;
  if (read.login)
    Form2->XLog->setContent(*read.login);
  if (read.password)
    Form2->XSen->setContent(*read.password);
  platform::Form* windows[] = {Form2, Form2, Form3, Form3, Form4, Form4};
  // Even indexes set a window's top, odd its left: places[2] is Form3's top, places[5] Form4's
  // left.
  for (std::size_t i = 0; i < read.places.size(); ++i) {
    if (i % 2 == 0)
      windows[i]->setTop(read.places[i]);
    else
      windows[i]->setLeft(read.places[i]);
  }
  // Raised only after every value read so far has been applied.
  if (read.error)
    throw ConvertError(*read.error);
}

// Without a successful login the account lines are written empty, but
// only when some server answered during the run: a run that reached none
// could not try the saved login, so it writes lines 1 and 2 back exactly
// as it read them, the password line in its stored form.
AccountLines TForm1::accountLinesToWrite() const {
  if (Login.empty() && !Http->answered())
    return SavedAccount;
  return {Login, protectPasswordLine(Senha)};
}

void TForm1::WriteSettingsFile() {
  const platform::StringList lines = [this] {
    platform::StringList list;
    for (auto& line : settingsLines(accountLinesToWrite(), {Form2->top(), Form2->left()},
                                    {Form3->top(), Form3->left()}, {Form4->top(), Form4->left()}))
      list.add(line);
    return list;
  }();
  // The settings file is replaced as a whole with the new text.
  replaceFileWhole(SettingsPath(), lines.text());
}

// The logout goes out even when nobody logged in, then with empty values.
void TForm1::FormDestroy() {
  // Goes to BaseUrl, not BaseUrl2.
  HttpGetText(loginRequest(BaseUrl, "scpOut"));
}

void TForm1::FimMouseDown() {
  showPressedFace(*Fim, ButtonFace::Bar);
  Application::processMessages();
  // The settings are written on the press, before the release keeps unsaved text and ends the run.
  WriteSettingsFile();
}

void TForm1::FimMouseUp() {
  showReleasedFace(*Fim, ButtonFace::Bar);
  Application::processMessages();
  KeepUnsavedTextAtTheEnd();
  // Pauses 200 milliseconds before ending the run.
  Application::sleep(200);
  Application::terminate();
}

void TForm1::closeEvent(QCloseEvent* event) {
  platform::Form::closeEvent(event);
  KeepUnsavedTextAtTheEnd();
  Application::terminate();
}

void TForm1::btBtfMouseDown() {
  showPressedFace(*btBtf, ButtonFace::Bar);
  // Toggles between full height and 54: on a 1080-pixel screen, 1050 becomes 54 and 54 becomes
  // 1050.
  setHeight(height() == 54 ? platform::screenHeight() - 30 : 54);
}

void TForm1::btBtfMouseUp() {
  showReleasedFace(*btBtf, ButtonFace::Bar);
  Application::processMessages();
}
