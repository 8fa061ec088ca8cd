#include "script_words/help_pages.h"

#include "script_words/qv_tables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace checker;

namespace {

// Aliases come before keywords, keywords before prefixes, and a word that
// is none of them has the page "naoeh".
TEST(HelpPagesTest, APageForEveryKindOfWord) {
  const struct {
    const char* word;
    const char* page;
  } cases[] = {
      // Aliases, several of them keywords themselves.
      {"shape=", "cmd="},
      {"item=", "cmd="},
      {"clkfig=", "clickfig="},
      {"coloca", "poeobj="},
      {"apaga=", "apaga"},
      {"end", "fim"},
      {"return", "ret"},
      {"texto.", "textopt"},
      {"reg.", "regpt"},
      {"reg/", "regdiv"},
      {"reg?", "regint"},
      {"ifreg>", "ifreg+"},
      {"ifreg<", "ifreg-"},
      {"getreg=", "input"},
      {"tenho??", "tenhointint"},
      {"tem??", "tenhointint"},
      {"tenho?", "ifobjjog="},
      {"tem?", "ifobjjog="},
      // Keywords under their own name, "#" and "?" included.
      {"goto", "goto"},
      {"cmd=", "cmd="},
      {"ifreg#", "ifreg#"},
      {"aquitem?", "aquitem?"},
      {"reg=", "reg="},
      {"msg=", "msg="},
      {"regx>", "regx>"},
      // A keyword beginning with a prefix keeps its own page.
      {"reg$", "reg$"},
      {"imagem", "imagem"},
      // Prefixes: the first three characters.
      {"reg7", "0reg"},
      {"fig,10,10,50,50,a.jpg,$b", "0fig"},
      {"lnk", "0lnk"},
      {"snd,0,0,1,1,som", "0snd"},
      // Nothing.
      {"xyz", "naoeh"},
      {"lab1", "naoeh"},
      {"re", "naoeh"},
      {"", "naoeh"},
      {"Goto", "naoeh"},
      {"web,0,0,1,1,x", "naoeh"},
      {"video=", "naoeh"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(helpPageName(c.word), c.page) << c.word;
}

TEST(HelpPagesTest, ThirtyOneAliasesOnTwentyThreePages) {
  std::set<std::string_view> words, pages;
  for (const HelpAlias& alias : HelpAliases) {
    words.insert(alias.word);
    pages.insert(alias.page);
  }
  EXPECT_EQ(words.size(), 31u);
  EXPECT_EQ(pages.size(), 23u);
  EXPECT_EQ(std::set<std::string_view>(HelpPrefixes.begin(), HelpPrefixes.end()).size(), 16u);
}

// The server keeps a file of every name: each keyword not aliased away,
// every alias's page, the prefix pages and "naoeh"; and each is a plain
// file name.
TEST(HelpPagesTest, EveryNameTheHelpCanAskFor) {
  const std::vector<std::string> names = helpPageNames();
  const std::set<std::string> set(names.begin(), names.end());
  EXPECT_EQ(set.size(), names.size());
  for (std::string_view keyword : KeywordTable)
    EXPECT_TRUE(set.count(helpPageName(keyword))) << keyword;
  for (const HelpAlias& alias : HelpAliases)
    EXPECT_TRUE(set.count(std::string(alias.page))) << alias.page;
  for (const char* name : {"0msg", "0snd", "0clk", "naoeh", "regpt", "tenhointint"})
    EXPECT_TRUE(set.count(name)) << name;
  // Aliased keywords are never asked for under their own name.
  for (const char* name : {"reg.", "reg/", "tenho?", "end", "shape="})
    EXPECT_FALSE(set.count(name)) << name;
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), '.') << name;
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name;
  }
}

} // namespace
