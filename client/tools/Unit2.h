#pragma once

// The tools window: the notebook through which the author logs in, opens
// adventures and manages their pieces.

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TForm2 : public platform::Form {
public:
  TForm2();

  platform::Notebook* Abook;
  // Login group of page 0.
  platform::Edit* XLog;
  platform::Edit* XSen;

  void FormCreate();
};
