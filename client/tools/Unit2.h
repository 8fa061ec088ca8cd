#pragma once

// The tools window: the notebook through which the author logs in, creates
// an account, opens adventures, manages their pieces and chooses the server.
// Other windows turn its notebook by page index:
//   0 login, account and update offer   6 parameters
//   1 extras (no control shows it)      7 sound library
//   2 adventures                        8 sound files
//   3 scripts                           9 authorised editors
//   4 pictures                         10 tools and server choice
//   5 objects                          11 start

#include "client/core/read_key.h"
#include "client/main/button_faces.h"
#include "client/main/window_drag.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/media_player.h"

#include <optional>
#include <string>

// A hidden parameter edit or label of the tools window.
platform::Edit* parameterEdit(QWidget* form);
platform::Label* parameterLabel(QWidget* form, const char* caption);

class TForm2 : public platform::Form {
public:
  TForm2();

  // The looks of the image buttons (button_faces.h).
  using ButtonFace = ::ButtonFace;

  // Frame.
  platform::Shape* Shape1 = nullptr;
  platform::Image* Barra = nullptr;
  platform::Label* lbTit;
  platform::Image* Tic;
  platform::Image* BtFch;
  platform::Notebook* Abook = nullptr;

  // Page 0: login.
  platform::Edit* XLog;
  platform::Edit* XSen;
  platform::Image* btLog;
  platform::Label* lb1;
  platform::Label* Sta;
  // Page 0: new account.
  platform::Edit *Edit14, *Edit15, *Edit16;
  platform::Image* btConta;
  platform::Label *Sty, *Label41, *Label45;
  // Page 0: update offer.
  platform::Panel* PanVrs;
  platform::Label *Label47, *Label49, *Std;
  platform::Image* Image14;

  // Page 1: the adventure list's error text and the editors' scratch list.
  platform::Memo *Memo1, *Memo4;

  // Page 2: adventures.
  platform::ListBox* Lbx1;
  platform::Label *Label1, *Label21, *Label26, *Label29;
  // Page 2: the new adventure's name (Edit11) and prefix (Edit12).
  platform::Label *Label30, *Label31, *Label32, *Label33, *Label34, *Stn;
  platform::Edit *Edit11, *Edit12;
  platform::Image* btAvn;

  // Page 3: scripts.
  platform::ListBox* Lbx2;
  platform::Label* lbScp;
  // Page 3: the name edit, the status label and the script actions with
  // their captions.
  platform::Edit* Edit3;
  platform::Label *Label15, *Stc;
  platform::Image *Image2, *Image3, *Image4, *Image6, *Image7, *Image8, *Image9;
  platform::Label *Label10, *Label11, *Label12, *Label53, *Label54, *Label55, *Label98;

  // Page 4: pictures on the server (Lbx3, deleted by Image13) and in the
  // adventure's folder (File1, previewed in Img1, uploaded by Image12 with
  // the gauge G1).
  platform::ListBox* Lbx3;
  platform::FileListBox* File1;
  platform::Label *Label40, *St1, *Stg, *Label13;
  platform::Image *Image12, *Image13, *Img1;
  platform::Gauge* G1;

  // Page 5: objects, at the start of the game (1) and now (2).
  platform::ListBox* Lbx4;
  platform::Edit *LocObj1, *ShpObj1, *DscObj1, *LocObj2, *ShpObj2, *DscObj2;
  platform::Image *FigObj1, *FigObj2;
  platform::Label *lbObj1, *lbObj2;
  platform::Image *btObj1, *btObj2;
  // Page 5: a new object's name and its creation.
  platform::Edit* Edit21;
  platform::Image* Image26;
  platform::Label* Lb77;
  // The object whose sets the edits hold, with the server and account it
  // was read from: set by ShowObject when its read succeeded, so that a
  // store never writes one object's sets over another, nor over an object
  // of the same name on another server.
  std::optional<ReadKey> ShownObject;

  // Page 6: parameters; Pan1 holds the register count.
  platform::Edit* Edit17;
  platform::Panel* Pan1;
  // Page 6: the parameters that opening an adventure fills. They exist from
  // the window's first moment, kept hidden until the page lays them out
  // (parameters_page.cpp).
  platform::Edit *JanWd = parameterEdit(this), *JanHt = parameterEdit(this);
  platform::Edit *TelPx = parameterEdit(this), *TelPy = parameterEdit(this);
  platform::Edit *TelWd = parameterEdit(this), *TelHt = parameterEdit(this);
  platform::Edit *MsgPx = parameterEdit(this), *MsgPy = parameterEdit(this);
  platform::Edit *MsgWd = parameterEdit(this), *MsgHt = parameterEdit(this);
  platform::Edit *Edit7 = parameterEdit(this), *Edit8 = parameterEdit(this);
  platform::Edit *Edit9 = parameterEdit(this), *Edit10 = parameterEdit(this);
  platform::Edit *ImgPan = parameterEdit(this), *Edit18 = parameterEdit(this);
  platform::Edit* TotReg = parameterEdit(this);
  platform::Label* TipAvn = parameterLabel(this, "R");
  // Page 6: the type labels, whose hints are the type letters, the two
  // stores, the link to the editors' page and the stores' status.
  platform::Label *Label36, *Label37, *Label38, *Label39, *Stu;
  platform::Image *Image1, *Image5, *Image23;

  // Page 7: library sounds, by the categories that the labels' hints
  // name; Image15 goes back to the scripts.
  platform::ListBox* Lbx7;
  platform::Label *Label75, *Label80, *Label81, *Label82, *Label83, *Label84, *Label85;
  platform::Image* Image15;
  platform::Label* Label77;
  // Why a library sound did not play.
  platform::Label* Sts;

  // Page 8: sounds, as page 4 holds pictures; Label91 leads to page 7.
  platform::ListBox* Lbx8;
  platform::FileListBox* File2;
  platform::Label *Label89, *Label86, *St2, *Label90, *Label91;
  platform::Image *Image18, *Image20;
  platform::Gauge* G2;

  // Plays the sounds of TocaWave. A sound that cannot be played says why in
  // its page's label: Sts for the library's, Label90 for the adventure's.
  platform::MediaPlayer* Deck;

  // Page 9: candidate and authorised editors.
  platform::ListBox *Lbx10, *Lbx11;
  platform::Image* Image24;
  platform::Label* Stb;

  // Page 10: the fixed index and the server choice.
  platform::Edit* edIdx;
  platform::Label* Stw;
  platform::RadioButton *Rb1, *Rb2;
  platform::Label* Lbt;
  platform::Image* btTrj;
  platform::CheckBox* Cb1;
  platform::Panel* Panel1;
  // Page 10: the tools (tools_page.cpp): the fixed index's two buttons, the
  // heading and the entries to the editor's pages and the map maker.
  platform::Image *Image17, *Image27;
  platform::Label* Label78;
  platform::Image *Image16, *btCnv, *Image19, *Image22, *Image21, *Image11, *Image25, *Image28,
      *Image29;
  void Image17Click();
  void Image27Click();
  void Image16Click();
  void btCnvClick();
  void Image19Click();
  void Image22Click();
  void Image21Click();
  void Image11Click();
  void Image25Click();
  void Image28Click();
  void Image29Click();

  // Page 11: start page.
  platform::Image *Logo, *Image30, *Image31;
  platform::Label* Label100;

  // Dragging by the title bar.
  WindowDrag Drag{.VertLock = true};

  // Set by the first successful login of the run; from then on the main
  // window's "Principal" also turns this window to the tools page.
  bool LoggedIn = false;

  // Window handlers.
  void FormCreate();
  // The window's height and the candidates list's follow the screen's.
  void fitToScreenHeight(int screenHeight);
  void FormDestroy() {}
  void BarraMouseDown(platform::MouseButton Button, int X, int Y);
  void BarraMouseMove(int X, int Y);
  void BarraMouseUp();
  void TicMouseDown();
  void BtFchClick();
  // Face handlers, one pair per look; Sender is the pressed button. The
  // buttons show their faces through bindButtonFaces.
  void BtFchMouseDown(platform::Image* Sender);
  void BtFchMouseUp(platform::Image* Sender);
  void btAvnMouseDown(platform::Image* Sender);
  void btAvnMouseUp(platform::Image* Sender);
  void btCnvMouseDown(platform::Image* Sender);
  void btCnvMouseUp(platform::Image* Sender);
  // Gives an image button the size of its look and its faces.
  void SetButtonFaces(platform::Image* Button, ButtonFace Face);

  // Page 0 and the start page.
  void btLogClick();
  void btContaClick();
  void Image14Click();
  void LogoClick();

  // Server choice: 0 the second server, 1 the main server.
  void SelectServer(int N);
  void Rb1Click() { SelectServer(0); }
  void Rb2Click() { SelectServer(1); }
  void btTrjClick() {}

  // Lists the adventures of a kind: empty the account's own, "E" the
  // editable ones, "M" the mobile ones.
  void ListAdventures(const std::string& kind);
  // Opens the named script of the open adventure in the editor; false,
  // with nothing changed, when the server did not send it.
  bool LoadScript(const std::string& name);

  // Page 2.
  void Lbx1DblClick();
  void btAvnClick();
  void Label21Click();
  void Label26Click();
  void Label29Click();
  // Page 3.
  void Lbx2Click();
  void Image4Click();
  void Image3Click();
  void Image2Click();
  void Image6Click();
  void Image8Click();
  void Image9Click();
  void Image7Click();
  // Bound to the status labels Stc, Stu and Stw.
  void StcClick();
  // Page 6.
  void Image1Click();
  void Label36Click(platform::Label* Sender);
  void Image5Click();
  void Image23Click();
  // Page 4.
  void File1Click();
  void Image12Click();
  void Image13Click();
  // Page 5.
  void Lbx4Click();
  void btObj1Click();
  void btObj2Click();
  void Image26Click();
  // Page 7.
  void Label75Click(platform::Label* Sender);
  void Lbx7Click();
  void Image15Click();
  // Page 8.
  void File2Click();
  void Image20Click();
  void Image18Click();
  // Plays a sound of the adventure's folder by name (".mp3" added when the
  // name lacks it); a name that starts with "$" is a library sound, fetched
  // into the folder the first time.
  void TocaWave(const std::string& Name);
  // Page 9.
  void Lbx10Click();
  void Lbx11Click();
  void Image24Click();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void createFrame();
  void createPages();
  void createLoginPage();
  void createListPages();
  void createObjectsPage();
  void createMediaPages();
  void wireMediaPages();
  void wireObjectsPage();
  void uploadSelected(platform::FileListBox* files, platform::Gauge* gauge,
                      platform::Label* status);
  void deleteServerFile(platform::ListBox* list, platform::Label* status);
  void storeObjectSet(int set);
  void createParametersPage();
  void wireParametersPages();
  void wireAdventuresAndScriptsPages();
  void createToolsPage();
  void createToolEntries();
  // False, with the complaint in Stw, while no adventure is open.
  bool adventureOpen();
  void createStartPage();
  void wireHandlers();
  void applyLoginTools();
  // The main server's web base, as the main window started with it.
  std::string mMainWebUrl;
  // Whose editors the last read got whole; storing under any other key
  // would post a list that was never read there.
  std::optional<ReadKey> mEditorsReadFor;
};
