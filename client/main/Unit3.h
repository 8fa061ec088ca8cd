#pragma once

// The preview window: shows the adventure running on the server.

#include "platform/ui/form.h"

class TForm3 : public platform::Form {
public:
  TForm3();
};
