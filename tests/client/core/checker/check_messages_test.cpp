/*
 * Pins the checker's message texts letter for letter against a copy kept here. It also checks
 * errorLine, which pads each message with "<" and ends it with " erro <<<" to kErrorLineLength
 * characters, eighty-one as the test name puts it. characterCount counts letters, not bytes, so
 * each accented letter counts once.
 */
#include "client/core/checker/check_messages.h"
#include "client/core/checker/qv_text.h"

#include <gtest/gtest.h>

using namespace checker;

namespace {

// Every message the checker writes, spelt out here once more so that a
// changed letter shows.
const std::string kMessages[] = {
    "//!- label com sintaxe incorreta (:fim)",
    "//!- instrução desconhecida",
    "//!- não fechou o boxon com um boxoff",
    "//!- não existe esta função da instrução cmd=",
    "//!- não existe o script destino desta instrução",
    "//!- não encontrei a definição deste label destino",
    "//!- a instrução cmd= está sem delimitador o campo \",\"",
    "//!- parâmetro numérico incorreto (coord X)",
    "//!- parâmetro numérico incorreto (coord Y)",
    "//!- parâmetro numérico incorreto (largura)",
    "//!- parâmetro numérico incorreto (altura)",
    "//!- parâmetro X fora da área do jogo (tem certeza disso?)",
    "//!- parâmetro Y fora da área do jogo (tem certeza disso?)",
    "//!- largura definida é maior que a área do jogo!",
    "//!- altura definida é maior que a área do jogo!",
    "//!- Erro na referência ao registrador (#?\?\?)",
    "//!- referência ao registrador fora da faixa (max: 2)",
};

TEST(CheckMessagesTest, MessagesStandAsTheAuthorsReadThem) {
  const std::string ours[] = {labelSyntaxMessage("fim"),
                              std::string(kUnknownStatement),
                              std::string(kBoxonNotClosed),
                              std::string(kNoElementFunction),
                              std::string(kNoDestinationScript),
                              std::string(kNoLabelDefinition),
                              std::string(kNoDelimiter),
                              std::string(kNumericX),
                              std::string(kNumericY),
                              std::string(kNumericWidth),
                              std::string(kNumericHeight),
                              std::string(kOutsideX),
                              std::string(kOutsideY),
                              std::string(kWidthTooLarge),
                              std::string(kHeightTooLarge),
                              std::string(kBadRegisterReference),
                              registerRangeMessage("2")};
  // Stops before indexing when a message was added to one list and not the other.
  ASSERT_EQ(std::size(ours), std::size(kMessages));
  for (std::size_t i = 0; i < std::size(ours); ++i)
    EXPECT_EQ(ours[i], kMessages[i]);
  EXPECT_EQ(characterCount(kNoDelimiter), 54u);
}

TEST(CheckMessagesTest, EveryErrorLineHasEightyOneCharacters) {
  for (const std::string& message : kMessages) {
    const std::string line = errorLine(message);
    EXPECT_EQ(characterCount(line), kErrorLineLength) << line;
    EXPECT_TRUE(line.starts_with(message + " <<<")) << line;
    EXPECT_TRUE(line.ends_with("< erro <<<")) << line;
  }
  // "//!- instrução desconhecida" is 27 letters; one blank and 44 "<" bring it to 72, and " erro
  // <<<" adds the last 9, 81 in all.
  EXPECT_EQ(errorLine(kUnknownStatement),
            "//!- instrução desconhecida " + std::string(44, '<') + " erro <<<");
}

TEST(CheckMessagesTest, ALongMessageIsCutAtSeventyTwoLettersNotBytes) {
  // 69 letters of two bytes each after "(:": a byte cut at 72 would keep
  // half of them and split one in two.
  std::string label;
  for (int i = 0; i < 69; ++i)
    label += "ç";
  const std::string line = errorLine(labelSyntaxMessage(label));
  // The prefix up to "(:" is 35 letters, so 37 "ç" of two bytes each (74 bytes) reach 72 letters.
  // The rest of the label and its ")" are cut, and " erro <<<" follows with no "<" between.
  const std::string kept = "//!- label com sintaxe incorreta (:" + label.substr(0, 2 * 37);
  EXPECT_EQ(line, kept + " erro <<<");
  EXPECT_EQ(characterCount(line), kErrorLineLength);
}

} // namespace
