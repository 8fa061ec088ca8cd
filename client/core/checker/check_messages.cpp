#include "client/core/checker/check_messages.h"

#include "client/core/checker/qv_text.h"

namespace checker {

std::string labelSyntaxMessage(std::string_view label) {
  return std::string(kLabelSyntax) + std::string(label) + ")";
}

std::string registerRangeMessage(std::string_view registerCount) {
  return std::string(kRegisterOutOfRange) + std::string(registerCount) + ")";
}

std::string errorLine(std::string_view message) {
  // Every message is longer than 15 characters, so the row of 56 "<"
  // always reaches past the cut.
  const std::string padded = std::string(message) + " " + std::string(56, '<');
  return firstCharacters(padded, kErrorMessageLength) + " erro <<<";
}

} // namespace checker
