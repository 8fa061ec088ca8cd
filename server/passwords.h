#pragma once

#include <string>

namespace vornsrv {

// Argon2id hash in libsodium's self-describing text form, at its
// interactive limits.
std::string hashPassword(const std::string& password);
// True when `password` matches `hash`; false for a malformed hash too.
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

} // namespace vornsrv
