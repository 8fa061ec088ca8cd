/*
 * Decides whether the editor's text may be saved to a script, and recognises the numbered local
 * copy files of a script. saveRefusal compares the whole places first, then server, login and
 * prefix alone, to pick one of three messages. isLocalCopyOf checks for the localCopyName prefix
 * and the ".scp" suffix, then tests what lies between them.
 */
#include "client/core/script_owner.h"

#include "client/core/editor_text.h"

#include <algorithm>
#include <cctype>

namespace {

const std::string kCopyExtension = ".scp";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "(n)" with n a decimal number from 1 on, without leading zeros.
bool isCopyNumber(const std::string& text) {
  // Size 3 is the shortest form, "(1)". A leading "0" is refused, so "(0)" and "(07)" are not copy
  // numbers.
  if (text.size() < 3 || text.front() != '(' || text.back() != ')' || text[1] == '0')
    return false;
  return std::all_of(text.begin() + 1, text.end() - 1,
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

std::optional<std::string> saveRefusal(const std::optional<ScriptPlace>& owner,
                                       const ScriptPlace& target) {
  if (!owner)
    return "Este texto não pertence a nenhum script: crie ou abra um script antes de gravar!";
  if (*owner == target)
    return std::nullopt;
  // When the adventure is the same but the script differs, the message names both scripts.
  if (owner->server == target.server && owner->login == target.login && owner->pfx == target.pfx)
    return "Este texto pertence ao script " + owner->script + ", não ao script " + target.script +
           ": abra o script antes de gravar!";
  return "Este texto veio de outra aventura, conta ou servidor: abra o script antes de gravar!";
}

bool isLocalCopyOf(const std::string& fileName, const std::string& script) {
  const std::string copy = localCopyName(script);
  // The size check ensures that the prefix and the suffix cannot overlap before the middle is cut
  // out.
  if (script.empty() || fileName.size() < copy.size() + kCopyExtension.size() ||
      !endsWith(fileName, kCopyExtension) || fileName.compare(0, copy.size(), copy) != 0)
    return false;
  const std::string number =
      fileName.substr(copy.size(), fileName.size() - copy.size() - kCopyExtension.size());
  return number.empty() || isCopyNumber(number);
}
