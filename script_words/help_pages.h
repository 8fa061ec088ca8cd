#pragma once

// The help pages of QV script words: the page that the editor's context
// help opens for a word, and every page name it can ask for, which the
// server keeps one file each of.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

// Words whose help page carries another name.
struct HelpAlias {
  std::string_view word;
  std::string_view page;
};
extern const std::array<HelpAlias, 31> HelpAliases;

// The element-function prefixes with a page of their own: "0" + prefix.
extern const std::array<std::string_view, 16> HelpPrefixes;

// The page of a word that has no page of its own.
inline constexpr std::string_view NoHelpPage = "naoeh";

// The page of a word: its alias's page, else the word itself when it is a
// keyword, else "0" + its first three characters when they are an element
// prefix, else NoHelpPage. Exact comparisons, letter case included.
std::string helpPageName(std::string_view word);

// Every name helpPageName can give, each once, sorted.
std::vector<std::string> helpPageNames();

} // namespace checker
