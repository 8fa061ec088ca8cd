#include "updater/core/updater_arguments.h"

#include "updater/core/updater_token.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// The arguments must start with exactly this token.
const std::string kToken = UpdaterToken;
// The base must come back unchanged in baseUrl.
const std::string kBase = "http://127.0.0.1:8460/vornnc/";

// Starts that are not the client's end the updater at once.
TEST(UpdaterArgumentsTest, WhatEndsTheUpdater) {
  // The upper-case copy differs only in case, and it is refused, so the token comparison is
  // case-sensitive.
  std::string upper = kToken;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The token alone is refused, and so is an empty base. The file name must be a plain name inside
  // the updater's folder: no slash or backslash, not "." or "..", and no control character.
  const struct {
    const char* why;
    Args args;
  } kCases[] = {
      {"no arguments", {}},
      {"the token alone", {kToken}},
      {"the token in upper case", {upper, kBase}},
      {"another token", {"abcdefg", kBase}},
      {"an empty base address", {kToken, "", "script", "VORNscript"}},
      {"a file in another folder", {kToken, kBase, "script", "../VORNscript"}},
      {"an absolute file name", {kToken, kBase, "script", "/usr/bin/VORNscript"}},
      {"a backslash", {kToken, kBase, "script", "..\\VORNscript"}},
      {"the folder itself", {kToken, kBase, "script", "."}},
      {"its parent", {kToken, kBase, "script", ".."}},
      {"a control character", {kToken, kBase, "script", "VORN\nscript"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(readUpdaterArguments(c.args));
  }
}

TEST(UpdaterArgumentsTest, TitleAndFileName) {
  // A non-empty title becomes "VORN Quivela - " plus the title, and an empty one stays empty. With
  // only token and base, both title and file name are empty. Dots inside a name are allowed.
  const struct {
    const char* why;
    Args args;
    std::string title;
    std::string fileName;
  } kCases[] = {
      {"token and base only", {kToken, kBase}, "", ""},
      {"as the client starts it",
       {kToken, kBase, "script", "VORNscript"},
       "VORN Quivela - script",
       "VORNscript"},
      {"an empty title", {kToken, kBase, "", "VORNscript"}, "", "VORNscript"},
      {"dots inside a name",
       {kToken, kBase, "script", "VORN..script.exe"},
       "VORN Quivela - script",
       "VORN..script.exe"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    const auto read = readUpdaterArguments(c.args);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->baseUrl, kBase);
    EXPECT_EQ(read->title, c.title);
    EXPECT_EQ(read->fileName, c.fileName);
  }
}

} // namespace
