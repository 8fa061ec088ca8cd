/*
 * Checks the checker's fixed word tables: KeywordTable's size, order and repeated entries,
 * IsKeyword's exact matching, the sizes of the statement groups, and the operand positions
 * reported by labelOperand and destinationOperand. Most groups are cross-checked against
 * KeywordTable through IsKeyword. A word added to a group but not to the table therefore fails
 * here, unless it is one of the two video spellings in AreaKeywords.
 */
#include "script_words/qv_tables.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace checker;

namespace {

TEST(QvTablesTest, KeywordTableHoldsTwoHundredSevenEntriesFiveOfThemTwice) {
  EXPECT_EQ(KeywordTable.size(), 207u);
  // KeywordHigh is the last valid index, one below the size: 207 entries run from 0 to 206.
  EXPECT_EQ(KeywordHigh, 206);
  std::map<std::string_view, std::vector<int>> places;
  for (int i = 0; i <= KeywordHigh; ++i)
    places[KeywordTable[i]].push_back(i);
  // The 207 entries hold 202 distinct words, so exactly five extra places are repeats.
  EXPECT_EQ(places.size(), 202u);
  const std::map<std::string_view, std::vector<int>> twice = {{"mensag=", {74, 122}},
                                                              {"margem=", {125, 131}},
                                                              {"corfnd=", {126, 132}},
                                                              {"corlnk=", {127, 133}},
                                                              {"corvzk=", {128, 134}}};
  std::map<std::string_view, std::vector<int>> repeated;
  // Only words found at more than one index go into repeated. Equality with twice therefore
  // demands exactly these five words, each at exactly its pair of indices.
  for (const auto& [word, at] : places)
    if (at.size() > 1)
      repeated.emplace(word, at);
  EXPECT_EQ(repeated, twice);
}

// Pinning the first and last entry of each block of ten fixes the order without listing all 207
// entries. Index 206 closes the last, short block.
TEST(QvTablesTest, KeywordTableKeepsTheAuthorsOrder) {
  // The first and last entry of every ten, as the reference lists them.
  const std::map<int, std::string_view> at = {
      {0, "if="},       {9, "texto="},       {10, "texto"},      {19, "newpos="},
      {20, "regx>"},    {29, "getobjdsc"},   {30, "putdescr"},   {39, "painel+"},
      {40, "fundo="},   {49, "reg."},        {50, "reg-"},       {59, "ifreg<"},
      {60, "ifreg~"},   {69, "noloctem?"},   {70, "ifobjdnt="},  {79, "coloca"},
      {80, "colocar"},  {89, "pegar"},       {90, "gettime"},    {99, "ifloc="},
      {100, "ifpos="},  {109, "italic="},    {110, "janela="},   {119, "irpara"},
      {120, "mover"},   {129, "fontalign="}, {130, "fontsize="}, {139, "getnt="},
      {140, "objloc="}, {149, "ret"},        {150, "recall"},    {159, "showpag"},
      {160, "showloc"}, {169, "gettab"},     {170, "gettab="},   {179, "modo="},
      {180, "ifmodo="}, {189, "email"},      {190, "email="},    {199, "login"},
      {200, "login="},  {206, "input"}};
  for (const auto& [index, word] : at)
    EXPECT_EQ(KeywordTable[index], word) << index;
}

TEST(QvTablesTest, IsKeywordComparesExactly) {
  for (std::string_view word : KeywordTable)
    EXPECT_TRUE(IsKeyword(word)) << word;
  // Covers a change of case, a leading or trailing space, a longer word that begins with a
  // keyword, and a trailing colon. IsKeyword must match the whole word as given.
  for (std::string_view word : {"", "IF=", "goto ", " goto", "video=", "vídeo=", "gotox", "fim:"})
    EXPECT_FALSE(IsKeyword(word)) << word;
}

TEST(QvTablesTest, StatementGroups) {
  EXPECT_EQ(OneWordStatements.size(), 10u);
  EXPECT_EQ(ElementFunctions.size(), 32u);
  EXPECT_EQ(std::set<std::string_view>(ElementFunctions.begin(), ElementFunctions.end()).size(),
            32u);
  EXPECT_EQ(ElementFunctions.front(), "fig");
  EXPECT_EQ(ElementFunctions.back(), "msg");
  EXPECT_EQ(AreaKeywords.size(), 16u);
  // Every statement of a group but the two video spellings is a keyword.
  for (std::string_view word : AreaKeywords)
    EXPECT_EQ(IsKeyword(word), word != "video=" && word != "vídeo=") << word;
  for (std::string_view word : OneWordStatements)
    EXPECT_TRUE(IsKeyword(word)) << word;
  for (std::string_view word : IfKeywords)
    EXPECT_TRUE(IsKeyword(word)) << word;
  // Counts jump keywords by the operand index that holds their label: 3 at index 0, 18 at index 1
  // and 9 at index 2, 30 in all.
  std::map<int, int> perOperand;
  for (const JumpKeyword& jump : JumpKeywords) {
    EXPECT_TRUE(IsKeyword(jump.keyword)) << jump.keyword;
    EXPECT_EQ(labelOperand(jump.keyword), jump.labelOperand) << jump.keyword;
    ++perOperand[jump.labelOperand];
  }
  EXPECT_EQ(perOperand, (std::map<int, int>{{0, 3}, {1, 18}, {2, 9}}));
  // A keyword that is not in JumpKeywords answers -1.
  EXPECT_EQ(labelOperand("ifreg~"), -1);
}

TEST(QvTablesTest, DestinationOperands) {
  const std::map<std::string_view, int> expected = {{"fig", 6}, {"btn", 6}, {"ico", 6},
                                                    {"tlk", 6}, {"map", 5}, {"lnk", 7}};
  // Every element function is asked. Those missing from expected must answer -1.
  for (std::string_view function : ElementFunctions) {
    const auto found = expected.find(function);
    EXPECT_EQ(destinationOperand(function), found == expected.end() ? -1 : found->second)
        << function;
  }
}

} // namespace
