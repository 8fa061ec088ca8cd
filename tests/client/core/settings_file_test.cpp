/*
 * Tests the settings file helpers. replaceFileWhole replaces a file's whole text. lineToInt reads
 * a single line as an int. readSettingsText reads CRLF text in order: a login, a password, then at
 * most six places. A line that is not a number stops the places and reports an error. Lines built
 * by settingsLines and joined with CRLF read back to the values they were built from.
 */
#include "client/core/settings_file.h"
#include "client/core/whole_file.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

using test_support::readFile;

namespace {

TEST(WholeFileTest, ReplacesWholeAndRefusesAMissingFolder) {
  test_support::TempDir dir;
  const std::string file = dir.file("f.txt");
  replaceFileWhole(file, "one");
  replaceFileWhole(file, "two");
  EXPECT_EQ(readFile(file), "two");
  // Two replacements in a row leave no ".new" file beside the target.
  EXPECT_FALSE(std::filesystem::exists(file + ".new"));
  // A target inside a folder that does not exist throws runtime_error; the folder is not created.
  EXPECT_THROW(replaceFileWhole(dir.file("missing/f.txt"), "x"), std::runtime_error);
}

TEST(SettingsLineTest, IntegerLines) {
  EXPECT_EQ(lineToInt("42"), 42);
  EXPECT_EQ(lineToInt("-3"), -3);
  EXPECT_EQ(lineToInt("+3"), 3);
  // The whole line must be the number: a blank on either side, a trailing letter, a value beyond
  // int, or two signs in either order all throw ConvertError.
  for (const char* bad : {"", "4 ", " 4", "4x", "x", "99999999999", "+-4", "-+4"})
    EXPECT_THROW(lineToInt(bad), ConvertError) << bad;
}

} // namespace

namespace {

TEST(SettingsReadTest, LinesAsFarAsTheyGo) {
  // Each line fills the next field, so missing lines leave login or password as nullopt. An
  // unended last line still counts, as the "6" in the fourth case shows. The fifth case drops
  // "...", "more" and "77" because six places are already read.
  const struct {
    const char* text;
    std::optional<std::string> login, password;
    std::vector<int> places;
  } cases[] = {
      {"", std::nullopt, std::nullopt, {}},
      {"so\r\n", "so", std::nullopt, {}},
      {"a\r\nplain\r\n9\r\n", "a", "plain", {9}},
      {"a\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6", "a", "", {1, 2, 3, 4, 5, 6}},
      {"a\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n...\r\nmore\r\n77\r\n", "a", "", {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    const SettingsRead read = readSettingsText(c.text);
    EXPECT_EQ(read.login, c.login) << c.text;
    EXPECT_EQ(read.password, c.password) << c.text;
    EXPECT_EQ(read.places, c.places) << c.text;
    EXPECT_FALSE(read.error) << c.text;
  }
}

TEST(SettingsReadTest, ABadNumberStopsThePlacesAndNamesTheLine) {
  // "12" is read and "xx" fails, so the "3" after it is never reached; the error text quotes the
  // bad line as 'xx'.
  const SettingsRead read = readSettingsText("a\r\n\r\n12\r\nxx\r\n3\r\n");
  EXPECT_EQ(read.places, std::vector<int>{12});
  ASSERT_TRUE(read.error);
  EXPECT_NE(read.error->find("'xx'"), std::string::npos);
}

TEST(SettingsReadTest, AProtectedPasswordLineOpensForThisUser) {
  // settingsLines takes the login, the password and three pairs of places. Read back as text, the
  // password comes out exactly as given and the pairs come out in order as six places.
  const std::vector<std::string> lines = settingsLines("ana", "s3gr&do", {1, 2}, {3, 4}, {5, 6});
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  const SettingsRead read = readSettingsText(text);
  EXPECT_EQ(read.password, "s3gr&do");
  EXPECT_EQ(read.places, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

} // namespace
