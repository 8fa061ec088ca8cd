#pragma once

// Releases are signed: beside every program file on the server lies its
// detached Ed25519 signature (the file's name + ".sig", 64 bytes), made with
// the release key that only the server's data folder holds. The client and
// the updater carry the public half as a setting and replace or start a
// program only when its bytes verify against it.

#include <array>
#include <optional>
#include <string>

using ReleaseKey = std::array<unsigned char, 32>;

inline constexpr const char* kSignatureSuffix = ".sig";
// The setting that holds the release's public key, as 64 hexadecimal digits.
inline constexpr const char* kReleaseKeySetting = "VORN_RELEASE_KEY";

// The key from its 64 hexadecimal digits (either case); nothing for any
// other text.
std::optional<ReleaseKey> parseReleaseKey(const std::string& hex);
std::string releaseKeyHex(const ReleaseKey& key);

// The key the environment sets; nothing when it is unset or not a key.
std::optional<ReleaseKey> releaseKeyFromEnvironment();

// Why a fetched program may not be used; Accepted when it may.
enum class ReleaseCheck { Accepted, NoKey, EmptyProgram, NoSignature, WrongSignature };

// An empty program is never accepted, and a signature of any length but 64
// bytes counts as missing.
ReleaseCheck checkRelease(const std::optional<ReleaseKey>& key, const std::string& program,
                          const std::string& signature);

// The signing side, for the server: a new key pair (the secret key is 64
// bytes, its public half the last 32), the public half of a secret key and
// a file's detached signature.
struct ReleaseKeyPair {
  std::string secretKey;
  ReleaseKey publicKey;
};
ReleaseKeyPair newReleaseKeyPair();
std::optional<ReleaseKey> publicKeyOf(const std::string& secretKey);
std::string signRelease(const std::string& secretKey, const std::string& program);
