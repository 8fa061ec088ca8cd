/*
 * Checks that a single name cannot name or leave its folder.
 */
#include "client/core/file_names.h"

bool staysInFolder(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}
