/*
 * Checks the map file, a text of 401 lines in which each line is a position's code and five
 * comma-ended fields and line kBackgroundLine names a background picture. readMapText always
 * yields 401 lines, padding a short file with empty lines and dropping lines past the background,
 * and mapFileText writes them back with CR LF. The other helpers check tile codes, stamp a code on
 * a line, rebuild a line from edited fields, save through a file beside the map, and keep the old
 * bytes of a line whose shown text is unchanged.
 */
#include "client/core/map/map_file.h"
#include "client/core/whole_file.h"

#include "platform/core/string_list.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace mapcore;
using test_support::readFile;
using test_support::TempDir;
using test_support::writeFile;

namespace {

// Every line, the last one included, ends with CR LF, as a saved map has them.
std::string crlfLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

// A file as written, then the position read from its line `index`.
struct ReadCase {
  const char* name;
  std::string fileText;
  int index;
  std::string line;
  // The expected parse of line, checked only when line is not empty.
  PositionLine position;
  std::string background;
};

// Sixteen characters, the longest a field keeps.
const std::string k16 = "abcdefghijklmnop";

// Both the read test and the round-trip test use these cases; the ones built from emptyMap start
// from 401 empty lines, while the crlfLines ones are shorter than a full map and have to be
// padded.
const ReadCase kReadCases[] = {
    {"empty file", "", 43, "", {}, ""},
    {"new map", mapFileText(emptyMap()), 399, "", {}, ""},
    {"stamped",
     mapFileText([] {
       MapLines l = emptyMap();
       l[43] = "17,,,,,,";
       return l;
     }()),
     43,
     "17,,,,,,",
     {"17", "", "", "", "", ""},
     ""},
    {"named with exits",
     mapFileText([] {
       MapLines l = emptyMap();
       l[43] = "17,hall,cave,,garden,,";
       l[400] = "fundo.png";
       return l;
     }()),
     43,
     "17,hall,cave,,garden,,",
     {"17", "hall", "cave", "", "garden", ""},
     "fundo.png"},
    {"four exits",
     crlfLines({"17,cross,n,e,s,w,"}),
     0,
     "17,cross,n,e,s,w,",
     {"17", "cross", "n", "e", "s", "w"},
     ""},
    {"short file",
     crlfLines({"17,hall,,,,,", "21,yard,,,,hall,"}),
     1,
     "21,yard,,,,hall,",
     {"21", "yard", "", "", "", "hall"},
     ""},
    {"short file, past its end", crlfLines({"17,hall,,,,,"}), 399, "", {}, ""},
    {"no break after the last line",
     "17,hall,,,,,\r\n21,yard,,,,,",
     1,
     "21,yard,,,,,",
     {"21", "yard", "", "", "", ""},
     ""},
    {"missing fields",
     crlfLines({"17,hall,cave,"}),
     0,
     "17,hall,cave,",
     {"17", "hall", "cave", "", "", ""},
     ""},
    {"field without its comma",
     crlfLines({"17,hall,cave"}),
     0,
     "17,hall,cave",
     {"17", "hall", "", "", "", ""},
     ""},
    {"code alone", crlfLines({"17"}), 0, "17", {"17", "", "", "", "", ""}, ""},
    {"16-character field",
     crlfLines({"17," + k16 + "," + k16 + ",,,,"}),
     0,
     "17," + k16 + "," + k16 + ",,,,",
     {"17", k16, k16, "", "", ""},
     ""},
};

TEST(MapFile, ReadsEveryLineOfTheMap) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const MapLines lines = readMapText(c.fileText);
    // The size is 401 for every input, the empty file included.
    ASSERT_EQ(lines.size(), 401u);
    EXPECT_EQ(lines[c.index], c.line);
    EXPECT_EQ(lines[kBackgroundLine], c.background);
    if (!c.line.empty()) {
      // The code runs up to the first comma, and each later field is taken only when a comma
      // closes it, so "17,hall,cave" gives an empty third field and any absent field reads as
      // empty.
      EXPECT_EQ(parsePositionLine(lines[c.index]), c.position);
    }
  }
}

TEST(MapFile, WritesWhatItReadsAsExactly401Lines) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const MapLines lines = readMapText(c.fileText);
    // Reading what was written gives the same lines back, and the written text always splits into
    // 401 lines.
    EXPECT_EQ(readMapText(mapFileText(lines)), lines);
    EXPECT_EQ(platform::splitLines(mapFileText(lines)).size(), 401u);
  }
  // An empty map is 401 bare CR LF pairs of two bytes each, 802 bytes in all.
  EXPECT_EQ(mapFileText(emptyMap()).size(), 802u);
}

TEST(MapFile, LinesAfterTheBackgroundAreDropped) {
  MapLines longer = emptyMap();
  longer[400] = "fundo.png";
  longer.push_back("extra");
  // The line added after index 400 is not kept: reading stops at 401 lines, and the background
  // stays at 400.
  const MapLines lines = readMapText(mapFileText(longer));
  ASSERT_EQ(lines.size(), 401u);
  EXPECT_EQ(lines[400], "fundo.png");
}

TEST(MapFile, PositionLineTextIsCodeThenFiveFieldsEachWithItsComma) {
  // The code and each of the five fields are each followed by a comma, so a position with no
  // fields is "17,,,,,,".
  EXPECT_EQ(positionLineText({"17", "hall", "cave", "", "garden", ""}), "17,hall,cave,,garden,,");
  EXPECT_EQ(positionLineText({"17", "", "", "", "", ""}), "17,,,,,,");
}

TEST(MapFile, NewMapIsCreatedWhenMissingAndReadWhenPresent) {
  TempDir dir;
  const std::string path = dir.file("mapa.txt");
  // An absent file is created holding an empty map's text, and that empty map is returned; a
  // present file is read, not overwritten.
  EXPECT_EQ(loadOrCreateMapFile(path), emptyMap());
  std::string crlf401;
  for (int i = 0; i < 401; ++i)
    crlf401 += "\r\n";
  EXPECT_EQ(readFile(path), crlf401);

  writeFile(path, crlfLines({"17,hall,cave,,garden,,"}));
  EXPECT_EQ(loadOrCreateMapFile(path)[0], "17,hall,cave,,garden,,");
}

TEST(MapFile, AMapFileThatCannotBeReadIsAnError) {
  TempDir dir;
  const std::string path = dir.file("mapa.txt");
  // A directory in the file's place makes reading fail with runtime_error, and the directory is
  // left as it was rather than replaced by a new map.
  std::filesystem::create_directory(path);
  EXPECT_THROW(loadOrCreateMapFile(path), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(MapFile, SaveWritesTheWholeFile) {
  TempDir dir;
  const std::string path = dir.file("mapa.txt");
  // Saving goes through a file named path + ".new", which must no longer exist once the save
  // succeeds.
  writeFile(path, "old");
  MapLines lines = emptyMap();
  lines[43] = "17,hall,cave,,garden,,";
  saveMapFile(path, lines);
  EXPECT_EQ(readFile(path), mapFileText(lines));
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(MapFile, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("mapa.txt");
  writeFile(path, "old");
  // The file beside cannot be made: nothing reaches the map file.
  std::filesystem::create_directory(path + ".new");
  EXPECT_THROW(saveMapFile(path, emptyMap()), std::runtime_error);
  EXPECT_EQ(readFile(path), "old");
}

TEST(MapFile, FailedRenameLeavesNoFileBeside) {
  TempDir dir;
  const std::string path = dir.file("mapa.bmp");
  // The directory is given an entry so that the rename cannot put the file in its place; the file
  // written beside must then be removed before the error is thrown.
  std::filesystem::create_directory(path);
  std::filesystem::create_directory(path + "/inside");
  EXPECT_THROW(replaceFileWhole(path, "BM"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(MapFile, TileCodesAreTenToThirtyThree) {
  // Only two-digit decimal text from 10 to 33 is a tile code; a leading zero, a sign, a letter or
  // a trailing comma is refused.
  for (int code = 10; code <= 33; ++code)
    EXPECT_TRUE(isTileCode(std::to_string(code)));
  for (const char* code : {"", "1", "09", "34", "99", "1a", "+1", "17,"})
    EXPECT_FALSE(isTileCode(code)) << code;
}

TEST(MapFile, StampKeepsTheFieldsOfAPosition) {
  // The new code replaces the old one and the five fields are kept; an empty or code-only line
  // becomes the code with five empty fields.
  EXPECT_EQ(stampedLine("", 17), "17,,,,,,");
  EXPECT_EQ(stampedLine("17,hall,cave,,garden,,", 21), "21,hall,cave,,garden,,");
  EXPECT_EQ(stampedLine("17,,,,,,", 33), "33,,,,,,");
  EXPECT_EQ(stampedLine("1", 17), "17,,,,,,");
}

TEST(MapFile, UpdateOfAnEmptyCellDoesNothing) {
  // An empty cell has no code to keep, so no line is given.
  EXPECT_FALSE(updatedLine("", {"", "hall", "", "", "", ""}));
}

TEST(MapFile, UpdateWritesTheFieldsAfterTheOldCode) {
  // The old code stays and all five fields are replaced, so a field left empty in the update
  // clears the old one, as cave and garden do in the second call.
  EXPECT_EQ(updatedLine("17,,,,,,", {"", "hall", "cave", "", "garden", ""}),
            "17,hall,cave,,garden,,");
  EXPECT_EQ(updatedLine("21,hall,cave,,garden,,", {"", "hall", "", "", "", ""}), "21,hall,,,,,");
}

TEST(MapFile, ACommaTypedIntoAFieldDoesNotShiftTheExits) {
  // Commas and line breaks typed into a field are removed, so each field stays between its own
  // commas and the exits keep their places.
  const std::string line = *updatedLine("17,,,,,,", {"", "ha,ll", "ca,ve", "", "gar\r\nden", ""});
  EXPECT_EQ(line, "17,hall,cave,,garden,,");
  EXPECT_EQ(parsePositionLine(line), (PositionLine{"17", "hall", "cave", "", "garden", ""}));
}

struct FieldCase {
  std::string typed;
  std::string field;
};

TEST(MapFile, FieldsHoldSixteenCharacters) {
  // Commas are removed and the rest is cut to sixteen characters, not bytes: "posição" is seven
  // characters but nine bytes.
  const FieldCase cases[] = {
      {"", ""},
      {k16, k16},
      {k16 + "q", k16},
      {",,,", ""},
      {"a,b,c", "abc"},
      // Characters, not bytes: "ç" and "ã" are two bytes each.
      {"posiçãoposiçãoab", "posiçãoposiçãoab"},
      {"posiçãoposiçãoabc", "posiçãoposiçãoab"},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(fieldText(c.typed), c.field) << c.typed;
  // updatedLine applies the same limit to each field, here the first and the fifth.
  EXPECT_EQ(*updatedLine("17,,,,,,", {"", k16 + "xyz", "", "", "", k16 + "!"}),
            "17," + k16 + ",,,," + k16 + ",");
}

} // namespace

namespace {

TEST(MapFile, ALineNotInUtf8IsShownAsWindows1252) {
  const struct {
    // Valid UTF-8 is shown as it stands; a line that is not valid UTF-8 has its bytes read as
    // Windows-1252, so an overlong form, a surrogate, a value past U+10FFFF and a cut-short
    // sequence are all converted byte by byte, and a byte 1252 leaves unassigned, such as 0x81,
    // becomes the code point of the same value.
    std::string bytes, shown;
  } cases[] = {
      {"17,hall,,,,,", "17,hall,,,,,"},
      {"17,sal\xC3\xA3o,,,,,", "17,sal\xC3\xA3o,,,,,"},                 // UTF-8 already
      {"17,sal\xE3o,,,,,", "17,sal\xC3\xA3o,,,,,"},                     // "salão" in 1252
      {"\x80\x9F\x81", "\xE2\x82\xAC\xC5\xB8\xC2\x81"},                 // €, Ÿ, unassigned
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                                 // an overlong "/"
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                 // a surrogate
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"}, // past U+10FFFF
      {"a\xC3", "a\xC3\x83"},                                           // cut short
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                         // four bytes, valid
  };
  for (const auto& c : cases)
    EXPECT_EQ(shownText(c.bytes), c.shown) << c.bytes;
}

// A line the author did not change goes back byte for byte; a changed one
// is written as typed.
TEST(MapFile, ALineThatReadsAsItDidKeepsItsBytes) {
  // keptLine gives the old bytes when the new text equals how they are shown, and the new text
  // otherwise; updatedLine returns the old bytes when its result reads the same, and writes the
  // whole line in UTF-8 once any field changes, while stampedLine swaps only the code and keeps
  // the rest byte for byte.
  const std::string old = "17,sal\xE3o,,,,,";
  EXPECT_EQ(keptLine(old, "17,sal\xC3\xA3o,,,,,"), old);
  EXPECT_EQ(keptLine(old, old), old);
  EXPECT_EQ(keptLine(old, "17,sala,,,,,"), "17,sala,,,,,");
  EXPECT_EQ(updatedLine(old, {"", "sal\xC3\xA3o", "", "", "", ""}), old);
  EXPECT_EQ(updatedLine(old, {"", "sal\xC3\xA3o", "norte", "", "", ""}),
            "17,sal\xC3\xA3o,norte,,,,");
  EXPECT_EQ(stampedLine(old, 20), "20,sal\xE3o,,,,,");
}

} // namespace
