#pragma once

// The script editor window.

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TForm4 : public platform::Form {
public:
  TForm4();

  // Buttons that need a login: disabled until the first one succeeds.
  platform::Image *Instrucs, *Sintaxe;
  // Banners page: the adventure's pictures on the server.
  platform::ListBox* Lbx1;
  // Players page: one player a row.
  platform::StringGrid* Cad;
  // The picture shown for an object whose picture file is missing.
  platform::Image* Icc0;
};
