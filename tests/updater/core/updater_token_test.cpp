/*
 * Checks the shared updater token: exactly seven characters, each a lower-case letter or a digit.
 */
#include "updater/core/updater_token.h"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(UpdaterTokenTest, SevenLowerCaseLettersOrDigits) {
  ASSERT_EQ(std::strlen(UpdaterToken), 7u);
  for (const char* c = UpdaterToken; *c; ++c)
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(*c)) ||
                std::isdigit(static_cast<unsigned char>(*c)));
}

} // namespace
