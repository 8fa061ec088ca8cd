#pragma once

// The tools window: the notebook through which the author logs in, opens
// adventures and manages their pieces.

#include "platform/ui/components.h"
#include "platform/ui/form.h"

#include <string>

class TForm2 : public platform::Form {
public:
  TForm2();

  platform::Notebook* Abook;
  // Login group of page 0.
  platform::Edit* XLog;
  platform::Edit* XSen;
  // Scripts page (3): the adventure's scripts.
  platform::ListBox* Lbx2;
  // Pictures page (4): its status label.
  platform::Label* Stg;

  // Opens the named script of the open adventure in the editor.
  void LoadScript(const std::string& name);

  void FormCreate();
};
