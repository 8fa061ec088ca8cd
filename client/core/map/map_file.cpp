#include "client/core/map/map_file.h"
#include "client/core/text_rules.h"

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
  return crLfText(lines);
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
  return keptLine(old, positionLineText(position));
}

// The length of the UTF-8 sequence at `at`, or 0 when none starts there:
// no overlong form, no surrogate, nothing past U+10FFFF.
static std::size_t utf8Sequence(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80)
    return 1;
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size())
    return 0;
  for (std::size_t i = at + 1; i < at + length; ++i)
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
  const unsigned char second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

static bool isUtf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8Sequence(text, at);
    if (length == 0)
      return false;
    at += length;
  }
  return true;
}

static void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Windows-1252 is Latin-1 but for 0x80 to 0x9F; the five bytes it leaves
// unassigned stand for the control characters of the same value.
static char32_t windows1252(unsigned char byte) {
  static constexpr char32_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char32_t{byte};
}

std::string shownText(const std::string& line) {
  if (isUtf8(line))
    return line;
  std::string shown;
  for (char c : line)
    appendUtf8(shown, windows1252(static_cast<unsigned char>(c)));
  return shown;
}

std::string keptLine(const std::string& old, const std::string& edited) {
  return edited == old || edited == shownText(old) ? old : edited;
}

} // namespace mapcore
