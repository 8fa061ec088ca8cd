/*
 * Converts between the editor's line-feed text, its lines and CR LF file text, takes a script out
 * of an "Ok" reply and finds the operand of a key's line. It also shapes the register rows, the
 * panel width and the names of local copies. scriptReplyText and findKeyLine work on views, so a
 * long reply or script is scanned once without being split into lines.
 */
#include "client/core/editor_text.h"

#include "client/core/protocol.h"
#include "client/core/text_rules.h"

namespace {

constexpr std::size_t kKeyLineLength = 100;

// The first n characters of a UTF-8 text, never cutting one in two.
std::string firstCharacters(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  // Each step counts one character: it passes the lead byte, then any continuation bytes
  // (10xxxxxx), so a two-byte "é" counts once.
  for (std::size_t count = 0; i < s.size() && count < n; ++count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
      ++i;
  }
  return std::string(s.substr(0, i));
}

bool isBreak(char c) {
  return c == '\n' || c == '\r';
}

} // namespace

std::vector<std::string> editorLines(const std::string& text) {
  std::vector<std::string> lines;
  // Without this check an empty text would still give one empty line.
  if (text.empty())
    return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    // A trailing line feed leaves start at the text's end, so "a\n" gives "a" and then an empty
    // last line.
    start = end + 1;
  }
}

std::string joinEditorLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      text += '\n';
    text += lines[i];
  }
  return text;
}

std::string scriptFileText(const std::vector<std::string>& lines) {
  return crLfText(lines);
}

// One pass over the reply, one copy of its script: CR LF and a lone CR
// become the editor's line feed.
std::optional<std::string> scriptReplyText(std::string_view reply) {
  const std::size_t end = reply.find_first_of("\r\n");
  if (reply.substr(0, end) != "Ok")
    return std::nullopt;
  std::string text;
  if (end == std::string_view::npos)
    return text;
  // Skips the break after "Ok": two bytes for CR LF, one for a lone CR or LF.
  const std::size_t start = end + (reply.substr(end, 2) == "\r\n" ? 2 : 1);
  text.reserve(reply.size() - start);
  for (std::size_t i = start; i < reply.size(); ++i) {
    // The CR of a CR LF is dropped so that the LF alone becomes the break; "Ok\r\nx\r\ny\r\n"
    // gives "x\ny" once the last break is popped.
    if (reply[i] == '\r' && i + 1 < reply.size() && reply[i + 1] == '\n')
      continue;
    text += reply[i] == '\r' ? '\n' : reply[i];
  }
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// A comment that mentions the key counts as much as the statement itself.
// The first line holding the key is the line of its first occurrence.
std::string findKeyLine(std::string_view text, std::string_view key) {
  const std::size_t at = text.find(key);
  if (at == std::string_view::npos || text.empty())
    return {};
  // Walks back and forward from the match to the nearest breaks, so only the line holding the key
  // is trimmed and split.
  std::size_t start = at;
  while (start > 0 && !isBreak(text[start - 1]))
    --start;
  std::size_t end = at + key.size();
  while (end < text.size() && !isBreak(text[end]))
    ++end;
  const std::string_view trimmed = trimmedView(text.substr(start, end - start));
  const std::size_t blank = trimmed.find(' ');
  const std::string_view operand =
      blank == std::string_view::npos ? trimmed : trimmed.substr(blank + 1);
  return firstCharacters(operand, kKeyLineLength);
}

bool isBlankLine(const std::string& line) {
  for (const char c : line)
    if (!isBlankByte(c))
      return false;
  return true;
}

std::vector<std::string> dropTrailingBlankLines(std::vector<std::string> lines) {
  while (lines.size() > 1 && isBlankLine(lines.back()))
    lines.pop_back();
  return lines;
}

std::optional<std::vector<std::string>> registerRows(const std::string& reply) {
  const platform::StringList lines(reply);
  if (!isOkReply(lines))
    return std::nullopt;
  std::vector<std::string> rows;
  for (std::size_t i = 1; i < lines.count(); ++i)
    rows.push_back("Reg: " + std::to_string(i - 1) + " = " + lines[i]);
  return rows;
}

int rowToSelect(int regIndex, int rowCount) {
  // A negative index, or one past the end of a refreshed, shorter list, selects nothing.
  return regIndex >= 0 && regIndex < rowCount ? regIndex : -1;
}

int toggledEditorWidth(int width) {
  return width == kEditorWidth ? kEditorWidthWithPanel : kEditorWidth;
}

bool isHelpAddress(const std::string& url) {
  return url.find("instrucs") != std::string::npos;
}

std::string nextLocalCopyPath(const std::string& dir, const std::string& name,
                              const std::function<bool(const std::string&)>& exists) {
  const std::string first = dir + name + ".scp";
  if (!exists(first))
    return first;
  // Counts up without bound until exists reports a free path, so the first gap is reused: with
  // "a.scp" and "a(2).scp" taken, "a(1).scp" is returned.
  for (int n = 1;; ++n) {
    const std::string path = dir + name + "(" + std::to_string(n) + ").scp";
    if (!exists(path))
      return path;
  }
}

std::string localCopyName(const std::string& scriptName) {
  std::string name = scriptName;
  for (char& c : name)
    if (c == '/' || c == '\\')
      c = '_';
  return name;
}
