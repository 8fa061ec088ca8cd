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
// A waiting verification holds an HTTP worker; past this many waiting, a
// further one is declined, so wrong passwords cannot take every worker.
constexpr int kMaxWaiting = 2 * kMaxAtOnce;

std::counting_semaphore<kMaxAtOnce>& gate() {
  static std::counting_semaphore<kMaxAtOnce> semaphore(kMaxAtOnce);
  return semaphore;
}

std::atomic<int> gWaiting{0};
thread_local bool tDeclining = false;

class GateTurn {
public:
  // A bounded turn is declined rather than wait behind kMaxWaiting others.
  explicit GateTurn(bool bounded) {
    if (gate().try_acquire())
      return;
    if (bounded && gWaiting.fetch_add(1) >= kMaxWaiting) {
      --gWaiting;
      throw VerificationDeclined("too many password verifications waiting");
    }
    gate().acquire();
    if (bounded)
      --gWaiting;
  }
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
  GateTurn turn(false);
  if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
  initSodium();
  if (tDeclining)
    throw VerificationDeclined("password verifications declined here");
  GateTurn turn(true);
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

DeclineVerifications::DeclineVerifications() : mWasDeclining(tDeclining) {
  tDeclining = true;
}

DeclineVerifications::~DeclineVerifications() {
  tDeclining = mWasDeclining;
}

} // namespace vornsrv
