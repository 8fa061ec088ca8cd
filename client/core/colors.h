#pragma once

// Colours as the adventures keep them: six hexadecimal digits, red first,
// on the wire; a value with red in the low byte on screen.

#include <cstdint>
#include <string>

// The program's light grey, given for an empty or unreadable colour.
inline constexpr std::uint32_t kDefaultColor = 0x00CECECE;

// "RRGGBB" to 0x00BBGGRR. The pairs are swapped as far as the text reaches
// (characters past the sixth are ignored), and the result is read as
// hexadecimal; any text that is not, a blank included, gives kDefaultColor.
// Never raises.
std::uint32_t htmlColorToColor(const std::string& s);
