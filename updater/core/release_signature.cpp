/*
 * Wraps libsodium's Ed25519 detached signatures for releases. It reads and prints the 32-byte
 * public key as hex, checks a fetched program against a key, and on the signing side makes key
 * pairs, recovers a public key and signs. libsodium is started again in each function that calls
 * its signing routines; the hex helpers run without it. checkRelease tests its conditions in a
 * fixed order, so the reason it returns is the first that applies.
 */
#include "updater/core/release_signature.h"

#include <cstdlib>
#include <sodium.h>
#include <stdexcept>

namespace {

void initSodium() {
  // sodium_init returns 1 when already started, so calling it on every use fails only on -1.
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium could not be started");
}

const unsigned char* bytesOf(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

std::optional<ReleaseKey> parseReleaseKey(const std::string& hex) {
  ReleaseKey key;
  std::size_t length = 0;
  const char* end = nullptr;
  // The length check comes first, so 63 or 65 digits are refused before decoding; after it, the
  // decoded length must be exactly 32 and the parse must stop at the text's end, so any
  // non-hexadecimal character fails.
  if (hex.size() != key.size() * 2 ||
      sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, &end) != 0 ||
      length != key.size() || end != hex.data() + hex.size())
    return std::nullopt;
  return key;
}

std::string releaseKeyHex(const ReleaseKey& key) {
  // 65 bytes: 64 digits and the terminating NUL that sodium_bin2hex writes.
  char hex[sizeof(ReleaseKey) * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, key.data(), key.size());
  return hex;
}

std::optional<ReleaseKey> releaseKeyFromEnvironment() {
  const char* value = std::getenv(kReleaseKeySetting);
  return value ? parseReleaseKey(value) : std::nullopt;
}

ReleaseCheck checkRelease(const std::optional<ReleaseKey>& key, const std::string& program,
                          const std::string& signature) {
  if (!key)
    return ReleaseCheck::NoKey;
  if (program.empty())
    return ReleaseCheck::EmptyProgram;
  // An empty signature also lands here, as fetchRelease leaves it when the server answers 404.
  if (signature.size() != crypto_sign_BYTES)
    return ReleaseCheck::NoSignature;
  initSodium();
  const int verified = crypto_sign_verify_detached(bytesOf(signature), bytesOf(program),
                                                   program.size(), key->data());
  return verified == 0 ? ReleaseCheck::Accepted : ReleaseCheck::WrongSignature;
}

ReleaseKeyPair newReleaseKeyPair() {
  initSodium();
  ReleaseKeyPair pair;
  // Sized to 64 bytes before the call, which writes into the string's buffer.
  pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
  crypto_sign_keypair(pair.publicKey.data(),
                      reinterpret_cast<unsigned char*>(pair.secretKey.data()));
  return pair;
}

std::optional<ReleaseKey> publicKeyOf(const std::string& secretKey) {
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
    return std::nullopt;
  initSodium();
  ReleaseKey key;
  // The Ed25519 secret key carries its public half in its last 32 bytes; this copies them out.
  crypto_sign_ed25519_sk_to_pk(key.data(), bytesOf(secretKey));
  return key;
}

std::string signRelease(const std::string& secretKey, const std::string& program) {
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
    throw std::invalid_argument("not a release key");
  initSodium();
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       bytesOf(program), program.size(), bytesOf(secretKey));
  return signature;
}
