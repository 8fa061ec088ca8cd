#pragma once

#include <string>

// Replaces a program file so that the folder holds either the old program
// or the whole new one, never a part: the bytes go to a new file beside it
// with the old file's mode bits (0755 when there was none, so it can be
// started), are flushed to the disk, and the new file is renamed over the
// old one. Raises std::runtime_error when anything fails; the old file is
// then left byte for byte as it was and nothing stays beside it.
void replaceProgramFile(const std::string& path, const std::string& bytes);
