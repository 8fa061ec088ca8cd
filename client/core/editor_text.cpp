#include "client/core/editor_text.h"

#include "client/core/protocol.h"

namespace {

constexpr std::size_t kKeyLineLength = 100;

bool isBlankChar(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

// Blanks and control characters off both ends.
std::string trimmedBlanks(const std::string& s) {
  std::size_t first = 0, last = s.size();
  while (first < last && isBlankChar(s[first]))
    ++first;
  while (last > first && isBlankChar(s[last - 1]))
    --last;
  return s.substr(first, last - first);
}

// The first n characters of a UTF-8 text, never cutting one in two.
std::string firstCharacters(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < s.size() && count < n; ++count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
      ++i;
  }
  return s.substr(0, i);
}

} // namespace

std::vector<std::string> editorLines(const std::string& text) {
  std::vector<std::string> lines;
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
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

// A comment that mentions the key counts as much as the statement itself.
std::string findKeyLine(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.find(key) == std::string::npos)
      continue;
    const std::string trimmed = trimmedBlanks(line);
    const std::size_t blank = trimmed.find(' ');
    const std::string operand = blank == std::string::npos ? trimmed : trimmed.substr(blank + 1);
    return firstCharacters(operand, kKeyLineLength);
  }
  return {};
}

// CR LF is one break; a lone CR or LF is one too.
int caretLineOf(const std::string& textBeforeCaret) {
  int line = 0;
  for (std::size_t i = 0; i < textBeforeCaret.size(); ++i) {
    const char c = textBeforeCaret[i];
    if (c == '\n' ||
        (c == '\r' && (i + 1 == textBeforeCaret.size() || textBeforeCaret[i + 1] != '\n')))
      ++line;
  }
  return line;
}

bool isBlankLine(const std::string& line) {
  for (const char c : line)
    if (!isBlankChar(c))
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
