#pragma once

#include <string>
#include <string_view>

namespace vornsrv {

// Names an author types (file, script, login) must be text that shows as
// it is: valid UTF-8, no control characters (C0, DEL or C1) and no
// bidirectional controls, which would show a name other than the one kept.
bool isCleanText(const std::string& text);

// The name in Unicode's composed form (NFC), the one names are kept in, so
// "zoé" typed with a combining accent is the "zoé" already there. Text
// that is not valid UTF-8 comes back as it is.
std::string composedForm(const std::string& text);

// What keeps a new name from showing as the name it is. `shownBlanks` are
// the characters that show as a blank (" ", and "_" where the lists show
// it so).
enum class NameFault {
  None,
  Blank,        // empty, or blanks alone
  BlankAtAnEnd, // a blank first or last, which a trim would take away
  Invisible,    // a control, format or separator character, or a space
                // other than the plain blank, which shows as nothing or
                // as a blank that is not one
};
NameFault nameFault(const std::string& name, std::string_view shownBlanks = " ");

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

// Adventures keep their names with "_" for each blank; the client shows
// blanks.
std::string blanksToUnderscores(std::string text);
std::string underscoresToBlanks(std::string text);

} // namespace vornsrv
