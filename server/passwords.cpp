#include "server/passwords.h"

#include <atomic>
#include <semaphore>
#include <sodium.h>
#include <stdexcept>

namespace vornsrv {

namespace {

// libsodium's interactive limits: 64 MiB and two passes, tens of
// milliseconds a verification. Logins that repeat are answered from the
// login cache, so only new pairs and wrong passwords pay this.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// Each hash or verification holds kMemLimit bytes; a burst of wrong
// passwords waits here instead of taking a worker's worth of memory each.
constexpr std::ptrdiff_t kMaxAtOnce = 4;

std::counting_semaphore<kMaxAtOnce>& gate() {
  static std::counting_semaphore<kMaxAtOnce> semaphore(kMaxAtOnce);
  return semaphore;
}

class GateTurn {
public:
  GateTurn() { gate().acquire(); }
  ~GateTurn() { gate().release(); }
  GateTurn(const GateTurn&) = delete;
  GateTurn& operator=(const GateTurn&) = delete;
};

std::atomic<unsigned long> gVerifications{0};

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready)
    throw std::runtime_error("libsodium failed to start");
}

} // namespace

std::string hashPassword(const std::string& password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  GateTurn turn;
  if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
  initSodium();
  GateTurn turn;
  ++gVerifications;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool needsRehash(const std::string& hash) {
  initSodium();
  return crypto_pwhash_str_needs_rehash(hash.c_str(), kOpsLimit, kMemLimit) != 0;
}

void verifyDummyPassword(const std::string& password) {
  static const std::string dummy = hashPassword("dummy password for unknown logins");
  verifyPassword(dummy, password);
}

unsigned long verificationCount() {
  return gVerifications;
}

} // namespace vornsrv
