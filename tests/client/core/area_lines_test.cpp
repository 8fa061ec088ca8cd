/*
 * Tests the area editor's line helpers: reading cmd= element lines and area statements into eight
 * fields and writing them back, the mode each line opens, the number parser, clamping of moved and
 * resized rectangles to the picture, the pen colour cycle, text size codes and the parameters
 * page's screen area. Reading and rebuilding are checked in one step, so each case also fixes the
 * rebuilt form: any indent becomes two blanks and trailing blanks go.
 */
#include "client/core/area_lines.h"

#include "client/core/settings_file.h"

#include <gtest/gtest.h>

namespace {

// --- Reading and rebuilding statements

struct LineCase {
  // The source line, the mode it should open, the eight fields expected from it and the text
  // rebuildAreaLine should give back.
  const char* line;
  std::uint8_t mode;
  AreaFields fields;
  const char* rebuilt;
};

void expectFields(const AreaFields& got, const AreaFields& want, const char* line) {
  EXPECT_EQ(got.AreaFunc, want.AreaFunc) << line;
  EXPECT_EQ(got.AreaX, want.AreaX) << line;
  EXPECT_EQ(got.AreaY, want.AreaY) << line;
  EXPECT_EQ(got.AreaWidth, want.AreaWidth) << line;
  EXPECT_EQ(got.AreaHeight, want.AreaHeight) << line;
  EXPECT_EQ(got.AreaP5, want.AreaP5) << line;
  EXPECT_EQ(got.AreaP6, want.AreaP6) << line;
  EXPECT_EQ(got.AreaP7, want.AreaP7) << line;
}

void expectLine(const std::optional<AreaEdit>& edit, const LineCase& c) {
  ASSERT_TRUE(edit) << c.line;
  EXPECT_EQ(edit->mode, c.mode) << c.line;
  expectFields(edit->fields, c.fields, c.line);
  EXPECT_EQ(rebuildAreaLine(*edit), c.rebuilt) << c.line;
}

// gtr and vip open as short elements and the others as full ones; missing fields read as empty,
// and empty fields at the end are not written back.
TEST(AreaLinesTest, ElementLinesToFieldsAndBack) {
  const LineCase cases[] = {
      {"  cmd= fig,10,20,100,50,porta.png,$sala",
       kAreaElement,
       {"fig", "10", "20", "100", "50", "porta.png", "$sala", ""},
       "  cmd= fig,10,20,100,50,porta.png,$sala"},
      {"cmd= lnk,0,0,100,100,5,texto,$script",
       kAreaElement,
       {"lnk", "0", "0", "100", "100", "5", "texto", "$script"},
       "  cmd= lnk,0,0,100,100,5,texto,$script"},
      {"\tcmd= btn,0,0,100,100,imagem,$script,imagem  ",
       kAreaElement,
       {"btn", "0", "0", "100", "100", "imagem", "$script", "imagem"},
       "  cmd= btn,0,0,100,100,imagem,$script,imagem"},
      // Every field after the seventh travels in the eighth.
      {"cmd= txt,1,2,3,4,5,oi,a,b,,c",
       kAreaElement,
       {"txt", "1", "2", "3", "4", "5", "oi", "a,b,,c"},
       "  cmd= txt,1,2,3,4,5,oi,a,b,,c"},
      // An empty field before a written one keeps its place.
      {"cmd= img,1,2,3,4,,x",
       kAreaElement,
       {"img", "1", "2", "3", "4", "", "x", ""},
       "  cmd= img,1,2,3,4,,x"},
      {"cmd= map,1,2,3,4",
       kAreaElement,
       {"map", "1", "2", "3", "4", "", "", ""},
       "  cmd= map,1,2,3,4"},
      {"cmd= gtr,0,0,50,50,$saida",
       kAreaShortElement,
       {"gtr", "0", "0", "50", "50", "$saida", "", ""},
       "  cmd= gtr,0,0,50,50,$saida"},
      // A short element's later fields are kept too.
      {"cmd= vip,0,0,50,50,$a,b,c",
       kAreaShortElement,
       {"vip", "0", "0", "50", "50", "$a", "b", "c"},
       "  cmd= vip,0,0,50,50,$a,b,c"},
      // Fewer than four commas: a leading field without a comma stays
      // empty and the text waits for the next one.
      {"cmd= fig,1,2", kAreaElement, {"fig", "1", "", "", "2", "", "", ""}, "  cmd= fig,1,,,2"},
  };
  for (const LineCase& c : cases)
    expectLine(readElementLine(c.line), c);
}

// The keyword, with its "=" when it has one, is the first field; everything after the fourth
// number stays in the fifth, commas included, as the texto= case shows. "tela= 0,0,920" follows
// the few-commas rule of element lines: 920 goes to the height and the width stays empty.
TEST(AreaLinesTest, AreaStatementsToFieldsAndBack) {
  const LineCase cases[] = {
      {"  texto= 0,0,200,100,5,Arial,FFFFFF,bIu000000",
       kAreaStatement,
       {"texto=", "0", "0", "200", "100", "5,Arial,FFFFFF,bIu000000", "", ""},
       "  texto= 0,0,200,100,5,Arial,FFFFFF,bIu000000"},
      {"objjog= 10,20,30,40",
       kAreaStatement,
       {"objjog=", "10", "20", "30", "40", "", "", ""},
       "  objjog= 10,20,30,40"},
      {"input 1,2,3,4,nome",
       kAreaStatement,
       {"input", "1", "2", "3", "4", "nome", "", ""},
       "  input 1,2,3,4,nome"},
      {"tela= 0,0,920",
       kAreaStatement,
       {"tela=", "0", "0", "", "920", "", "", ""},
       "  tela= 0,0,,920"},
  };
  for (const LineCase& c : cases)
    expectLine(readAreaLine(c.line), c);
}

// Refused here: a comment, a missing blank after the keyword, a prefix before cmd=, cmd= only
// later in the line, a keyword with letters added, qban=, a cmd= line as a statement, and a
// keyword with nothing after it.
TEST(AreaLinesTest, LinesThatDoNotOpen) {
  const char* notElements[] = {
      "// cmd= fig,1,2,3,4",
      "cmd=fig,1,2,3,4",
      "if cmd= fig,1,2,3,4",
      "ifreg= 1,2,cmd=",
      "texto= 0,0,1,1",
      "",
      "  cmd=  ",
  };
  for (const char* line : notElements)
    EXPECT_FALSE(readElementLine(line)) << line;
  const char* notAreas[] = {
      "// texto= 0,0,1,1", "texto=0,0,1,1", "inputs 1,2,3,4", "qban= 0,0,1,1",
      "cmd= fig,1,2,3,4",  "objjog=",       "  mensag=",      "xtexto= 1,2,3,4",
  };
  for (const char* line : notAreas)
    EXPECT_FALSE(readAreaLine(line)) << line;
}

// A closed edit rebuilds to nullopt even when its fields are filled.
TEST(AreaLinesTest, AClosedEditRebuildsNothing) {
  AreaEdit edit{kAreaClosed, {"fig", "1", "2", "3", "4", "", "", ""}};
  EXPECT_FALSE(rebuildAreaLine(edit));
}

// Only a leading blank and one minus sign are taken around the digits. A trailing blank, a
// fraction, an exponent, a doubled sign or an eleven-digit number throws ConvertError.
TEST(AreaLinesTest, NumbersOfTheStatement) {
  EXPECT_EQ(areaNumber("15"), 15);
  EXPECT_EQ(areaNumber(" 15"), 15);
  EXPECT_EQ(areaNumber("-3"), -3);
  for (const char* text : {"", "x", "1.5", "15 ", "1e3", "99999999999", "+-5", " +-5"})
    EXPECT_THROW(areaNumber(text), ConvertError) << '"' << text << '"';
}

// --- Moving and resizing

TEST(AreaLinesTest, AMovedRectangleStaysOnThePicture) {
  struct Case {
    AreaRect from;
    int left, top;
    AreaRect to;
  };
  const Case cases[] = {
      {{10, 20, 100, 50}, 15, 20, {15, 20, 100, 50}},
      {{10, 20, 100, 50}, -5, -7, {0, 0, 100, 50}},
      {{10, 20, 100, 50}, 900, 430, {820, 390, 100, 50}},
      // Larger than the picture: the far edge wins, at a negative place.
      {{0, 0, 1000, 500}, 5, 5, {-80, -60, 1000, 500}},
  };
  for (const Case& c : cases) {
    // Worked against a 920 x 440 picture: 900 with width 100 is pulled back to 920 - 100 = 820,
    // and 430 to 440 - 50 = 390. A 1000 x 500 rectangle gets -80 and -60, so the far edge is
    // applied after the near one.
    const AreaRect got = moveArea(c.from, c.left, c.top, 920, 440);
    EXPECT_EQ(got.left, c.to.left) << c.left << "," << c.top;
    EXPECT_EQ(got.top, c.to.top) << c.left << "," << c.top;
    EXPECT_EQ(got.width, c.to.width);
    EXPECT_EQ(got.height, c.to.height);
  }
}

TEST(AreaLinesTest, AResizedRectangleKeepsItsHandleOnThePicture) {
  struct Case {
    AreaRect from;
    int handleLeft, handleTop;
    int pictureWidth, pictureHeight;
    AreaRect to;
  };
  // Size follows handle - origin + 8: 150 - 10 + 8 = 148 and 90 - 20 + 8 = 78. The handle stops at
  // the edge less 8, so 5000 gives 912 - 10 + 8 = 910. At 640 x 360, a left of 700 is moved back
  // to 632, leaving width 8, while the height still follows the handle: 63 - 20 + 8 = 51.
  const Case cases[] = {
      {{10, 20, 100, 50}, 150, 90, 920, 440, {10, 20, 148, 78}},     // grown
      {{10, 20, 100, 50}, 0, 0, 920, 440, {10, 20, 8, 8}},           // down to the handle
      {{10, 20, 100, 50}, 5000, 5000, 920, 440, {10, 20, 910, 420}}, // edge - 8
      // A corner past the picture less 8: back to the handle's last place,
      // never below 8 x 8.
      {{700, 20, 100, 50}, 793, 63, 640, 360, {632, 20, 8, 51}},
      {{700, 400, 100, 50}, 0, 0, 640, 360, {632, 352, 8, 8}},
      {{633, 353, 8, 8}, 5000, 5000, 640, 360, {632, 352, 8, 8}},
      // A picture smaller than the handle: the 8 x 8 wins.
      {{3, 3, 20, 20}, 100, 100, 5, 5, {0, 0, 8, 8}},
  };
  for (const Case& c : cases) {
    const AreaRect got =
        resizeArea(c.from, c.handleLeft, c.handleTop, c.pictureWidth, c.pictureHeight);
    const std::string from = std::to_string(c.from.left) + "," + std::to_string(c.from.top);
    EXPECT_EQ(got.left, c.to.left) << from;
    EXPECT_EQ(got.top, c.to.top) << from;
    EXPECT_EQ(got.width, c.to.width) << from;
    EXPECT_EQ(got.height, c.to.height) << from;
  }
}

// --- Pens and text sizes

TEST(AreaLinesTest, ThePenCycleStartsAtBlackAndWrapsAfterLime) {
  const std::uint32_t expected[] = {0x000000, 0xFFFFFF, 0xFFFF00, 0x0000FF,
                                    0x000080, 0x00FF00, 0xFF0000, 0x000000};
  // Eight values are checked over seven steps of nextPenIndex, the eighth equal to the first.
  int index = 1; // the index at start
  for (std::uint32_t colour : expected) {
    EXPECT_EQ(AreaPenColors[index], colour) << index;
    index = nextPenIndex(index);
  }
}

TEST(AreaLinesTest, TextSizeCodesToPoints) {
  // Codes 1 to 7 are the only ones with a size; 0, 8, two digits, an empty code or a leading blank
  // give nullopt.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 8},
      {"2", 10},
      {"3", 13},
      {"4", 14},
      {"5", 18},
      {"6", 25},
      {"7", 35},
      {"0", std::nullopt},
      {"8", std::nullopt},
      {"", std::nullopt},
      {"55", std::nullopt},
      {" 5", std::nullopt},
  };
  for (const auto& [code, points] : cases)
    EXPECT_EQ(textSizePoints(code), points) << '"' << code << '"';
}

// --- The screen area of the parameters page

TEST(AreaLinesTest, ScreenAreaSizesFromOneTo4096) {
  // Left and top may be negative; width and height must lie from 1 to 4096, and any field that is
  // no plain number throws ConvertError.
  const AreaRect area = screenArea("5", "-10", "4096", "1");
  EXPECT_EQ(area.left, 5);
  EXPECT_EQ(area.top, -10);
  EXPECT_EQ(area.width, 4096);
  EXPECT_EQ(area.height, 1);
  const std::array<const char*, 4> refused[] = {
      {"0", "0", "0", "440"},   {"0", "0", "920", "-1"},  {"0", "0", "4097", "440"},
      {"0", "0", "920", "1e9"}, {"a", "0", "920", "440"}, {"0", "", "920", "440"},
  };
  for (const auto& p : refused)
    EXPECT_THROW(screenArea(p[0], p[1], p[2], p[3]), ConvertError) << p[2] << " x " << p[3];
}

} // namespace
