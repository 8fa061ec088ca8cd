// The converter's golden cases: each folder holds an input, one field a
// line ("name", "picture", "message", "dx", "dy"; "existing" for each line
// the script already has; "link" for each item of the links list, in the
// list's order), and the expected script, or the status line when a link
// cannot be converted.
#include "client/core/converter.h"

#include "platform/core/string_list.h"
#include "tests/support/golden.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace converter;
namespace fs = std::filesystem;

namespace {

struct GoldenInput {
  OldPosition position;
  std::vector<std::string> existing;
  std::vector<std::string> links;
};

GoldenInput readInput(const fs::path& path) {
  GoldenInput input;
  for (const std::string& line : platform::splitLines(test_support::readFile(path.string()))) {
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "name")
      input.position.name = value;
    else if (key == "picture")
      input.position.picture = value;
    else if (key == "message")
      input.position.message = value;
    else if (key == "dx")
      input.position.dx = value;
    else if (key == "dy")
      input.position.dy = value;
    else if (key == "existing")
      input.existing.push_back(value);
    else if (key == "link")
      input.links.push_back(value);
    else
      ADD_FAILURE() << "unknown field " << key;
  }
  return input;
}

// What the page would send, or the status it would show instead.
std::vector<std::string> convert(const GoldenInput& input) {
  const ReadLinks read = readLinks(input.links);
  if (read.bad)
    return {badLinkStatus(*read.bad)};
  return positionScript(input.existing, input.position, read.links);
}

std::vector<std::string> caseNames() {
  return test_support::goldenCases(CONVERTER_GOLDEN_DIR);
}

class ConverterGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ConverterGolden, PositionConvertsToTheExpectedScript) {
  const fs::path dir = fs::path(CONVERTER_GOLDEN_DIR) / GetParam();
  test_support::expectGoldenLines(dir / "expected", convert(readInput(dir / "input")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConverterGolden, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

TEST(Converter, TheTextSentEndsEveryLineWithCrLf) {
  EXPECT_EQ(scriptText({"  fim", "", "x"}), "  fim\r\n\r\nx\r\n");
  EXPECT_EQ(scriptText({}), "");
}

TEST(Converter, ARefusedStoreIsNamedWithItsScript) {
  EXPECT_EQ(refusedStoreStatus("sala", "Aventura não encontrada!"),
            "Falhou: sala - Aventura não encontrada!");
  EXPECT_EQ(refusedStoreStatus("sala", ""), "Falhou: sala - Resposta vazia do servidor!");
}

} // namespace
