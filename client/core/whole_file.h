#pragma once

#include <string>

// Replaces a file whole or not at all: the bytes go to a new file beside it,
// which is then renamed over the old one, so a failed write never leaves a
// partial file. Raises std::runtime_error when the file cannot be written;
// the old file is then left as it was.
void replaceFileWhole(const std::string& path, const std::string& bytes);
