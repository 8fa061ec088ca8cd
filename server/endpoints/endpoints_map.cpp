// The map maker's compile: whether a script name is free, and storing a
// position's script whether or not it exists.
#include "server/endpoints/endpoints.h"

#include "server/endpoints/reply_lines.h"

namespace vornsrv {

namespace {

// The same words as a script created under a taken name.
const char* const kScriptExists = "Já existe este script!";

// "Ok" only when the adventure has no script of that name; the compile
// stores the position's script only then, unless it overwrites.
std::string testScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.param("Scp");
  checkScriptName(name);
  if (call.store.scriptSize(adventure.pfx, name))
    return kScriptExists;
  return call.store.scriptSize(adventure.pfx, newScriptName(name)) ? kScriptExists : "Ok";
}

// Creates the script or replaces its text, kept byte for byte. A body
// without the field "texto" is refused rather than storing an empty script
// over the author's text.
std::string storeScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  std::string name = call.param("Scp");
  checkScriptName(name);
  if (!call.store.scriptSize(adventure.pfx, name))
    name = newScriptName(name); // a new script: held to the rules of new names
  if (!call.part("texto"))
    return "Nenhum texto recebido!";
  call.store.putScript(adventure.pfx, name, call.field("texto"));
  return "Ok";
}

} // namespace

void addMapEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpTmScp.php", LoginRule::Required, testScript});
  routes.scripts.push_back(takingBody({"scpNkScp.php", LoginRule::Required, storeScript}));
}

} // namespace vornsrv
