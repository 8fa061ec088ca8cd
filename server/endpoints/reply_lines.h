#pragma once

#include "server/accounts/names.h"

#include <string>
#include <vector>

namespace vornsrv {

// An Ok reply whose data lines survive the client's line reader: a break
// inside a value would split it into two items, and an empty last line
// would vanish with the final break, leaving a reader that counts its lines
// one short. Breaks become blanks and an empty last line is sent as a blank
// (the readers that count lines trim them).
std::string okLines(std::vector<std::string> lines);

// Characters of a UTF-8 text (bytes that do not continue a sequence).
size_t characterCount(const std::string& text);

// Throws ReplyError unless `name` may name a script: not empty, at most
// kMaxScriptName bytes, clean text (isCleanText), nothing a file name would
// take for a folder (isPathLike). Anything else (quotes, blanks) is kept as
// sent.
void checkScriptName(const std::string& name);
inline constexpr size_t kMaxScriptName = 100;

// A name a new script, adventure or object takes (a rename's new name
// too), in its composed form; throws ReplyError, naming the fault, for one
// that would not show as the name it is (nameFault): blanks alone, a blank
// at an end, an invisible or formatting character. Names already stored
// are not held to these rules, so they stay readable and renamable.
// newScriptName checks the name as checkScriptName does first.
std::string newScriptName(const std::string& name);
// `name` with its blanks already "_", as adventures keep it.
std::string newAdventureName(const std::string& name);
// The texts that name a fault, after "Nome de script inválido!" and the like.
std::string nameFaultText(const std::string& invalid, const std::string& define, NameFault fault);

} // namespace vornsrv
