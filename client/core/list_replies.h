#pragma once

// Reading the replies of the shared list routines, without any window: which
// lines become list items, how a player line splits into the grid's cells,
// and the six lines of an object's details.

#include "client/core/text_rules.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The data lines of an Ok reply, in order; nothing when the reply is not Ok
// (an empty reply included).
std::optional<std::vector<std::string>> okDataLines(const std::string& reply);

// A server file line is the prefix, "-" and the file name: the text after
// the first "-", or the whole line when it has none.
std::string afterFirstDash(const std::string& line);

// The list items of each list, from a whole reply; empty unless it is Ok.
std::vector<std::string> plainItems(const std::string& reply);
// Object names come with blanks sent as "_".
std::vector<std::string> objectItems(const std::string& reply);
// Pictures: ".png", ".jpg" or ".gif" anywhere in the name, exactly in that
// case; sounds: ".ogg" or ".mp3".
std::vector<std::string> pictureItems(const std::string& reply);
std::vector<std::string> soundItems(const std::string& reply);

// The seven cells of a player line: six taken before each "|" in turn (an
// empty cell when no "|" is left), the rest in the last one.
using PlayerCells = std::array<std::string, 7>;
PlayerCells playerCells(const std::string& line);

// An object's place, picture file and description, at the start of the
// game (index 0) and now (index 1), trimmed.
struct ObjectDetails {
  std::array<std::string, 2> place, picture, description;
};
// Nothing unless the reply is Ok with at least six data lines.
std::optional<ObjectDetails> objectDetails(const std::string& reply);
