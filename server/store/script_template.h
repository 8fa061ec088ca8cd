#pragma once

#include <string>

namespace vornsrv {

// The text the tools window gives a new script, which the server gives the
// start script of a new adventure as well: a title comment, the return to
// the script itself and the end, lines ended by CR LF as the client's
// editor sends them.
std::string newScriptText(const std::string& name);

} // namespace vornsrv
