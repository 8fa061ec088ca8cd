#pragma once

// The tables of QV script: the known keywords, the statements that stand
// alone, the screen elements and where their destination stands, and the
// statements whose operands name a label or an area. The checker, the
// palette and the context help read them from here only.

#include <array>
#include <cstddef>
#include <string_view>

namespace checker {

// Every keyword, in the order the authors' reference lists them. Five
// keywords stand twice, so 202 of the 207 entries are distinct.
inline constexpr int KeywordHigh = 206;
extern const std::array<std::string_view, KeywordHigh + 1> KeywordTable;

// Statements written without operands.
extern const std::array<std::string_view, 10> OneWordStatements;

// The functions of a screen element ("cmd= fig,x,y,l,a,..."), in the
// authors' order.
extern const std::array<std::string_view, 32> ElementFunctions;

// Where an element that leads to another script holds its destination:
// the operand index counted from the element function (operand 0).
struct ElementDestination {
  std::string_view function;
  int operand;
};
extern const std::array<ElementDestination, 6> ElementDestinations;

// Conditionals that carry an element statement behind operands 0 and 1.
extern const std::array<std::string_view, 4> IfKeywords;

// Statements that jump to a label named in a fixed operand.
struct JumpKeyword {
  std::string_view keyword;
  int labelOperand;
};
extern const std::array<JumpKeyword, 30> JumpKeywords;

// Statements whose operands 0 to 3 are an area of the game window. Two of
// them ("video=", "vídeo=") are no entries of KeywordTable.
extern const std::array<std::string_view, 16> AreaKeywords;

// True when the word is an entry of KeywordTable, letter case included.
bool IsKeyword(std::string_view word);

// The destination operand of an element function counted from operand 0,
// or -1 for a function that leads nowhere.
int destinationOperand(std::string_view function);

// The label operand of a jump statement, or -1 for any other keyword.
int labelOperand(std::string_view keyword);

bool isOneWordStatement(std::string_view line);
bool isElementFunction(std::string_view word);
bool isIfKeyword(std::string_view keyword);
bool isAreaKeyword(std::string_view keyword);
// The keywords whose operand 0 is an element function.
bool isElementKeyword(std::string_view keyword);

} // namespace checker
