#pragma once

// The map maker's tool window.

#include "platform/ui/form.h"

class TForm6 : public platform::Form {
public:
  TForm6();
};
