#pragma once

#include "updater/core/release_signature.h"

#include <cstdlib>
#include <string>

namespace test_support {

// A release key of the test's own, set as the programs' setting while the
// object lives (programs the test starts inherit it) and unset after.
class TestReleaseKey {
public:
  TestReleaseKey() : mPair(newReleaseKeyPair()) {
    setenv(kReleaseKeySetting, releaseKeyHex(mPair.publicKey).c_str(), 1);
  }
  ~TestReleaseKey() { unsetenv(kReleaseKeySetting); }
  TestReleaseKey(const TestReleaseKey&) = delete;
  TestReleaseKey& operator=(const TestReleaseKey&) = delete;

  std::string sign(const std::string& program) const {
    return signRelease(mPair.secretKey, program);
  }
  std::string publicKeyHex() const { return releaseKeyHex(mPair.publicKey); }

private:
  ReleaseKeyPair mPair;
};

} // namespace test_support
