#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace vornsrv {

// A turn at the password work: each hash or verification holds 64 MiB for
// tens of milliseconds, so a few run at once and a few more wait; past
// those a request is answered busy at once instead of holding its worker
// in the queue. Sign-ups, rehashes and verifications share the one gate,
// and run on the password threads, one for each turn, while the worker
// that holds the turn waits.
class PasswordTurn {
public:
  // Each holds 64 MiB while it runs.
  static constexpr int kMostAtOnce = 4;
  // A waiting turn holds a worker; past this many waiting, a further one is
  // declined, so password work cannot take every worker.
  static constexpr int kMaxWaiting = 2 * kMostAtOnce;

  // kMostAtOnce, or fewer where the machine has too few cores to leave
  // one to the rest.
  static int maxAtOnce();

  // A turn, after waiting behind the ones that run; nothing when too many
  // wait already.
  static std::optional<PasswordTurn> take();
  // How many wait for a turn now.
  static int waiting();

  PasswordTurn(PasswordTurn&& other) noexcept;
  PasswordTurn& operator=(PasswordTurn&&) = delete;
  PasswordTurn(const PasswordTurn&) = delete;
  ~PasswordTurn();

private:
  PasswordTurn() = default;
  bool mHeld = true;
};

// Password work that found no turn: the caller answers busy.
class PasswordWorkDeclined : public std::runtime_error {
public:
  PasswordWorkDeclined() : std::runtime_error("too much password work waiting") {}
};

// Where the password work runs (PasswordTurn::maxAtOnce() threads).
class PasswordThreads;
PasswordThreads& passwordThreads();

// Argon2id hash in libsodium's self-describing text form, at its
// interactive limits.
std::string hashPassword(const std::string& password, const PasswordTurn& turn);
// Takes its own turn; throws PasswordWorkDeclined when none is free.
std::string hashPassword(const std::string& password);
// True when `password` matches `hash`; false for a malformed hash too.
bool verifyPassword(const std::string& hash, const std::string& password, const PasswordTurn& turn);
// True when `hash` was made with other limits than hashPassword uses now
// (an older, cheaper hash), so a good login should store a fresh one.
bool needsRehash(const std::string& hash);
// Spends the time of one verification, so an unknown login answers as slowly
// as a wrong password and cannot be told apart by timing.
void verifyDummyPassword(const std::string& password, const PasswordTurn& turn);
// How many verifications this process has run, dummy ones too, and how
// many hashes it has made: the cost a request paid, counted rather than
// timed.
unsigned long verificationCount();
unsigned long hashCount();

} // namespace vornsrv
