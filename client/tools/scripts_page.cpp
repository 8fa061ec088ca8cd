#include "client/tools/Unit2.h"

void TForm2::LoadScript(const std::string&) {}
