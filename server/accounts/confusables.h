#pragma once

#include <string>

namespace vornsrv {

// Whether a new login keeps to the characters Unicode recommends for
// identifiers (plus ".", "-", "_" and "@"), all of one script, so no login
// mixes a Cyrillic "а" into Latin letters or borrows full-width forms.
bool isLoginOfOneScript(const std::string& login);

// The forms two names share when they look alike (Unicode's confusable
// skeleton). A login's ignores letter case too, as its uniqueness always
// did; an object's is taken of the name as the list shows it ("_" as a
// blank).
std::string loginSkeleton(const std::string& login);
std::string shownNameSkeleton(const std::string& name);
// The rules the skeletons follow: stored skeletons made under another value
// are made anew when a store opens, so change it with the rules.
inline constexpr const char* kSkeletonRules = "2";

} // namespace vornsrv
