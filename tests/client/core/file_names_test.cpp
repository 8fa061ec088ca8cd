/*
 * Checks staysInFolder: a name is refused when it is empty, is "." or "..", or holds a slash or a
 * backslash; dots elsewhere, a leading dot and accented letters are accepted.
 */
#include "client/core/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNamesTest, OnlyNamesThatStayInTheirFolder) {
  const struct {
    const char* name;
    bool stays;
  } cases[] = {
      {"sala.png", true}, {"a..b", true},    {".oculto", true}, {"ação.scp", true},
      {"", false},        {".", false},      {"..", false},     {"../fora", false},
      {"a/b", false},     {"/etc/x", false}, {"a\\b", false},   {"..\\fora", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(staysInFolder(c.name), c.stays) << '"' << c.name << '"';
}

} // namespace
