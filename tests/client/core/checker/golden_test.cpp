// The checker's golden cases: each folder beside this file holds a script,
// its context and the expected checked lines ("kind<TAB>text").
// tests/support/golden.h says how to regenerate them.
#include "client/core/checker/check_messages.h"
#include "client/core/checker/checked_listing.h"
#include "client/core/checker/syntax_check.h"
#include "tests/support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace checker;
namespace fs = std::filesystem;

namespace {

fs::path goldenRoot() {
  return CHECKER_GOLDEN_DIR;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "width 400", "height 300", "registers 2" and one "script NAME" a script:
// the value is the rest of the line after the first blank, as it stands.
CheckContext readContext(const fs::path& path) {
  CheckContext context;
  for (const std::string& line : linesOfText(readFile(path))) {
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "width")
      context.windowWidth = value;
    else if (key == "height")
      context.windowHeight = value;
    else if (key == "registers")
      context.registerCount = value;
    else if (key == "script")
      context.scriptNames.push_back(value);
    else
      ADD_FAILURE() << path << ": unknown context line " << line;
  }
  return context;
}

std::vector<std::string> caseNames() {
  return test_support::goldenCases(goldenRoot(), "script");
}

std::vector<std::string> textsOf(const std::vector<CheckedLine>& lines) {
  std::vector<std::string> texts;
  for (const CheckedLine& line : lines)
    texts.push_back(line.text);
  return texts;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, CheckedLinesMatchTheExpectedFile) {
  const fs::path dir = goldenRoot() / GetParam();
  const std::vector<std::string> script = linesOfText(readFile(dir / "script"));
  const CheckContext context = readContext(dir / "context");
  const std::vector<CheckedLine> checked = checkScript(script, context);
  const std::string actual = checkedListing(checked);
  test_support::expectGoldenText(dir / "expected", actual);
  if (IsSkipped())
    return;
  // The checked text checked again gives the same lines: old error lines
  // go and the same ones come back.
  const std::string again = checkedListing(checkScript(textsOf(checked), context));
  EXPECT_TRUE(again == actual) << dir << ": checking twice differs\n"
                               << test_support::goldenDiff(linesOfText(actual), linesOfText(again));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

// Each message of the checker is shown by at least one golden case.
TEST(GoldenCoverageTest, EveryMessageAppearsInSomeCase) {
  std::string all;
  for (const std::string& name : caseNames())
    all += readFile(goldenRoot() / name / "expected");
  const std::string_view messages[] = {kLabelSyntax,
                                       kUnknownStatement,
                                       kBoxonNotClosed,
                                       kNoElementFunction,
                                       kNoDestinationScript,
                                       kNoLabelDefinition,
                                       kNoDelimiter,
                                       kNumericX,
                                       kNumericY,
                                       kNumericWidth,
                                       kNumericHeight,
                                       kOutsideX,
                                       kOutsideY,
                                       kWidthTooLarge,
                                       kHeightTooLarge,
                                       kBadRegisterReference,
                                       kRegisterOutOfRange};
  for (std::string_view message : messages)
    EXPECT_NE(all.find("error\t" + std::string(message)), std::string::npos) << message;
}

} // namespace
