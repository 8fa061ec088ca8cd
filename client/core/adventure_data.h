#pragma once

// Reading the reply that opens an adventure: twenty data lines after "Ok".

#include <array>
#include <optional>
#include <string>

inline constexpr std::size_t kAdventureDataLines = 20;
// Data line 1 first: the prefix, the game window and screen areas (2 to
// 11), the colours, the panel, the start script, the font, the register
// count, the screen mode and the kind letter.
using AdventureData = std::array<std::string, kAdventureDataLines>;

// The data of an Ok reply, or nothing for a refused reply, one too short
// to hold all twenty lines, or one whose prefix (line 1) would not name a
// folder beside the program.
std::optional<AdventureData> readAdventureData(const std::string& reply);
