#pragma once

#include <string>

namespace vornsrv {

// Names an author types (file, script, login) must be text that shows as
// it is: valid UTF-8, no control characters (C0, DEL or C1) and no
// bidirectional controls, which would show a name other than the one kept.
bool isCleanText(const std::string& text);

// Whether a name would name another place as a file name: ".", ".." or
// one holding "/" or "\". The client keeps local copies named after its
// scripts, so such names are refused for scripts and objects.
bool isPathLike(const std::string& name);

// The longest file name the client may give an upload: the stored name is
// "<PFX>-<name>" and must stay under the file systems' 255 bytes.
inline constexpr size_t kMaxFileName = 200;

// Whether a valid prefix is one of the server's own folder names beside the
// adventures' folders ("pags", letter case ignored).
bool isReservedPrefix(const std::string& pfx);

} // namespace vornsrv
