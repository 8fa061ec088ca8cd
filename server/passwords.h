#pragma once

#include <stdexcept>
#include <string>

namespace vornsrv {

// Argon2id hash in libsodium's self-describing text form, at its
// interactive limits.
std::string hashPassword(const std::string& password);
// True when `password` matches `hash`; false for a malformed hash too.
// Throws VerificationDeclined instead of verifying when too many
// verifications wait already, or while a DeclineVerifications lives on this
// thread.
bool verifyPassword(const std::string& hash, const std::string& password);
// True when `hash` was made with other limits than hashPassword uses now
// (an older, cheaper hash), so a good login should store a fresh one.
bool needsRehash(const std::string& hash);
// Spends the time of one verification, so an unknown login answers as slowly
// as a wrong password and cannot be told apart by timing.
void verifyDummyPassword(const std::string& password);
// How many verifications this process has run, dummy ones too: the cost a
// login paid, counted rather than timed.
unsigned long verificationCount();

// A verification that was not run: the caller answers at once instead of
// holding its worker in the queue.
class VerificationDeclined : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// While one lives, verifications on this thread are declined: a locked
// login lets through a pair already verified, and nothing that needs a
// verification.
class DeclineVerifications {
public:
  DeclineVerifications();
  ~DeclineVerifications();
  DeclineVerifications(const DeclineVerifications&) = delete;
  DeclineVerifications& operator=(const DeclineVerifications&) = delete;

private:
  bool mWasDeclining;
};

} // namespace vornsrv
