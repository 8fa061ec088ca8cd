#include "client/editor/Unit4.h"

TForm4::TForm4() {
  setBorderless(true);
  setStayOnTop(true);
}
