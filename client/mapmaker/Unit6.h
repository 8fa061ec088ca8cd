#pragma once

// The map maker's tool window: the tile palette, the position editor and
// the compile page. The map itself is drawn on the main window's map
// surface. Its notebook's pages:
//   0 tiles   1 hidden holders   2 position editor   3 compile

#include "platform/ui/components.h"
#include "platform/ui/form.h"

#include <string>

class TForm6 : public platform::Form {
public:
  TForm6();

  platform::Notebook* Abook = nullptr;
  // Page 1: the map's lines while the map maker works, and a scratch memo.
  platform::Memo *Memo1 = nullptr, *Memo2 = nullptr;

  // Loads or creates the open adventure's map files and background.
  void LoadMap();

  // ---- Tiles and position editor (pages 0 to 2) ----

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
