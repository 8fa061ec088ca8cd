/*
 * Checks the release-key helpers: hex text of a public key both ways, the key read from the
 * environment, and each outcome of checkRelease. Every test makes fresh key pairs, so no fixed key
 * is relied on.
 */
#include "updater/core/release_signature.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(ReleaseSignatureTest, TheKeyIsSixtyFourHexDigits) {
  const ReleaseKeyPair pair = newReleaseKeyPair();
  const std::string hex = releaseKeyHex(pair.publicKey);
  // Two hex digits per byte, so the public key holds 32 bytes.
  ASSERT_EQ(hex.size(), 64u);
  EXPECT_EQ(parseReleaseKey(hex), pair.publicKey);
  std::string upper = hex;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Parsing ignores case: upper-case digits give the same key.
  EXPECT_EQ(parseReleaseKey(upper), pair.publicKey);
  // Refused forms: empty, 62 digits, 66 digits, a non-hex character, a leading space, and 62
  // digits followed by ":0".
  for (const std::string& bad : {std::string(), hex.substr(2), hex + "00", hex.substr(1) + "g",
                                 " " + hex.substr(1), hex.substr(0, 62) + ":0"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseReleaseKey(bad));
  }
  EXPECT_EQ(publicKeyOf(pair.secretKey), pair.publicKey);
  // A secret key of the wrong length yields no public key.
  EXPECT_FALSE(publicKeyOf("short"));
}

TEST(ReleaseSignatureTest, TheSettingComesFromTheEnvironment) {
  const ReleaseKeyPair pair = newReleaseKeyPair();
  // setenv overwrites any earlier value. Unreadable text and an unset variable both give no key.
  setenv(kReleaseKeySetting, releaseKeyHex(pair.publicKey).c_str(), 1);
  EXPECT_EQ(releaseKeyFromEnvironment(), pair.publicKey);
  setenv(kReleaseKeySetting, "not a key", 1);
  EXPECT_FALSE(releaseKeyFromEnvironment());
  unsetenv(kReleaseKeySetting);
  EXPECT_FALSE(releaseKeyFromEnvironment());
}

TEST(ReleaseSignatureTest, OnlyTheReleaseKeysSignatureOfTheseBytesIsAccepted) {
  const ReleaseKeyPair release = newReleaseKeyPair();
  const ReleaseKeyPair other = newReleaseKeyPair();
  const std::string program = "#!/bin/sh\necho new\n";
  const std::string signature = signRelease(release.secretKey, program);
  // Any other length counts as no signature, as the cut and lengthened cases below show.
  ASSERT_EQ(signature.size(), 64u);
  std::string flipped = signature;
  // XOR with 1 flips the lowest bit of one byte and keeps the length, so it must fail as a wrong
  // signature, not a missing one.
  flipped[10] = static_cast<char>(flipped[10] ^ 1);
  const std::optional<ReleaseKey> key = release.publicKey;
  // A valid signature still loses to a missing key and to an empty program, each of which has its
  // own outcome.
  const struct {
    const char* why;
    std::optional<ReleaseKey> key;
    std::string program;
    std::string signature;
    ReleaseCheck expected;
  } kCases[] = {
      {"signed", key, program, signature, ReleaseCheck::Accepted},
      {"no key set", std::nullopt, program, signature, ReleaseCheck::NoKey},
      {"an empty program", key, "", signRelease(release.secretKey, ""), ReleaseCheck::EmptyProgram},
      {"no signature", key, program, "", ReleaseCheck::NoSignature},
      {"a cut signature", key, program, signature.substr(0, 63), ReleaseCheck::NoSignature},
      {"a longer one", key, program, signature + "x", ReleaseCheck::NoSignature},
      {"a changed byte", key, program + " ", signature, ReleaseCheck::WrongSignature},
      {"a truncated program", key, program.substr(0, 5), signature, ReleaseCheck::WrongSignature},
      {"a flipped signature bit", key, program, flipped, ReleaseCheck::WrongSignature},
      {"another key's signature", key, program, signRelease(other.secretKey, program),
       ReleaseCheck::WrongSignature},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(checkRelease(c.key, c.program, c.signature), c.expected);
  }
}

} // namespace
