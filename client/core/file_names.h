#pragma once

// Names that come from the server or from the author and become files or
// folders beside the program (downloads, an adventure's folder, a new
// script's copy) must stay in the folder meant for them.

#include <string>

// False for a name that is empty, "." or "..", or holds a slash or a
// backslash: each of these would name the folder itself or reach outside
// it. Every other name, dots inside included ("a..b"), stays where it is put.
bool staysInFolder(const std::string& name);
