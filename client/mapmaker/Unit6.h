#pragma once

// The map maker's tool window: the tile palette, the position editor and
// the compile page. The map itself is drawn on the main window's map
// surface. Its notebook's pages:
//   0 tiles   1 hidden holders   2 position editor   3 compile

#include "client/core/map/map_file.h"
#include "client/main/window_drag.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

#include <QFont>
#include <QImage>
#include <array>
#include <string>

class TForm6 : public platform::Form {
public:
  TForm6();

  platform::Notebook* Abook = nullptr;
  // Page 1: the map's lines as shown (see mapLines), and a scratch memo.
  platform::Memo *Memo1 = nullptr, *Memo2 = nullptr;

  // Loads or creates the open adventure's map files and background.
  void LoadMap();

  // ---- Tiles and position editor (pages 0 to 2) ----

  // Frame.
  platform::Shape* Shape1 = nullptr;
  platform::Image* Barra = nullptr;
  platform::Label* lbTit = nullptr;
  platform::Image *Tic = nullptr, *BtFch = nullptr;
  // Below the notebook, always shown: "Gráficos" (page 0), "Posições" (page 2).
  platform::Image *Image17 = nullptr, *Image1 = nullptr;
  platform::Label *Label17 = nullptr, *Label1 = nullptr;

  // Page 0: the palette in its scroll box, each tile's Tag its code, and
  // the red mark shown over the selected tile.
  platform::ScrollBox* Sb1 = nullptr;
  platform::Image *Tc10, *Tc11, *Tc12, *Tc13, *Tc14, *Tc15, *Tc16, *Tc17, *Tc18, *Tc19, *Tc20,
      *Tc21, *Tc22, *Tc23, *Tc24, *Tc25, *Tc26, *Tc27, *Tc28, *Tc29, *Tc30, *Tc31, *Tc32, *Tc33;
  platform::Image* Shp1 = nullptr;
  // The palette's tiles in code order, Tc10 first.
  std::array<platform::Image*, 24> tiles() const;

  // Page 1: the exit arrows and the empty cell.
  platform::Image *stNor, *stLes, *stSul, *stOes, *Vazio;

  // Page 2: the position editor.
  platform::Label* lbCoords;
  platform::Edit *NoPos, *Norte, *Leste, *Sul, *Oeste, *Edit1;
  platform::Image* Img;
  // "Atualizar...", "Apagar posição", "Compilação..." and their captions.
  platform::Image *Image2, *Image3, *Image5;
  platform::Label *Label2, *Label3, *Label5;
  // The fields' captions: "Script:", the exits, "Imagem:", "Fundo:".
  platform::Label *Label6, *Label7, *Label8, *Label9, *Label10, *Label11, *Label12;

  // Dragging by the title bar.
  WindowDrag Drag{.VertLock = true};
  // The position shown in the position editor.
  int CurPos = 0;

  // Window handlers.
  void FormCreate();
  void BarraMouseDown(platform::MouseButton Button, int X, int Y);
  void BarraMouseMove(int X, int Y);
  void BarraMouseUp();
  void TicMouseDown();
  void BtFchClick();
  void Image17Click();
  void ImgClick() { Image17Click(); }
  void Image1Click();
  void Image5Click();
  // Tiles: selecting one prepares the main window's tile cursor.
  void Tc10Click(platform::Image* Sender);
  void Shp1MouseDown();
  // Position editor.
  void Image2Click();
  void NoPosKeyPress() { Image2Click(); }
  void Image3Click();
  void Edit1KeyPress();

  // Shows position N (0 to 399) in the position editor and draws its cell.
  void ShowPosition(int N);
  // Img takes the palette picture of tile Code; any other code gives it
  // the empty cell's picture.
  void SetTileImage(const std::string& Code);

  // The map's lines, always 401, with the bytes they were read or set
  // with: a line not changed goes back to the file as it came. Memo1
  // shows each line in UTF-8 (mapcore::shownText), as the compile reads it.
  const mapcore::MapLines& mapLines() const { return mLines; }
  void setMapLines(const mapcore::MapLines& lines);
  // Paints a picture, opaque, on the main window's map at (x, y).
  void drawOnMap(const QImage& picture, int x, int y);
  // Writes mapa.bmp, then mapa.txt, each whole or not at all.
  void saveMapFiles();

private:
  void createFrame();
  void createTilesPage();
  void createHolderPictures();
  void createPositionPage();
  void wireHandlers();
  void wirePositionPage();
  void loadMapPicture();
  void showBackground(const std::string& name);
  void drawPositionMarks(const mapcore::PositionLine& position, int x, int y);
  // The map canvas's font, and the ground its text is written on: $CECECE on
  // a map just created, white on one read from its file.
  QFont mMapFont;
  platform::Color mTextGround = 0xCECECE;
  mapcore::MapLines mLines = mapcore::emptyMap();
  // The bitmap file's bytes, kept so that each change reuses the memory.
  std::string mBitmapBytes;

public:
  // ---- Compile page (page 3) ----
  // The settings lie in ScrollBox2 on page 3 of Notebook1, which always
  // shows that page.
  platform::Notebook* Notebook1 = nullptr;
  platform::ScrollBox* ScrollBox2 = nullptr;
  platform::Image* Image4 = nullptr; // "Compilar..."
  platform::Gauge* g1 = nullptr;
  platform::Label* Stk = nullptr;
  platform::CheckBox *Cb1 = nullptr, *Cb2 = nullptr, *Cb3 = nullptr, *Cb4 = nullptr, *Cb5 = nullptr,
                     *Cb6 = nullptr;
  platform::Edit *Ed1 = nullptr, *Ed2 = nullptr, *Ed3 = nullptr, *Ed4 = nullptr, *Ed5 = nullptr,
                 *Ed6 = nullptr, *Ed7 = nullptr, *Ed8 = nullptr, *Ed9 = nullptr, *Ed10 = nullptr,
                 *Ed11 = nullptr, *Ed12 = nullptr, *Ed13 = nullptr, *Ed14 = nullptr,
                 *Ed15 = nullptr, *Ed16 = nullptr, *Ed17 = nullptr;

  // Compiles every named position of Memo1 into a script on the server,
  // then re-reads the tools window's script list.
  void Image4Click();
  // Stores Memo2's text as the script Name of the open adventure; with
  // "sobrepor" off only when the server says the name is free. False when
  // the server refused; raises what a failed request raises.
  bool UploadPositionScript(const std::string& Name);

private:
  void createCompilePage();
};
