/*
 * Checks the names typed on the scripts and adventures pages and builds a new script's first
 * lines. It also builds the addresses that open a script: the hex-coded run page, the start page,
 * the percent-encoded preview and external run pages, and the QR picture of a target. Each
 * complaint function tests its conditions in a fixed order and returns only the first one that
 * fails.
 */
#include "client/core/script_names.h"

#include "client/core/file_names.h"
#include "client/core/percent_encoding.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// UTF-8 continuation bytes do not start a character.
std::size_t characterCount(const std::string& text) {
  // Counts every byte except those of the form 10xxxxxx, so "ção" (5 bytes) counts 3.
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

} // namespace

std::vector<std::string> newScriptTemplate(const std::string& name) {
  return {"//=== Script: " + name + " " + std::string(30, '='), "  retscp= " + name, "  fim"};
}

std::optional<std::string> newScriptComplaint(const std::string& name,
                                              const std::vector<std::string>& existing) {
  // An empty name gets its own message before the duplicate and folder checks run.
  if (name.empty())
    return "Defina um nome!!!";
  if (contains(existing, name))
    return "Já existe este script!!!";
  if (!staysInFolder(name))
    return "Nome de script inválido!!!";
  return std::nullopt;
}

std::optional<std::string> renameComplaint(bool selected, const std::string& newName,
                                           const std::vector<std::string>& existing) {
  if (!selected)
    return "Selecione um script!!!";
  if (newName.empty())
    return "Defina um novo nome!!!";
  if (contains(existing, newName))
    return "Já existe este script!!!";
  return std::nullopt;
}

std::string runPageCode(const std::string& pfx, const std::string& idx, const std::string& scp) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Every field is followed by "|": "ab", "1" and "x" become "ab|1|x|" and then "61627C317C787C".
  const std::string plain = pfx + "|" + idx + "|" + scp + "|";
  std::string code;
  code.reserve(plain.size() * 2);
  for (const char c : plain) {
    const auto byte = static_cast<unsigned char>(c);
    code += kDigits[byte >> 4];
    code += kDigits[byte & 0x0F];
  }
  return code;
}

std::string qrAddress(const std::string& qrRoot, const std::string& target) {
  // The whole target, including its own "?" and "&", is encoded so that it stays a single chl
  // value.
  return qrRoot + "chart?cht=qr&chs=160x160&chl=" + percentEncode(target);
}

std::string startPageTarget(const std::string& siteUrl, const std::string& pfx) {
  return siteUrl + "html/brenvo/inicio.php?Pfx=" + percentEncode(pfx);
}

std::string runPageTarget(const std::string& siteUrl, const std::string& pfx,
                          const std::string& idx, const std::string& scp) {
  return siteUrl + "html/brenvo/exescp.php?Chx=" + runPageCode(pfx, idx, scp);
}

std::string externalRunPage(const std::string& siteUrl, const std::string& idx,
                            const std::string& pfx, const std::string& scp) {
  // Reuses previewRunPage with an empty web base, so the result is siteUrl +
  // "html/brenvo/exescp.php?Idx=…&Pfx=…&Scp=…", with the values percent-encoded rather than
  // hex-coded.
  return siteUrl + "html/brenvo/" + previewRunPage("", idx, pfx, scp);
}

std::string previewRunPage(const std::string& webUrl, const std::string& idx,
                           const std::string& pfx, const std::string& scp) {
  return webUrl + "exescp.php?Idx=" + percentEncode(idx) + "&Pfx=" + percentEncode(pfx) +
         "&Scp=" + percentEncode(scp);
}

std::optional<std::string> newAdventureComplaint(const std::string& name,
                                                 const std::string& prefix) {
  if (name.empty())
    return "Defina uma nome para a aventura!!!";
  if (prefix.empty())
    return "Defina uma prefixo para a aventura!!!";
  const std::size_t length = characterCount(prefix);
  // Both bounds are inclusive, so a prefix "ação" (4 characters, 6 bytes) is accepted.
  if (length < 3 || length > 6)
    return "Entre 3 e 6 caracteres para o prefixo!!!";
  return std::nullopt;
}
