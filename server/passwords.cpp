#include "server/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace vornsrv {

namespace {

// This is a stand-in server for development and tests, where logins arrive in
// bursts (the client logs in on every start, the load benchmark thousands of
// times). The minimum operation count with 1 MiB of memory keeps a
// verification near a millisecond, far under the 50 ms a login may take,
// while the hashes stay salted Argon2id rather than anything reversible.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
constexpr size_t kMemLimit = 1024 * 1024;

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready)
    throw std::runtime_error("libsodium failed to start");
}

} // namespace

std::string hashPassword(const std::string& password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
  initSodium();
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void verifyDummyPassword(const std::string& password) {
  static const std::string dummy = hashPassword("dummy password for unknown logins");
  verifyPassword(dummy, password);
}

} // namespace vornsrv
