#pragma once

#include <string>

namespace vornsrv {

// Argon2id hash in libsodium's self-describing text form.
std::string hashPassword(const std::string& password);
// True when `password` matches `hash`; false for a malformed hash too.
bool verifyPassword(const std::string& hash, const std::string& password);
// Spends the time of one verification, so an unknown login answers as slowly
// as a wrong password and cannot be told apart by timing.
void verifyDummyPassword(const std::string& password);

} // namespace vornsrv
