#pragma once

#include <string>

namespace vornsrv {

class DataLayout;

// Signs the program file `name` of the data folder's vornnc/ folder: its
// detached signature goes beside it as name + ".sig", made with the data
// folder's release key, which the first signing makes (release.key, beside
// the web trees, so it is never served, readable by its owner alone).
// Returns the key's public half in hexadecimal: the clients' setting.
// Raises std::runtime_error for a name that is not plain, a file that is
// missing or empty, or a key file that cannot be read or written.
std::string signProgramFile(const DataLayout& layout, const std::string& name);

} // namespace vornsrv
