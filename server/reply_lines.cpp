/*
 * Shapes reply text and script names: okLines turns line breaks into blanks and pads an empty last
 * line before okReply, two helpers swap blanks and underscores, characterCount counts UTF-8
 * characters, and checkScriptName throws a ReplyError for the first rule a name breaks.
 */
#include "server/reply_lines.h"

#include "server/http_server.h"
#include "server/names.h"

#include <algorithm>

namespace vornsrv {

std::string okLines(std::vector<std::string> lines) {
  for (auto& line : lines)
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (!lines.empty() && lines.back().empty())
    lines.back().push_back(' ');
  return okReply(lines);
}

std::string blanksToUnderscores(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

std::string underscoresToBlanks(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

size_t characterCount(const std::string& text) {
  // "ção" is five bytes, but each of "ç" and "ã" is a lead byte plus one 10xxxxxx byte, so the
  // count is 3.
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

void checkScriptName(const std::string& name) {
  if (name.empty())
    throw ReplyError("Defina um nome para o script!");
  if (name.size() > kMaxScriptName)
    throw ReplyError("Nome de script muito longo!");
  if (!isCleanText(name))
    throw ReplyError("Nome de script inválido!");
  if (isPathLike(name))
    throw ReplyError("Nome de script inválido! Ele não pode ser \".\" nem \"..\" nem conter "
                     "\"/\" ou \"\\\".");
}

} // namespace vornsrv
