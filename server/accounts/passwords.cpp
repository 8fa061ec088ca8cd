#include "server/accounts/passwords.h"

#include "server/accounts/password_threads.h"

#include <atomic>
#include <sched.h>
#include <semaphore>
#include <sodium.h>
#include <stdexcept>
#include <thread>

namespace vornsrv {

namespace {

// libsodium's interactive limits: 64 MiB and two passes, tens of
// milliseconds a verification. Logins that repeat are answered from the
// login cache, so only new pairs and wrong passwords pay this.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

constexpr std::ptrdiff_t kMostAtOnce = PasswordTurn::kMostAtOnce;

std::counting_semaphore<kMostAtOnce>& gate() {
  static std::counting_semaphore<kMostAtOnce> semaphore(PasswordTurn::maxAtOnce());
  return semaphore;
}

std::atomic<int> gWaiting{0};
std::atomic<unsigned long> gVerifications{0};
std::atomic<unsigned long> gHashes{0};

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready)
    throw std::runtime_error("libsodium failed to start");
}

std::string hashWithoutTurn(const std::string& password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  int made = -1;
  passwordThreads().run([&] {
    made = crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit);
  });
  if (made != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

// The cores this process may run on, which a container or taskset may
// make fewer than the machine's.
unsigned usableCores() {
  cpu_set_t cores;
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0)
    return static_cast<unsigned>(CPU_COUNT(&cores));
  return std::thread::hardware_concurrency();
}

} // namespace

int PasswordTurn::maxAtOnce() {
  static const int count = PasswordThreads::countFor(usableCores(), kMostAtOnce);
  return count;
}

// Never destroyed: a worker may still wait on it while the process ends.
PasswordThreads& passwordThreads() {
  static PasswordThreads* const threads = new PasswordThreads(PasswordTurn::maxAtOnce());
  return *threads;
}

std::optional<PasswordTurn> PasswordTurn::take() {
  if (!gate().try_acquire()) {
    if (gWaiting.fetch_add(1) >= PasswordTurn::kMaxWaiting) {
      --gWaiting;
      return std::nullopt;
    }
    gate().acquire();
    --gWaiting;
  }
  return PasswordTurn();
}

int PasswordTurn::waiting() {
  return gWaiting;
}

PasswordTurn::PasswordTurn(PasswordTurn&& other) noexcept : mHeld(other.mHeld) {
  other.mHeld = false;
}

PasswordTurn::~PasswordTurn() {
  if (mHeld)
    gate().release();
}

std::string hashPassword(const std::string& password, const PasswordTurn&) {
  ++gHashes;
  return hashWithoutTurn(password);
}

std::string hashPassword(const std::string& password) {
  const auto turn = PasswordTurn::take();
  if (!turn)
    throw PasswordWorkDeclined();
  return hashPassword(password, *turn);
}

bool verifyPassword(const std::string& hash, const std::string& password, const PasswordTurn&) {
  initSodium();
  ++gVerifications;
  bool matches = false;
  passwordThreads().run([&] {
    matches = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  });
  return matches;
}

bool needsRehash(const std::string& hash) {
  initSodium();
  return crypto_pwhash_str_needs_rehash(hash.c_str(), kOpsLimit, kMemLimit) != 0;
}

void verifyDummyPassword(const std::string& password, const PasswordTurn& turn) {
  // Made once, on the first unknown login, inside that login's turn.
  static const std::string dummy = hashWithoutTurn("dummy password for unknown logins");
  verifyPassword(dummy, password, turn);
}

unsigned long verificationCount() {
  return gVerifications;
}

unsigned long hashCount() {
  return gHashes;
}

} // namespace vornsrv
