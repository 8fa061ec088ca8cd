#include "client/main/Unit3.h"

TForm3::TForm3() {
  setBorderless(true);
  setStayOnTop(true);
}
