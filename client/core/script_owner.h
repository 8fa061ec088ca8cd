#pragma once

// Which script the editor's text belongs to, and whether "Gravar script"
// may store it under the current script: a text goes back only to the
// script, adventure, account and server it came from.

#include <optional>
#include <string>

// Where a script lives: the scripts' server base, the account, the
// adventure's prefix and the script's name.
struct ScriptPlace {
  std::string server, login, pfx, script;

  bool operator==(const ScriptPlace&) const = default;
};

// What the save says instead of storing a text that belongs to `owner`
// (none: a template the server did not create, an emptied editor, a text
// restored from no copy of the script) under `target`; nothing when the
// text is the target's own.
std::optional<std::string> saveRefusal(const std::optional<ScriptPlace>& owner,
                                       const ScriptPlace& target);

// Whether `fileName` (no folder) is one of the numbered local copies of
// the script `script`: its copy name + ".scp", or + "(n).scp" for n = 1, 2, ...
bool isLocalCopyOf(const std::string& fileName, const std::string& script);
