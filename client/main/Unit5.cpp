#include "client/main/Unit5.h"

TForm5::TForm5() {
  setBorderless(true);
  setStayOnTop(true);
}
