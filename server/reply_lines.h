#pragma once

#include <string>
#include <vector>

namespace vornsrv {

// An Ok reply whose data lines survive the client's line reader: a break
// inside a value would split it into two items, and an empty last line
// would vanish with the final break, leaving a reader that counts its lines
// one short. Breaks become blanks and an empty last line is sent as a blank
// (the readers that count lines trim them).
std::string okLines(std::vector<std::string> lines);

std::string blanksToUnderscores(std::string text);
std::string underscoresToBlanks(std::string text);

// Characters of a UTF-8 text (bytes that do not continue a sequence).
size_t characterCount(const std::string& text);

// Throws ReplyError unless `name` may name a script: not empty, at most
// kMaxScriptName bytes, clean text (isCleanText), nothing a file name would
// take for a folder (isPathLike). Anything else (quotes, blanks) is kept as
// sent.
void checkScriptName(const std::string& name);
inline constexpr size_t kMaxScriptName = 100;

} // namespace vornsrv
