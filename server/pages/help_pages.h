#pragma once

#include "server/store/layout.h"

#include <string>

namespace vornsrv {

// Writes a short help page into the script folder for every page name the
// editor's context help can ask for ("<name>.htm", the name literal: the
// client percent-encodes it in the address), each only when missing, so a
// page the operator replaced stays as it is.
void seedHelpPages(const DataLayout& layout);

// Where the help page of a name lives.
std::string helpPageFile(const DataLayout& layout, const std::string& name);

} // namespace vornsrv
