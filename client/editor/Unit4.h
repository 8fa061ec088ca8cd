#pragma once

// The script editor window.

#include "platform/ui/form.h"

class TForm4 : public platform::Form {
public:
  TForm4();
};
