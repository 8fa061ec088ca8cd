#pragma once

// The checker's messages, exactly as authors read them above a faulty
// line, and the error line that carries one. Every message begins with
// "//!-", so an error line is a comment that the next check removes.

#include <string>
#include <string_view>

namespace checker {

inline constexpr std::string_view kErrorMark = "//!-";

inline constexpr std::string_view kLabelSyntax = "//!- label com sintaxe incorreta (:";
inline constexpr std::string_view kUnknownStatement = "//!- instrução desconhecida";
inline constexpr std::string_view kBoxonNotClosed = "//!- não fechou o boxon com um boxoff";
inline constexpr std::string_view kNoElementFunction =
    "//!- não existe esta função da instrução cmd=";
inline constexpr std::string_view kNoDestinationScript =
    "//!- não existe o script destino desta instrução";
inline constexpr std::string_view kNoLabelDefinition =
    "//!- não encontrei a definição deste label destino";
inline constexpr std::string_view kNoDelimiter =
    "//!- a instrução cmd= está sem delimitador o campo \",\"";
inline constexpr std::string_view kNumericX = "//!- parâmetro numérico incorreto (coord X)";
inline constexpr std::string_view kNumericY = "//!- parâmetro numérico incorreto (coord Y)";
inline constexpr std::string_view kNumericWidth = "//!- parâmetro numérico incorreto (largura)";
inline constexpr std::string_view kNumericHeight = "//!- parâmetro numérico incorreto (altura)";
inline constexpr std::string_view kOutsideX =
    "//!- parâmetro X fora da área do jogo (tem certeza disso?)";
inline constexpr std::string_view kOutsideY =
    "//!- parâmetro Y fora da área do jogo (tem certeza disso?)";
inline constexpr std::string_view kWidthTooLarge =
    "//!- largura definida é maior que a área do jogo!";
inline constexpr std::string_view kHeightTooLarge =
    "//!- altura definida é maior que a área do jogo!";
inline constexpr std::string_view kBadRegisterReference =
    "//!- Erro na referência ao registrador (#?\?\?)"; // "\?": no trigraph warning
inline constexpr std::string_view kRegisterOutOfRange =
    "//!- referência ao registrador fora da faixa (max: ";

// A trimmed line that ends with ":" is a malformed label; `label` is the
// line without that colon.
std::string labelSyntaxMessage(std::string_view label);

// A register number above the count, which is shown as its field holds it.
std::string registerRangeMessage(std::string_view registerCount);

// The characters of an error line, and how many of them the message fills.
inline constexpr std::size_t kErrorLineLength = 81;
inline constexpr std::size_t kErrorMessageLength = 72;

// The message, a blank and a row of "<", cut at 72 characters (letters,
// never bytes, so an accented letter is never split), then " erro <<<".
std::string errorLine(std::string_view message);

} // namespace checker
