#pragma once

// The script editor window: the text of the current script, its saving,
// the instructions help, the local backup copies and the right panel with
// the instruction palette and the registers. Other windows turn its
// notebook Pan1 by page index:
//   0 screen-area editor   4 players     8 models
//   1 script               5 banners     9 extra
//   2 browser              6 converter  10 the adventure's web page
//   3 backup               7 series     11 global variables

#include "client/core/area_lines.h"
#include "client/core/read_key.h"
#include "client/core/script_owner.h"
#include "client/main/window_drag.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"

#include <QFont>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

// The script text box: hands its key presses, key releases and mouse
// presses to the window after it has handled them itself, so the caret is
// already where the press or the key put it.
class ScriptMemo : public platform::Memo {
public:
  using platform::Memo::Memo;
  // A key press that produced a character (typing, Backspace, Enter, the
  // control characters of shortcuts), a letter composed by the input
  // method included.
  std::function<void()> onKeyPress;
  // Every key press, before the key reaches the text, so the caret is
  // still where the author put it; the key then goes on as usual.
  std::function<void(int key, Qt::KeyboardModifiers shift)> onKeyDown;
  std::function<void()> onKeyUp;
  std::function<void()> onMouseDown;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  // Runs a typing edit, then gives what it put in the plain look.
  void typePlain(const std::function<void()>& edit);
};

class TForm4 : public platform::Form {
public:
  TForm4();
  ~TForm4() override;

  // Frame.
  platform::Shape* Shape1 = nullptr;
  platform::Image* Barra = nullptr;
  platform::Label* lbTit;
  platform::Image *Image18, *Image19; // "copy", "paste"
  platform::Label *Label261, *Label262;
  platform::Image* btIns;
  platform::Label* lbIns;
  platform::Image* Tic = nullptr;
  platform::Image* BtFch = nullptr;

  // Notebooks: Abook holds Pan1 (page 0) and the hidden pictures (page 1).
  platform::Notebook* Abook;
  platform::Notebook* Pan1;
  platform::Image *ImgTmp, *Icc0;

  // Page 0: the screen-area editor, the position's screen with the area
  // rectangle and its resize handle.
  platform::Image* Tela;
  platform::Shape *Shp1, *Shp2;

  // Page 1: the script and its side column.
  ScriptMemo* Memo3;
  platform::Label* lbTelPos; // "Tela da posição:"
  platform::Edit* TelPos;
  // The side column's templates: the screen elements, then the object
  // areas and the special areas.
  platform::Label *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label12, *Label13,
      *Label14, *Label16;
  platform::Label *Label88, *Label89, *Label90;
  platform::Label *Label204, *Label215, *Label205, *Label15;
  // The screen-area editor's buttons: "Editar link cmd=", "Área de
  // objetos", "Áreas especiais", with their captions.
  platform::Image *Image1, *Image5, *Image3;
  platform::Label *lbEditLink, *lbObjectAreas, *lbSpecialAreas;
  platform::Image *Sintaxe, *Instrucs;
  platform::CheckBox* Cbx;
  platform::Image* btGrs;
  platform::Label* lbGrs;

  // Page 2: the help browser.
  platform::WebBrowser* Web2;

  // Page 3: the local backup copies.
  platform::FileListBox* File1;
  platform::Memo* Memo5;
  platform::Image* Image2;
  platform::Label* Label2;

  // Page 4: players, one a row. Page 5: the adventure's pictures on the
  // server (banners). Page 7: the series' text box.
  platform::StringGrid* Cad;
  platform::ListBox* Lbx1;
  ScriptMemo* Memo6;

  // Pages 4, 5 and 11 (players_banners_vars.cpp). Page 5: the local banners
  // beside Lbx1, a grid that nothing fills, two buttons that only change
  // face, and the offer of a banner account with the button that makes one.
  platform::FileListBox* File3;
  platform::StringGrid* Cad2;
  platform::Image *Image13, *Image4, *btMkt;
  platform::Label* lbMkt;
  // Lines 1 and 2 of the banner service's Ok reply.
  std::string MktLine1, MktLine2;
  // Page 11: the global variables at the start of a game and now.
  platform::Memo *Memo8, *Memo9;
  platform::Image *Image21, *Image20;
  platform::Label* Stv;
  // Where and as whom the tools page last read the variables whole; none
  // after a failed read. The store sends them back under that key only: to
  // that adventure, on that server, for that account.
  std::optional<ReadKey> VariablesReadFor;
  // Fills the players grid for the open adventure.
  void ShowPlayers(const std::string& Prefix);
  // Makes the adventure's banners folder when missing and lists it in File3.
  void PrepareBannerFolder();
  void btMktClick();
  void Image21Click();
  void Image20Click();

  // The right panel: 0 the instruction palette, 1 the registers; below it
  // the buttons that turn it.
  platform::Notebook* Abook1;
  platform::ScrollBox* Sb1;
  platform::ListBox* Lbx7;
  platform::Image *Image14, *btRegs;
  platform::Label *lbPalette, *lbRegs; // "instruções", "registradores"
  // The palette's groups, from the top: Panel6, Panel1 to Panel5, Panel7;
  // and the entries' clickable captions in palette order.
  platform::Panel *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6, *Panel7;
  std::vector<platform::Label*> PaletteCaptions;

  // The width chosen with Instrucs (930 or 1185) and the register row the
  // author last picked.
  int PanelWidth = 930;
  int RegIndex = 0;

  // The script the text in Memo3 belongs to: set where a script is loaded,
  // where the server created a new one from its template and where a model
  // became a script, or restored from a copy of the current script; none
  // for a text that is no script's. "Gravar script" stores only a text
  // whose owner is the current script.
  std::optional<ScriptPlace> TextOwner;
  void markSaved(bool saved) { lbGrs->setFontColor(saved ? kSavedColor : kUnsavedColor); }

  // The saved mark's colours: the form's own while the text matches what
  // was loaded or stored, maroon once it may differ.
  static constexpr platform::Color kSavedColor = 0x553A2B;
  static constexpr platform::Color kUnsavedColor = 0x000080;

  // Window handlers.
  void FormCreate();
  void FormDestroy();
  void BtFchClick();
  void BarraMouseDown(platform::MouseButton Button, int X, int Y);
  void BarraMouseMove(int X, int Y);
  void BarraMouseUp();
  void TicMouseDown();
  // Face handlers, one pair per look; Sender is the pressed button. The
  // buttons show their faces through bindButtonFaces.
  void BtFchMouseDown(platform::Image* Sender);
  void BtFchMouseUp(platform::Image* Sender);
  void InstrucsMouseDown(platform::Image* Sender);
  void InstrucsMouseUp(platform::Image* Sender);
  void btSreMouseDown(platform::Image* Sender);
  void btSreMouseUp(platform::Image* Sender);

  // Script page.
  void btGrsClick();
  void Memo3KeyPress();
  void Memo3MouseDown();
  void Memo3KeyUp();
  std::string FindKeyLine(const std::string& Key);
  void Image18Click();
  void Image19Click();
  // Sends the preview to the current script's run page when Cbx is ticked.
  void runPreview();
  // Shows a loaded script's text in Memo3: plain black, the caret at the
  // start, with no undo step of its own. A text identical to the one shown
  // stays as it stands, with its caret, scroll and undo history.
  void showScriptText(const std::string& text);
  // The syntax check: rebuilds Memo3 from the checked lines in one undo
  // step; the page and the saved mark stay as they are.
  void SintaxeClick();
  // Deletes the blank lines at the end of Memo3 (never its first line) and
  // gives the lines that remain.
  std::vector<std::string> dropTrailingBlankLines();

  // Context help: Ctrl+Alt with any key opens the help page of the word at
  // the caret in the preview window.
  void Memo3KeyDown(int Key, Qt::KeyboardModifiers Shift);

  // Palette and templates: each inserts its line at CaretLine.
  void Label19Click(platform::Label* Sender);
  void Label117Click(platform::Label* Sender);
  void Label3Click();
  void Label4Click();
  void Label5Click();
  void Label6Click();
  void Label7Click();
  void Label8Click();
  void Label12Click();
  void Label13Click();
  void Label14Click();
  void Label16Click();
  void Label88Click(platform::Label* Sender);
  void Label90Click();
  void Label204Click();
  void Label215Click();
  void Label205Click();
  void Label15Click();
  // Inserts the line as a new line of Memo3 before line CaretLine (past
  // the end, after the last line), in plain black; the caret stays on the
  // text it was on and the saved mark as it was.
  void insertTemplate(const std::string& line);

  // Screen-area editor: the openings on the caret line, the screen
  // picture, moving and resizing the rectangle, and writing the edit back
  // (called by the tools window's "Script" button).
  void Image1Click();
  void Image5Click();
  void DrawScreenPreview();
  void Shp1MouseDown(platform::Shape* Sender, platform::MouseButton Button, int X, int Y);
  void Shp1MouseMove(int X, int Y);
  void Shp2MouseMove(int X, int Y);
  void Shp1MouseUp();
  void ApplyAreaEdit();

  // Help browser.
  void btInsClick();
  void Web2BeforeNavigate2(const std::string& URL);

  // Backup page.
  void File1MouseDown();
  void File1KeyDown();
  void Image2Click();

  // Right panel and registers.
  void InstrucsClick();
  void Image14Click();
  void btRegsClick();
  void Lbx7Click();
  void Lbx7KeyPress() { Lbx7Click(); }

  // Sets the width and lays the title bar out for it at once, shown or
  // hidden (a hidden window hears of its new size only when shown).
  void setWidth(int w);

  // Page 6: converter from QV básico. The lists are sorted: Lbx2 the
  // account's old adventures, Lbx3 the chosen one's positions, Lbz the
  // picked position's links; Stp the page's status.
  platform::ListBox *Lbx2 = nullptr, *Lbx3 = nullptr, *Lbz = nullptr;
  platform::Label* Stp = nullptr;
  platform::Image *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr, *Image9 = nullptr;
  platform::Label *lbCnvTit = nullptr, *lbCnvAdv = nullptr, *lbCnvPos = nullptr,
                  *lbCnvLnk = nullptr;
  platform::Label *lbImage6 = nullptr, *lbImage7 = nullptr, *lbImage8 = nullptr,
                  *lbImage9 = nullptr;
  void ListOldAdventures();
  void ListOldPositions();
  void LoadOldPosition();
  void Lbx2Click() { ListOldPositions(); }
  void Lbx2KeyPress() { ListOldPositions(); }
  void Lbx3Click() { LoadOldPosition(); }
  void Lbx3KeyPress() { LoadOldPosition(); }
  void Image6Click();
  void Image7Click();
  // Image8 and Image9: the edit mode named by the clicked button's hint.
  void Image8Click(platform::Image* Sender);

  // Page 7: the series of numbered position scripts (series_page.cpp).
  platform::Label *Label701, *Label702, *Label703, *Label704, *Label705, *Label706, *Label707,
      *Label708;
  platform::Edit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
  platform::CheckBox *Cb1, *Cb2;
  platform::Image* btSre;
  platform::Label* Sty;
  void btSreClick();

  // Page 8: the server's script models (models_page.cpp). Stm is the
  // page's own status label, where a model that could not be read or
  // stored is told.
  platform::Label *Label801, *Label802, *Label803, *Stm;
  platform::ListBox* Lbx4 = nullptr;
  platform::Memo *Memo4, *Memo1;
  platform::Image *Image11, *Image12;
  // The picture files the loaded model needs, one a line; not shown.
  std::vector<std::string> ModelFiles;
  // The model that filled the page: appending or implementing is refused
  // for a selection that is not this model, so a failed load never puts
  // another model's text under the selected name.
  std::string LoadedModel;
  void LoadModel();
  void Lbx4Click() { LoadModel(); }
  void Lbx4KeyPress() { LoadModel(); }
  void Image12Click(platform::Image* Sender);

  // Page 10: the adventure's web page (web_page.cpp). Lb1 to Lb4 and the
  // activation and order buttons lie on Pan3, Lbx9 on Pan2: the
  // administrator's panels, shown by the tools page alone.
  platform::Panel *Pan2 = nullptr, *Pan3 = nullptr;
  platform::Label *Lb1, *Lb2, *Lb3, *Lb4, *Lb5, *Lb6, *Sti;
  platform::Edit *Ed5, *Ed6, *Ed7;
  platform::Memo* Desc;
  platform::Image *Icone, *QRcode, *Image16, *Image10, *Image15, *Image17;
  platform::Label *Label247, *Label249, *Label257, *Label258, *Label259;
  platform::ListBox* Lbx9;
  void LoadPage(const std::string& Prefix);
  void ListPages();
  void Image16Click();
  // Only Enter (character 13) shows the named picture.
  void Ed6KeyPress(char Key);
  void Ed7KeyPress(char Key);
  void Label247Click(platform::Label* Sender);
  void Image10Click();
  void Image17Click(platform::Image* Sender);
  void Lbx9Click();
  void Lbx9KeyPress() { Lbx9Click(); }
  // Also the click of the variables page's Stv.
  void StiClick();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void createFrame();
  void createNotebooks();
  void createScriptPage();
  void createOtherPages();
  void createPlayersBannersVarsPages();
  void createSeriesPage();
  void createModelsPage();
  // Stores one script of the series; the server's reply, or nothing when
  // it took the text.
  std::optional<std::string> storeSeriesScript(const std::string& name, const std::string& text);
  void implementModel(const std::string& name);
  void createConverterPage();
  // The old adventure selected in Lbx2 as the requests name it; empty when
  // none is selected.
  std::string selectedOldAdventure() const;
  // Whether ConvPos is the position selected now and both its replies were
  // read whole for the adventure selected now, on this server and for this
  // account.
  bool convertiblePosition() const;
  void createWebPage();
  void wireWebPage();
  void showPagePicture(const std::string& FileName, platform::Image* Image);
  // The page whose fields are shown, when they are those of the page last
  // asked for; none after a failed load. Keyed by the server and login of
  // the load as well, so another account does not store what this one read.
  std::optional<ReadKey> mPageReadFor;
  void createRightPanel();
  void createPalette();
  void createTemplateLabels();
  void wirePalette();
  void createButtonsAndLabels();
  void wireFrame();
  void wireScriptPage();
  void wireBackupPage();
  void wireRightPanel();
  void loadBackupFile();
  // The copy Memo5 shows (its folder, file name and text): a restore makes
  // the text the current script's only when it is one of its copies.
  struct BackupShown {
    std::string folder, file, text;
  };
  std::optional<BackupShown> mBackupShown;
  void createAreaEditor();
  void wireAreaEditor();
  void openAreaEdit(const std::optional<AreaEdit>& edit);
  void drawAreaElement();
  void placeArea(const AreaRect& area);
  void takeAreaFromRectangle();
  bool writeAreaLine();
  // The font that text elements are drawn in on Tela: a size code keeps
  // its size for the next text element.
  QFont mTelaFont;
  void fitFrame(QSize size);
};

// The editor's own state, shared by its handlers and read by the palette
// and the screen-area editor.
namespace Unit4 {
// The line of Memo3's caret at the last mouse press or key release.
extern int CaretLine;
// The page the help button opens: the last instruction page viewed.
extern std::string HelpIndexUrl;
// The off-screen picture of the position's screen; lives with the window.
extern QImage* PreviewBitmap;
// Dragging by the title bar; the area rectangle shares it.
extern WindowDrag Drag;
// The converter's state: the position last picked, its picture, message
// and offsets as received. Kept while other pages are used.
extern std::string ConvPos, ConvPic, ConvMsg, ConvDX, ConvDY;
// The old adventure (as the key's prefix) and position for which ConvPos
// was read whole, its data and its links, with the server and login of the
// read; none while no read has succeeded since the last pick.
extern std::optional<ReadKey> ConvReadFor;

// The screen-area edit: its kind (kAreaClosed when none is open), the
// statement as it will be written back, and its fields.
extern std::uint8_t AreaMode;
extern std::string AreaLine;
extern AreaFields Area;
// The next pen of the rectangle, an index into AreaPenColors.
extern int AreaPenIndex;
// Where the open edit came from: the edit is written back only over that
// same line of that same script, never over a line that took its place.
struct AreaOrigin {
  int index = -1;
  std::string line;
  std::string script;
};
extern AreaOrigin AreaSource;
} // namespace Unit4
