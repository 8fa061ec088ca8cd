#include "client/core/map/map_file.h"

#include "client/core/whole_file.h"

#include "platform/core/string_list.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mapcore {

MapLines emptyMap() {
  return MapLines(kMapLineCount);
}

MapLines readMapText(const std::string& text) {
  MapLines lines = platform::splitLines(text);
  lines.resize(kMapLineCount);
  return lines;
}

std::string mapFileText(const MapLines& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

static std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof())
    throw std::runtime_error("Cannot read file " + path);
  return bytes.str();
}

MapLines loadOrCreateMapFile(const std::string& path) {
  if (std::filesystem::exists(path)) {
    // A folder of that name opens on some systems and reads as nothing,
    // which would pass for an empty map and be written over.
    if (!std::filesystem::is_regular_file(path) || !std::ifstream(path, std::ios::binary))
      throw std::runtime_error("Cannot open file " + path);
    return readMapText(readWholeFile(path));
  }
  MapLines lines = emptyMap();
  saveMapFile(path, lines);
  return lines;
}

void saveMapFile(const std::string& path, const MapLines& lines) {
  replaceFileWhole(path, mapFileText(lines));
}

// The field that starts at `at`, moving `at` past its comma; empty, with
// `at` left at the end, when no comma follows.
static std::string nextField(const std::string& line, std::size_t& at) {
  const std::size_t comma = at < line.size() ? line.find(',', at) : std::string::npos;
  if (comma == std::string::npos) {
    at = line.size();
    return "";
  }
  std::string field = line.substr(at, comma - at);
  at = comma + 1;
  return field;
}

PositionLine parsePositionLine(const std::string& line) {
  PositionLine position;
  position.code = line.substr(0, 2);
  std::size_t at = 3;
  for (std::string* field :
       {&position.name, &position.north, &position.east, &position.south, &position.west})
    *field = nextField(line, at);
  return position;
}

std::string positionLineText(const PositionLine& position) {
  return position.code + "," + position.name + "," + position.north + "," + position.east + "," +
         position.south + "," + position.west + ",";
}

bool isTileCode(const std::string& code) {
  if (code.size() != 2 || code[0] < '0' || code[0] > '9' || code[1] < '0' || code[1] > '9')
    return false;
  const int value = std::stoi(code);
  return value >= 10 && value <= 33;
}

std::string fieldText(const std::string& typed) {
  std::string field;
  int characters = 0;
  for (char c : typed) {
    if (c == ',' || c == '\r' || c == '\n')
      continue;
    // A UTF-8 continuation byte belongs to the character before it.
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++characters > kFieldLimit)
      break;
    field += c;
  }
  return field;
}

std::string stampedLine(const std::string& old, int code) {
  // A line too short to hold its fields counts as an empty cell.
  if (old.size() < 3)
    return std::to_string(code) + ",,,,,,";
  return std::to_string(code) + old.substr(2);
}

std::optional<std::string> updatedLine(const std::string& old, const PositionLine& edited) {
  if (old.empty())
    return std::nullopt;
  PositionLine position{old.substr(0, 2),       fieldText(edited.name),  fieldText(edited.north),
                        fieldText(edited.east), fieldText(edited.south), fieldText(edited.west)};
  return positionLineText(position);
}

} // namespace mapcore
