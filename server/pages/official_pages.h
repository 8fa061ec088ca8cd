#pragma once

#include "server/store/layout.h"

namespace vornsrv {

// Writes the official pages and the index of the programming instructions
// that the client's "Páginas" and "Instruções de programação" open, each
// only when missing, so a page the operator replaced stays as it is.
void seedOfficialPages(const DataLayout& layout);

// Where they live in the web trees (the addresses the client asks for).
std::string officialPagesFile(const DataLayout& layout);
std::string instructionsIndexFile(const DataLayout& layout);

} // namespace vornsrv
