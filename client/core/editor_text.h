#pragma once

// The editor's text rules that need no window: a script reply's text, the
// key-line search, the registers rows, the trailing blank lines that a save
// drops and the names of the numbered local copies.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The widths of the editor: the work area alone, and with the right panel.
inline constexpr int kEditorWidth = 930;
inline constexpr int kEditorWidthWithPanel = 1185;

// The lines of the editor's own text, split at its line feeds. Every line
// counts, an empty last one too; an empty text has no line at all.
std::vector<std::string> editorLines(const std::string& text);
// The editor's own text from its lines.
std::string joinEditorLines(const std::vector<std::string>& lines);
// The text that a save sends and writes: every line followed by CR LF.
std::string scriptFileText(const std::vector<std::string>& lines);

// The script of a script reply as the editor holds it: the lines after
// the first, joined by line feeds (a break at the very end adds no line).
// Nothing unless the first line is exactly "Ok": an empty reply, the
// offline or failure text and a server's refusal are error replies.
std::optional<std::string> scriptReplyText(std::string_view reply);

// The operand of the first line of the text (lines end at CR, LF or CR LF)
// that contains the key anywhere (case-sensitive): the trimmed line's text
// after its first blank, at most 100 characters; a trimmed line without a
// blank gives its first 100 characters. No such line gives the empty text.
// The text is searched in place, so a long script is not split for it.
std::string findKeyLine(std::string_view text, std::string_view key);

// A line is blank when nothing but blanks and control characters is in it.
bool isBlankLine(const std::string& line);
// Drops blank lines from the end, never the first line, so an editor of
// blank lines keeps its first one.
std::vector<std::string> dropTrailingBlankLines(std::vector<std::string> lines);

// The rows of the registers list from a whole reply: "Reg: " + number +
// " = " + value, line 1 being register 0. Nothing unless the reply is Ok.
std::optional<std::vector<std::string>> registerRows(const std::string& reply);
// The row to select for a remembered index; -1 when it is not a row.
int rowToSelect(int regIndex, int rowCount);

// The right panel's toggle: the bare width opens it, any other closes it.
int toggledEditorWidth(int width);

// The help follower keeps the addresses of the instruction pages.
bool isHelpAddress(const std::string& url);

// A script's name as a local file name: a path separator in it would put
// the copy outside the adventure's folder, so each becomes "_".
std::string localCopyName(const std::string& scriptName);

// The path of the next local copy of a script: dir + name + ".scp" when
// that is free, else the first free dir + name + "(n).scp", n = 1, 2, ...
std::string nextLocalCopyPath(const std::string& dir, const std::string& name,
                              const std::function<bool(const std::string&)>& exists);
