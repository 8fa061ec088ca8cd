/*
 * Maps a typed script word to the help page the editor opens for it, and lists every page that
 * mapping can produce. helpPageName tries three steps in a fixed order: the alias table, then the
 * keyword table from qv_tables, then the three-letter element prefix. helpPageNames runs the same
 * lookup over every table, so both functions always agree.
 */
#include "script_words/help_pages.h"

#include "script_words/qv_tables.h"

#include <algorithm>
#include <set>

namespace checker {

// Aliases are checked before keywords, so a word that is itself a keyword can still open another
// page: "end" opens "fim" and "ifreg>" opens "ifreg+".
const std::array<HelpAlias, 31> HelpAliases = {{
    {"shape=", "cmd="},         {"item=", "cmd="},        {"figura=", "clickfig="},
    {"clkfig=", "clickfig="},   {"criar", "poeobj="},     {"cria", "poeobj="},
    {"colocar", "poeobj="},     {"coloca", "poeobj="},    {"apagar", "apaga"},
    {"apaga=", "apaga"},        {"soltar", "solta"},      {"contar", "conta"},
    {"script", "script="},      {"call", "gosub"},        {"end", "fim"},
    {"return", "ret"},          {"frase", "frase="},      {"texto.", "textopt"},
    {"reg.", "regpt"},          {"reg*", "regmul"},       {"reg/", "regdiv"},
    {"reg?", "regint"},         {"ifreg>", "ifreg+"},     {"ifreg<", "ifreg-"},
    {"getshape", "getobjshp"},  {"getreg=", "input"},     {"putshape", "putobjshp"},
    {"tenho??", "tenhointint"}, {"tem??", "tenhointint"}, {"tenho?", "ifobjjog="},
    {"tem?", "ifobjjog="},
}};

const std::array<std::string_view, 16> HelpPrefixes = {
    "msg", "img", "reg", "btn", "ico", "lnk", "tlk", "map",
    "url", "shp", "fig", "txt", "pst", "psx", "clk", "snd",
};

namespace {

// Linear scan; each alias word appears once, so the first match is the only one.
const HelpAlias* aliasOf(std::string_view word) {
  for (const HelpAlias& alias : HelpAliases)
    if (alias.word == word)
      return &alias;
  return nullptr;
}

bool isHelpPrefix(std::string_view prefix) {
  return std::find(HelpPrefixes.begin(), HelpPrefixes.end(), prefix) != HelpPrefixes.end();
}

} // namespace

std::string helpPageName(std::string_view word) {
  if (const HelpAlias* alias = aliasOf(word))
    return std::string(alias->page);
  if (IsKeyword(word))
    return std::string(word);
  // A word shorter than three characters keeps its full length here and can never equal a
  // three-letter prefix, so "ms" falls through to NoHelpPage.
  const std::string_view prefix = word.substr(0, 3);
  if (isHelpPrefix(prefix))
    return "0" + std::string(prefix);
  return std::string(NoHelpPage);
}

// Any word may be typed, so every alias's page is reachable; a keyword is
// reached under its own name unless an alias takes it elsewhere.
std::vector<std::string> helpPageNames() {
  // Seeded with NoHelpPage because any unmatched word leads there; std::set drops repeats and
  // keeps the names sorted.
  std::set<std::string> names{std::string(NoHelpPage)};
  for (const HelpAlias& alias : HelpAliases)
    names.emplace(alias.page);
  // Going through helpPageName means an aliased keyword adds its alias page, not its own name:
  // "end" adds "fim".
  for (std::string_view keyword : KeywordTable)
    names.insert(helpPageName(keyword));
  for (std::string_view prefix : HelpPrefixes)
    names.insert("0" + std::string(prefix));
  return {names.begin(), names.end()};
}

} // namespace checker
