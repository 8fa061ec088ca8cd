/*
 * Builds data-line replies and checks new names for the script endpoints: okLines cleans the lines
 * before okReply joins them, characterCount counts UTF-8 characters, and each name check throws
 * ReplyError with a text that fits the fault, with newScriptName running checkScriptName before
 * nameFault.
 */
#include "server/endpoints/reply_lines.h"

#include "server/accounts/names.h"
#include "server/endpoints/http_server.h"

#include <algorithm>

namespace vornsrv {

std::string okLines(std::vector<std::string> lines) {
  // Each CR or LF becomes a blank, so one value never splits into two items at the reader.
  for (auto& line : lines)
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  // An empty last line would vanish after the final break, so one blank keeps the count: {"a", ""}
  // is sent as "Ok\r\na\r\n ".
  if (!lines.empty() && lines.back().empty())
    lines.back().push_back(' ');
  return okReply(lines);
}

size_t characterCount(const std::string& text) {
  // Counts the bytes whose top two bits are not 10, so each byte that starts a sequence counts
  // once: "é", two bytes, counts as one.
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

std::string nameFaultText(const std::string& invalid, const std::string& define, NameFault fault) {
  switch (fault) {
  // None has no fault text of its own and falls through to the bare invalid text.
  case NameFault::None:
    break;
  case NameFault::Blank:
    return define;
  case NameFault::BlankAtAnEnd:
    return invalid + " Ele não pode começar nem terminar com espaço.";
  case NameFault::Invisible:
    return invalid + " Ele não pode ter caracteres invisíveis, de formatação nem espaços "
                     "especiais.";
  }
  return invalid;
}

std::string newScriptName(const std::string& name) {
  checkScriptName(name);
  const NameFault fault = nameFault(name);
  if (fault != NameFault::None)
    throw ReplyError(
        nameFaultText("Nome de script inválido!", "Defina um nome para o script!", fault));
  return composedForm(name);
}

// "_" shows as a blank in the lists and the title.
std::string newAdventureName(const std::string& name) {
  const NameFault fault = nameFault(name, " _");
  if (fault != NameFault::None)
    throw ReplyError(
        nameFaultText("Nome de aventura inválido!", "Defina um nome para a aventura!", fault));
  return composedForm(name);
}

} // namespace vornsrv
