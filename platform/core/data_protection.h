#pragma once

#include <optional>
#include <string>

namespace platform {

// Per-user protection of small secrets (the settings file's password). The
// key is made once per user and kept in the user's configuration folder
// ($XDG_CONFIG_HOME or ~/.config, then "VORNscript/datakey", mode 0600).
// Protected data is Base64 text of a nonce and a secret box.
std::string protectData(const std::string& plain);
// Empty optional when the text was not protected with this user's key.
std::optional<std::string> unprotectData(const std::string& protectedText);

// Path of the key file, for tests and tools.
std::string dataKeyPath();

} // namespace platform
