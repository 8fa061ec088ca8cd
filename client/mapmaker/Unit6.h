#pragma once

// The map maker's tool window: the tile palette, the position editor and
// the compile page. The map itself is drawn on the main window's map
// surface. Its notebook's pages:
//   0 tiles   1 hidden holders   2 position editor   3 compile

#include "platform/ui/components.h"
#include "platform/ui/form.h"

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

private:
  void createCompilePage();
};
