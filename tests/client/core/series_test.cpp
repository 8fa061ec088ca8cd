// The series' scripts. Golden cases: each folder under series/ holds the
// page's form (one control a line, "name cave", "first 1", "setpos off"; a
// control not named keeps its initial value), the common text as typed
// ("memo", absent when empty) and the expected scripts, each after a line
// "== NAME", one line a line.
#include "client/core/series.h"

#include "client/core/editor_text.h"
#include "platform/core/string_list.h"
#include "tests/support/golden.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace fs = std::filesystem;

namespace {

void setControl(SeriesForm& form, const std::string& control, const std::string& value) {
  if (control == "name")
    form.commonName = value;
  else if (control == "first")
    form.first = value;
  else if (control == "last")
    form.last = value;
  else if (control == "screen")
    form.screenName = value;
  else if (control == "pattern")
    form.screenPattern = value;
  else if (control == "setpos")
    form.markPlace = value == "on";
  else if (control == "retscp")
    form.markReturn = value == "on";
  else
    ADD_FAILURE() << "unknown control " << control;
}

SeriesForm readForm(const fs::path& dir) {
  SeriesForm form;
  for (const std::string& line :
       platform::splitLines(test_support::readFile((dir / "form").string()))) {
    const std::size_t blank = line.find(' ');
    setControl(form, line.substr(0, blank),
               blank == std::string::npos ? "" : line.substr(blank + 1));
  }
  if (fs::exists(dir / "memo"))
    form.commonText = test_support::readFile((dir / "memo").string());
  return form;
}

std::vector<std::string> seriesListing(const SeriesForm& form) {
  std::vector<std::string> listing;
  const SeriesRange range = seriesRange(form);
  for (int64_t i = range.first; i <= range.last; ++i) {
    listing.push_back("== " + seriesScriptName(form, i));
    const auto lines = seriesScriptLines(form, i);
    listing.insert(listing.end(), lines.begin(), lines.end());
  }
  return listing;
}

std::vector<std::string> caseNames() {
  return test_support::goldenCases(SERIES_GOLDEN_DIR);
}

class SeriesGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(SeriesGolden, FormGivesTheExpectedScripts) {
  const fs::path dir = fs::path(SERIES_GOLDEN_DIR) / GetParam();
  test_support::expectGoldenLines(dir / "expected", seriesListing(readForm(dir)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesGolden, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

TEST(Series, EveryGoldenCaseIsThere) {
  EXPECT_GE(caseNames().size(), 8u);
}

// What the page takes for a number, and what falls back.
TEST(Series, WholeNumbers) {
  const struct {
    const char* typed;
    std::optional<int32_t> number;
  } cases[] = {
      {"3", 3},
      {"-4", -4},
      {"+5", 5},
      {"007", 7},
      {"", {}},
      {" 3", {}},
      {"3 ", {}},
      {"3.0", {}},
      {"1e3", {}},
      {"abc", {}},
      {"+", {}},
      {"-", {}},
      {"+-1", {}},
      {"++1", {}},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"2147483648", {}},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wholeNumber(c.typed), c.number) << '"' << c.typed << '"';
}

// A range that ends at the largest number has an end: the bounds are wider
// than the numbers typed, so counting past the last one cannot wrap.
TEST(Series, TheLargestLastNumberEndsTheRange) {
  SeriesForm form;
  form.commonName = "n";
  form.first = "2147483646";
  form.last = "2147483647";
  const SeriesRange range = seriesRange(form);
  int count = 0;
  for (int64_t i = range.first; i <= range.last && count < 5; ++i)
    ++count;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(seriesScriptName(form, range.last), "n2147483647");
}

// The text sent: every line ended by CR LF, the common text's own breaks
// included.
TEST(Series, TheSentTextEndsEveryLineWithCrLf) {
  SeriesForm form;
  form.commonName = "a";
  form.markPlace = false;
  form.markReturn = false;
  form.commonText = "um\ndois";
  EXPECT_EQ(scriptFileText(seriesScriptLines(form, 1)),
            "//=== posição: a1 =======================================\r\num\r\ndois\r\n  fim\r\n");
}

} // namespace
