#pragma once

// The map's text file `mapa.txt`: 401 lines, lines 0 to 399 the positions,
// line 400 the background picture's file name. A position line is the tile
// code, a comma, then five fields each followed by a comma: the script name
// and the exits north, east, south and west, e.g. "17,hall,cave,,garden,,".

#include <optional>
#include <string>
#include <vector>

namespace mapcore {

constexpr int kMapLineCount = 401;
constexpr int kBackgroundLine = 400;
// The editing fields' limit, in characters.
constexpr int kFieldLimit = 16;

using MapLines = std::vector<std::string>;

struct PositionLine {
  std::string code;
  std::string name;
  std::string north;
  std::string east;
  std::string south;
  std::string west;
  bool operator==(const PositionLine&) const = default;
};

// 401 empty lines: a new map.
MapLines emptyMap();

// The lines of a map file's text. A file of fewer lines reads as padded with
// empty lines and lines after line 400 are dropped, so every index from 0 to
// 400 can be read.
MapLines readMapText(const std::string& text);
// The file's text: each line followed by CR LF.
std::string mapFileText(const MapLines& lines);

// Reads `path`, or when it does not exist writes a new empty map there and
// returns it. Raises std::runtime_error when the file cannot be read or made.
MapLines loadOrCreateMapFile(const std::string& path);
// Writes the map whole or not at all (beside it, then renamed over it).
void saveMapFile(const std::string& path, const MapLines& lines);

// The fields of a position line: the code is its first two characters, the
// fields are read from the fourth character on, each up to the next comma;
// a field with no comma after it reads as empty.
PositionLine parsePositionLine(const std::string& line);
// The line of a position: code, comma, then each field followed by a comma.
std::string positionLineText(const PositionLine& position);

// True for the codes of the 24 tiles, "10" to "33".
bool isTileCode(const std::string& code);

// What a typed script name or exit becomes in the map: commas and line
// breaks dropped (they would split the field or the line and move the
// following fields on) and cut to 16 characters.
std::string fieldText(const std::string& typed);

// The line after stamping tile `code` on a cell holding `old`: a fresh
// position on an empty cell, else the new code with the old fields kept.
std::string stampedLine(const std::string& old, int code);

// The line after the position editor's update with the fields of `edited`
// (its code is not used), or nothing for an empty cell: only stamping gives
// a cell a position. The fields pass through fieldText; a line that reads
// as it did keeps its bytes (see keptLine).
std::optional<std::string> updatedLine(const std::string& old, const PositionLine& edited);

// A map line as the map maker shows it, in UTF-8: the line itself when it
// is UTF-8, else its bytes read as Windows-1252, the code page in which the
// system's own programs write the map.
std::string shownText(const std::string& line);
// The line to write after the author edited the shown text of `old`: `old`
// itself, byte for byte, while the edit still reads as it, else the edit.
std::string keptLine(const std::string& old, const std::string& edited);

} // namespace mapcore
