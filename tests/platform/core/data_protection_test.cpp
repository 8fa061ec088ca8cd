/*
 * Tests for protectData and unprotectData, which seal bytes into base64 text with a per-user key
 * file found through dataKeyPath under XDG_CONFIG_HOME. protectData creates the key on first use,
 * with mode 0600 in a VORNscript folder of mode 0700, and reuses it afterwards. Sealing the same
 * text twice gives different results, yet both open. unprotectData returns nullopt for another
 * user's key, a missing key or damaged text, and never creates a key. OtherUser switches
 * XDG_CONFIG_HOME to a fresh folder to play a second user.
 */
#include "platform/core/data_protection.h"

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::dataKeyPath;
using platform::protectData;
using platform::unprotectData;

// Points XDG_CONFIG_HOME at a folder of its own for the test's life, as a
// second user of the machine would have.
class OtherUser {
public:
  OtherUser() : mOld(std::getenv("XDG_CONFIG_HOME")) {
    setenv("XDG_CONFIG_HOME", mConfig.path().c_str(), 1);
  }
  // The previous XDG_CONFIG_HOME is restored, so later tests find the first user's key again.
  ~OtherUser() { setenv("XDG_CONFIG_HOME", mOld.c_str(), 1); }
  const test_support::TempDir& config() const { return mConfig; }

private:
  std::string mOld;
  test_support::TempDir mConfig{"other-user"};
};

TEST(DataProtectionTest, RoundTripOfAnyBytes) {
  // The cases are empty input, plain text, nine bytes with an embedded NUL, accented UTF-8 and
  // CRLF (the length keeps the NUL from ending the string), and 500 bytes.
  for (const std::string& plain : {std::string(), std::string("segredo"),
                                   std::string("s\0nha\xc3\xa7\r\n", 9), std::string(500, 'x')}) {
    std::string sealed = protectData(plain);
    EXPECT_EQ(sealed.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(unprotectData(sealed), plain);
  }
}

TEST(DataProtectionTest, SameTextProtectsDifferentlyEachTime) {
  EXPECT_NE(protectData("senha"), protectData("senha"));
}

TEST(DataProtectionTest, KeyFileIsPrivateToTheUser) {
  OtherUser user;
  // The seal is only made to create the other user's key file, whose modes are then checked.
  protectData("senha");
  EXPECT_EQ(dataKeyPath(), user.config().path() + "/VORNscript/datakey");
  struct stat info;
  ASSERT_EQ(stat(dataKeyPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((user.config().path() + "/VORNscript").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(DataProtectionTest, KeyIsKeptBetweenCalls) {
  std::string sealed = protectData("senha");
  std::string key = test_support::readFile(dataKeyPath());
  // A second seal must leave the key file byte for byte as it was, or the first sealed text would
  // no longer open.
  protectData("outra");
  EXPECT_EQ(test_support::readFile(dataKeyPath()), key);
  EXPECT_EQ(unprotectData(sealed), "senha");
}

TEST(DataProtectionTest, AnotherUsersKeyDoesNotOpenIt) {
  std::string sealed = protectData("senha");
  OtherUser user;
  // A key file of another content is written for the second user, so the text sealed under the
  // first user's key must not open with it.
  mkdir((user.config().path() + "/VORNscript").c_str(), 0700);
  test_support::writeFile(dataKeyPath(), std::string(32, '\x5a'));
  EXPECT_EQ(unprotectData(sealed), std::nullopt);
}

TEST(DataProtectionTest, WithoutAKeyNothingOpensAndNoKeyIsMade) {
  std::string sealed = protectData("senha");
  OtherUser user;
  EXPECT_EQ(unprotectData(sealed), std::nullopt);
  struct stat info;
  EXPECT_NE(stat(dataKeyPath().c_str(), &info), 0);
}

TEST(DataProtectionTest, DamagedTextGivesNothing) {
  std::string sealed = protectData("senha");
  std::string flipped = sealed;
  // The byte at index 10 is swapped between A and B, so it always changes and stays within the
  // base64 alphabet.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  // The cases are empty text, non-base64 text, base64 text that protectData never made, a
  // truncation, the flipped text, and one extra character.
  const std::string cases[] = {"",      "not base64!", "c2VuaGE=", sealed.substr(0, 20),
                               flipped, sealed + "x"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(unprotectData(text), std::nullopt);
  }
}

} // namespace
