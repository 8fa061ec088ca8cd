#include "client/mapmaker/Unit6.h"

TForm6::TForm6() {
  setBorderless(true);
  setStayOnTop(true);
}
