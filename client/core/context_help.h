#pragma once

// The editor's context help: which page the word at the caret opens, and
// its address. Ctrl+Alt with any key asks for it.

#include <optional>
#include <string>
#include <string_view>

// Exactly Ctrl and Alt held together ask for help: not with Shift, nor with
// the system key (Meta), which the desktop may claim for its own shortcuts.
bool asksForContextHelp(bool shift, bool ctrl, bool alt, bool meta);

// The word at the caret of an editor line, the caret being `column` bytes
// into the line as it stands: the line is trimmed, the caret is carried
// into the trimmed text (clamped to its ends) and the word runs from after
// the last blank before it to the next blank. Words are not cut at commas.
std::string wordAtCaret(std::string_view line, int column);

// The help page of the word at the caret; nothing for a blank line.
std::optional<std::string> helpPageAtCaret(std::string_view line, int column);

// base + page + ".htm", the page name percent-encoded: names such as
// "ifreg#" or "tenho?" would otherwise end the path at "#" or "?" and open
// another page.
std::string helpAddress(const std::string& baseUrl, const std::string& page);
