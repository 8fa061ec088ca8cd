#include "client/mapmaker/Unit6.h"

// The compile page's controls and the compile itself.
void TForm6::createCompilePage() {}
