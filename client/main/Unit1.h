#pragma once

// The main window: fills the screen behind the other windows, carries the
// top bar (exit, background toggle, navigation buttons, activity lamp) and
// holds the state of the run and the routines every window shares.

#include "client/core/protocol.h"
#include "client/core/read_key.h"
#include "client/core/script_owner.h"
#include "client/core/settings_file.h"
#include "platform/core/http_client.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

#include <memory>
#include <string>

class TForm1 : public platform::Form {
public:
  TForm1();
  ~TForm1() override;

  // State of the run.
  std::string BaseUrl, BaseUrl2, WebUrl, SiteUrl, ExeDir;
  std::string Login, Senha, Idx, AccountNo, Pfx, Scp, AdvDir;
  std::string AdvName, AdvColor, AdvScreen, NavUrl, NavScp, PagesUrl;
  int MapCol = 0, MapRow = 0;
  // The second server's bases and the QR service, for the server choice
  // and the QR popup.
  std::string BaseUrlSecond, WebUrlSecond, QrUrl;

  // The program's one HTTP client.
  std::unique_ptr<platform::HttpClient> Http;

  // Top bar.
  platform::Shape* Led;
  platform::Label* lbVrs;
  platform::Label* LabTit;
  platform::Image *Topo1, *Topo2, *Fim, *btBtf;
  // Hidden button faces the windows copy.
  platform::Image *btUp, *btDw, *btUp3, *btDw3, *btUp2, *btDw2, *btUp1, *btDw1, *Tic1, *Tic2;
  // Map surface.
  platform::ScrollBox* Sb1;
  platform::Image *Fundo, *Mapa, *Qdr;
  // Its handlers (client/mapmaker/map_surface.cpp): the tile cursor, the
  // stamp and the press that shows a position.
  void MapaMouseMove(int X, int Y);
  void QdrMouseDown();
  void MapaMouseDown(platform::MouseButton Button, int X, int Y);
  void bindMapSurface();
  // Navigation buttons and their labels, left to right.
  platform::Image *Image22, *btWeb, *btAdv, *btLsp, *btObj, *btImg, *btSnd, *btPrm;
  platform::Label *Label61, *lbWeb, *lbAdv, *lbLsp, *lbObj, *lbImg, *lbSnd, *lbPrm;

  // Event handlers.
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void FimMouseDown();
  void FimMouseUp();
  void btBtfMouseDown();
  void btBtfMouseUp();
  // Navigation buttons: each brings the tools window and the editor back on
  // the page it names; the face pair serves all eight.
  void Image22Click();
  void btWebClick();
  void btAdvClick();
  void btLspClick();
  void btObjClick();
  void btImgClick();
  void btSndClick();
  void btPrmClick();
  void btLogMouseDown(platform::Image* Sender);
  void btLogMouseUp(platform::Image* Sender);

  // Shared request routines.
  // The address of a request to a server script at base, with the run's
  // login pair and then the keys (requestUrl says how it is built).
  std::string loginRequest(const std::string& base, const std::string& script,
                           const QueryKeys& keys = {}) const;
  // What a read of the open adventure's item is keyed by: the adventures'
  // server, the login and the prefix of the run, and the item's name.
  ReadKey readKey(const std::string& name = {}) const { return readKeyOf(Pfx, name); }
  // The same for an item of another adventure than the open one: a web
  // page the administrator picked, an old adventure's position.
  ReadKey readKeyOf(const std::string& pfx, const std::string& name = {}) const {
    return {BaseUrl2, Login, pfx, name};
  }
  void HttpGetText(const std::string& Url, std::string& Reply);
  std::string HttpGetText(const std::string& Url);
  bool IsOnline();
  void UnderscoreToSpace(const std::string& S, std::string& R);
  void SpaceToUnderscore(const std::string& S, std::string& R);
  bool CheckNewVersion();
  // Sets the lamp's colour and paints it at once.
  void SetLamp(platform::Color color);

  // File transfers. The downloads report by their result and never raise;
  // UploadImage raises what the file or the POST raises.
  bool FetchAdventureFile(const std::string& Name);
  bool FetchLibrarySound(const std::string& Name);
  bool FetchProgramFile(const std::string& Name);
  // UploadImage reports in the pictures page's status label, or in the
  // one given (the sounds page's, for sounds).
  void UploadImage(const std::string& Name);
  void UploadImage(const std::string& Name, platform::Label* Status);
  void ImportLibraryPicture(const std::string& Name);
  void ShellOpen(const std::string& FileName, const std::string& Params);

  // Picture loading by the kind named in the path.
  void LoadPictureFile(const std::string& FileName, platform::Image* Image);
  void FetchAndLoadPicture(const std::string& FileName, const std::string& Folder,
                           platform::Image* Image);

  // Shared list fillers: each asks the server and fills a list of the tools
  // window or the editor; a refused or short reply leaves the list empty.
  void ListScripts();
  void ListLibrarySounds(const std::string& Cat);
  void ListObjects();
  // Mode 0 fills the pictures page's list, 1 the editor's banners list.
  void ListImages(int Mode);
  void ListSounds();
  // The players grid; the request always carries Pfx, whatever is passed.
  void ListUsers(const std::string& Prefix);
  // The details of the object selected in the tools window's object list.
  void ShowObject();

  // Opening an adventure: a refused or short data reply changes nothing
  // and gives false.
  bool LoadAdventure(const std::string& Name);
  // "RRGGBB" to a colour value; a bad text gives the light grey $00CECECE.
  platform::Color HtmlColorToColor(const std::string& S);
  // Stores the editor's script as Scp of Pfx and writes a numbered local
  // copy first; raises when the server did not answer "Ok" or the POST
  // failed, naming a failed copy too. A stored text with a failed copy
  // returns normally after reporting the copy's failure.
  void SaveScript();
  // Called before anything replaces the editor's text: unsaved text is
  // written as the next numbered local copy of the script it belongs to,
  // as a save writes it (a text of no script as "sem_script"). Raises when
  // that copy fails, so the caller replaces nothing.
  void KeepUnsavedText();
  // Called at every end of the run (the exit button, the closed window,
  // the hand-over to the updater): unsaved text is kept as
  // KeepUnsavedText keeps it. A copy that fails is reported and the run
  // ends all the same, as the author asked.
  void KeepUnsavedTextAtTheEnd();
  // The script `name` of the open adventure, as this account on the
  // selected server reaches it.
  ScriptPlace ScriptPlaceOf(const std::string& name) const { return {BaseUrl2, Login, Pfx, name}; }

  // The settings file's path.
  std::string SettingsPath() const { return ExeDir + "VORNscript.ini"; }
  void ReadSettingsFile();
  void WriteSettingsFile();
  // Lines 1 and 2 as the settings file held them at the start of the run.
  AccountLines SavedAccount;

protected:
  // The main window closed by the desktop ends the run, as the exit button
  // does, but without writing the settings file.
  void closeEvent(QCloseEvent* event) override;

private:
  void createTopBar();
  void createFaces();
  void createMapSurface();
  void createNavigation();
  void bindNavigation();
  AccountLines accountLinesToWrite() const;
  bool FirstActivate = true;
};
