#pragma once

// The QR popup: shows QR pictures in a small browser.

#include "platform/ui/form.h"

class TForm5 : public platform::Form {
public:
  TForm5();
};
