#pragma once

// The script editor window: the text of the current script, its saving,
// the instructions help, the local backup copies and the right panel with
// the instruction palette and the registers. Other windows turn its
// notebook Pan1 by page index:
//   0 screen-area editor   4 players     8 models
//   1 script               5 banners     9 extra
//   2 browser              6 converter  10 the adventure's web page
//   3 backup               7 series     11 global variables

#include "client/main/window_drag.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"

#include <QImage>
#include <string>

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
  std::function<void()> onKeyUp;
  std::function<void()> onMouseDown;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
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

  // Page 1: the script and its side column.
  ScriptMemo* Memo3;
  platform::Label* Label3;
  platform::Edit* TelPos;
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

  // The right panel: 0 the instruction palette, 1 the registers; below it
  // the buttons that turn it.
  platform::Notebook* Abook1;
  platform::ScrollBox* Sb1;
  platform::ListBox* Lbx7;
  platform::Image *Image14, *btRegs;
  platform::Label *Label14, *lbRegs;

  // The width chosen with Instrucs (930 or 1185) and the register row the
  // author last picked.
  int PanelWidth = 930;
  int RegIndex = 0;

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

  // Page 6: converter.
  void ListOldAdventures();

  // Page 8: models.
  platform::ListBox* Lbx4 = nullptr;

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
  void createLaterPages();
  void createWebPage();
  void wireWebPage();
  void showPagePicture(const std::string& FileName, platform::Image* Image);
  // Whether the page's fields are those of the page last asked for.
  bool mPageRead = false;
  void createRightPanel();
  void createButtonsAndLabels();
  void wireFrame();
  void wireScriptPage();
  void wireBackupPage();
  void wireRightPanel();
  void loadBackupFile();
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
// Dragging by the title bar.
extern WindowDrag Drag;
} // namespace Unit4
