#pragma once

// Golden folders: a folder a case, each holding its input and the expected
// output. A test walks the cases it finds on disk, so a new case is a new
// folder. With VORN_REGENERATE_GOLDEN=1 in the environment the expected
// files are written from what the code gives and the cases are skipped:
// read every rewritten file before keeping it. Header-only, so that each
// golden test links only what it links already.

#include "platform/core/string_list.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// The case folders under root, sorted by name; only those holding a file
// named marker when one is given.
inline std::vector<std::string> goldenCases(const std::filesystem::path& root,
                                            const std::string& marker = {}) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.is_directory() && (marker.empty() || std::filesystem::exists(entry.path() / marker)))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline bool regeneratingGolden() {
  return std::getenv("VORN_REGENERATE_GOLDEN") != nullptr;
}

// Where two listings part, for a message that reads like a diff, then
// the whole of what the code gave.
inline std::string goldenDiff(const std::vector<std::string>& want,
                              const std::vector<std::string>& got) {
  std::ostringstream out;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g)
      continue;
    out << "first difference at line " << i + 1 << ":\n";
    out << "- " << (w ? *w : "(no line)") << "\n+ " << (g ? *g : "(no line)") << "\n";
    break;
  }
  out << "--- whole output ---\n";
  for (const std::string& line : got)
    out << line << "\n";
  return out.str();
}

// The lines the code gave match the expected file's lines (split at CR,
// LF or both, as the programs split them). Regenerating writes them one a
// line and skips the test.
inline void expectGoldenLines(const std::filesystem::path& expected,
                              const std::vector<std::string>& actual) {
  if (regeneratingGolden()) {
    std::string text;
    for (const std::string& line : actual)
      text += line + "\n";
    writeFile(expected.string(), text);
    GTEST_SKIP() << "rewrote " << expected;
  }
  const std::vector<std::string> want = platform::splitLines(readFile(expected.string()));
  EXPECT_TRUE(want == actual) << expected << " differs\n" << goldenDiff(want, actual);
}

// A text's lines at LF, for showing where two texts part.
inline std::vector<std::string> shownLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The text the code gave is the expected file, byte for byte.
// Regenerating writes it as it is and skips the test.
inline void expectGoldenText(const std::filesystem::path& expected, const std::string& actual) {
  if (regeneratingGolden()) {
    writeFile(expected.string(), actual);
    GTEST_SKIP() << "rewrote " << expected;
  }
  const std::string want = readFile(expected.string());
  EXPECT_TRUE(want == actual) << expected << " differs\n"
                              << goldenDiff(shownLines(want), shownLines(actual));
}

} // namespace test_support
