// The compile's golden cases: each folder under compile/ holds a position
// ("index N" and "line TEXT"), the compile page's settings (one control a
// line, "Cb3 on" or "Ed16 TEXT"; a control not named keeps its initial
// value) and the expected script, one line a line.
#include "client/core/map/map_compile.h"

#include "platform/core/string_list.h"
#include "tests/support/golden.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace mapcore;
namespace fs = std::filesystem;

namespace {

// The value after the key's blank, as it stands (blanks kept).
std::map<std::string, std::string> readKeyedLines(const fs::path& path) {
  // Each line goes through operator[], so a repeated key keeps its last value; a line with no
  // blank maps its whole text to an empty value.
  std::map<std::string, std::string> values;
  for (const std::string& line : platform::splitLines(test_support::readFile(path.string()))) {
    const std::size_t blank = line.find(' ');
    values[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  return values;
}

void setControl(CompileSettings& s, const std::string& control, const std::string& value) {
  // A Cb control sets a checkbox, where "on" checks it and any other value unchecks it; an Ed
  // control sets a text field as given. Both maps hold pointers into s and live only for this
  // call.
  const std::map<std::string, bool*> boxes{{"Cb1", &s.overwrite},     {"Cb2", &s.commandPhrase},
                                           {"Cb3", &s.screenPicture}, {"Cb4", &s.textArea},
                                           {"Cb5", &s.bold},          {"Cb6", &s.italic}};
  const std::map<std::string, std::string*> edits{
      {"Ed1", &s.textX},         {"Ed2", &s.textY},           {"Ed3", &s.textWidth},
      {"Ed4", &s.textHeight},    {"Ed5", &s.fontName},        {"Ed6", &s.fontSize},
      {"Ed7", &s.backColour},    {"Ed8", &s.textColour},      {"Ed9", &s.notFound},
      {"Ed10", &s.phraseX},      {"Ed11", &s.phraseY},        {"Ed12", &s.phraseWidth},
      {"Ed13", &s.phraseHeight}, {"Ed14", &s.commands},       {"Ed15", &s.phraseRegister},
      {"Ed16", &s.screenPrefix}, {"Ed17", &s.screenExtension}};
  if (boxes.count(control))
    *boxes.at(control) = value == "on";
  else if (edits.count(control))
    *edits.at(control) = value;
  else
    ADD_FAILURE() << "unknown control " << control;
}

CompileSettings readSettings(const fs::path& path) {
  CompileSettings settings;
  // Controls absent from the file keep the values a default-constructed CompileSettings has.
  for (const auto& [control, value] : readKeyedLines(path))
    setControl(settings, control, value);
  return settings;
}

std::vector<std::string> caseNames() {
  return test_support::goldenCases(MAP_GOLDEN_DIR);
}

class CompileGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(CompileGolden, PositionCompilesToTheExpectedScript) {
  const fs::path dir = fs::path(MAP_GOLDEN_DIR) / GetParam();
  const auto position = readKeyedLines(dir / "position");
  // Checked first so that the at calls below cannot throw; std::stoi still throws if the index is
  // not a number.
  ASSERT_TRUE(position.count("index") && position.count("line"));
  const PositionPlan plan = planPosition(std::stoi(position.at("index")), position.at("line"),
                                         readSettings(dir / "settings"));
  // A position that plans to Skip or BadName fails here, before its lines are compared.
  ASSERT_EQ(plan.step, PositionStep::Store);
  test_support::expectGoldenLines(dir / "expected", plan.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompileGolden, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

TEST(MapCompile, EveryGoldenCaseIsThere) {
  // A case folder that held few or no cases would run few or no parameterised tests without any
  // failure, so the count is checked on its own.
  EXPECT_GE(caseNames().size(), 13u);
}

TEST(MapCompile, DefaultsAreThePagesInitialValues) {
  const CompileSettings s;
  // The groups are joined before comparing, so each test pins the joined text but not where one
  // field ends and the next begins.
  EXPECT_FALSE(s.overwrite || s.screenPicture || s.textArea || s.bold || s.italic ||
               s.commandPhrase);
  EXPECT_EQ(s.screenPrefix + s.screenExtension, "tela.png");
  EXPECT_EQ(s.textX + "," + s.textY + "," + s.textWidth + "," + s.textHeight, "10,10,880,360");
  EXPECT_EQ(s.fontName + s.fontSize + s.backColour + s.textColour, "Arial6FFFFFF000000");
  EXPECT_EQ(s.phraseX + "," + s.phraseY + "," + s.phraseWidth + "," + s.phraseHeight,
            "10,370,400,25");
  EXPECT_EQ(s.commands + s.phraseRegister + s.notFound, "frases10");
}

TEST(MapCompile, ScriptTextEndsEveryLineWithCrLf) {
  EXPECT_EQ(scriptText({"a", "  fim"}), "a\r\n  fim\r\n");
}

// One row of WhatEachLineGives: a map line with the step and name it should plan to.
struct PlanCase {
  std::string line;
  PositionStep step;
  std::string name;
};

TEST(MapCompile, WhatEachLineGives) {
  // Blank lines, lines with fewer fields than the code and six comma-ended fields, and lines whose
  // name field is empty are skipped; blanks around the whole line are trimmed, but a name of only
  // blanks, with a slash or backslash, or equal to "." or "..", is a BadName and is reported
  // untrimmed.
  const PlanCase cases[] = {
      {"", PositionStep::Skip, ""},
      {"   ", PositionStep::Skip, ""},
      {"17,,,,,,", PositionStep::Skip, ""},
      {"17,,cave,,,,", PositionStep::Skip, ""},
      {"17", PositionStep::Skip, ""},
      {"17,hall", PositionStep::Skip, ""},
      {"17,hall,,,,,", PositionStep::Store, "hall"},
      {"  17,hall,,,,,  ", PositionStep::Store, "hall"},
      {"17,big hall,,,,,", PositionStep::Store, "big hall"},
      {"17,   ,cave,,,,", PositionStep::BadName, "   "},
      {"17,a/b,,,,,", PositionStep::BadName, "a/b"},
      {"17,a\\b,,,,,", PositionStep::BadName, "a\\b"},
      {"17,..,,,,,", PositionStep::BadName, ".."},
      {"17,.,,,,,", PositionStep::BadName, "."},
      {"17,a..b,,,,,", PositionStep::Store, "a..b"},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Each row uses the same index and the default settings, so the step and name come from the
    // line alone; lines are filled exactly when the step is Store.
    const PositionPlan plan = planPosition(43, c.line, CompileSettings{});
    EXPECT_EQ(plan.step, c.step);
    EXPECT_EQ(plan.name, c.name);
    EXPECT_EQ(plan.lines.empty(), c.step != PositionStep::Store);
  }
}

TEST(MapCompile, SobreporDecidesWhetherTheServerIsAskedFirst) {
  CompileSettings settings;
  // With overwrite off, as by default, the server is asked first; with it on, the script is stored
  // without asking.
  EXPECT_TRUE(asksBeforeStoring(settings));
  settings.overwrite = true;
  EXPECT_FALSE(asksBeforeStoring(settings));
}

TEST(MapCompile, OnlyAWholeOkSaysYes) {
  EXPECT_TRUE(isOkReply("Ok"));
  // Only the exact two-letter reply counts; a trailing break, a leading blank, lowercase or extra
  // lines all give false.
  for (const char* reply : {"", "ok", "Ok\r\n", "Ok\nmore", " Ok", "Sem conexão!!!", "Existe"})
    EXPECT_FALSE(isOkReply(reply)) << reply;
}

TEST(MapCompile, OnlyTheTakenNameKeepsTheScriptSilently) {
  // Free needs exactly Ok and Taken needs exactly the taken message; anything else, an empty reply
  // and the same texts followed by CR LF included, is Refused.
  EXPECT_EQ(readNameTest("Ok"), NameTest::Free);
  EXPECT_EQ(readNameTest("Já existe este script!"), NameTest::Taken);
  for (const char* reply : {"", "Ok\r\n", "Já existe este script!\r\n", "Tente novamente!",
                            "Login ou senha inválidos!", "Você não pode editar esta aventura!"})
    EXPECT_EQ(readNameTest(reply), NameTest::Refused) << reply;
}

TEST(MapCompile, StatusIsCompleteOnlyWhenEveryStoreWasAccepted) {
  CompileReport report;
  // The status stays "Completa!" until a store fails, and then it names only the first script that
  // failed.
  EXPECT_EQ(compileStatus(report), "Completa!");
  report.storeFailed("hall");
  report.storeFailed("yard");
  EXPECT_EQ(compileStatus(report), "Falhou: hall");
}

TEST(MapCompile, StatusNamesTheFirstSkippedName) {
  CompileReport report;
  // A bad name does not turn the status into a failure; the first one is quoted, followed by the
  // position the code derives from index 43, "(2 X 3)", and a failure text, if any, comes before
  // it.
  report.badName(43, "a/b");
  report.badName(44, "c/d");
  EXPECT_EQ(compileStatus(report), "Completa! Nome inválido: \"a/b\" (2 X 3)");
  report.storeFailed("hall");
  EXPECT_EQ(compileStatus(report), "Falhou: hall Nome inválido: \"a/b\" (2 X 3)");
}

} // namespace
