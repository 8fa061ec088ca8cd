// Script texts of an adventure: read, create, store, delete, rename.
#include "server/endpoints.h"

#include "server/reply_lines.h"
#include "server/script_template.h"

#include <httplib.h>

namespace vornsrv {

std::string newScriptText(const std::string& name) {
  return "//=== Script: " + name + " ==============================\r\n  retscp= " + name +
         "\r\n  fim\r\n";
}

namespace {

const char* const kNoScript = "Script não encontrado!";
const char* const kScriptExists = "Já existe este script!";

// "Ok", then the text exactly as stored; the reader drops the first line
// and keeps the rest.
std::string getScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const auto text = call.store.script(adventure.pfx, call.param("Scp"));
  if (!text)
    return kNoScript;
  return text->empty() ? "Ok" : "Ok\r\n" + *text;
}

std::string newScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.param("Scp");
  checkScriptName(name);
  if (call.store.script(adventure.pfx, name))
    return kScriptExists;
  call.store.putScript(adventure.pfx, name, newScriptText(name));
  return "Ok";
}

// The text of the field "texto" is kept byte for byte, breaks included. A
// body without that field is refused rather than storing an empty script
// over the author's text.
std::string putScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.param("Scp");
  checkScriptName(name);
  if (!call.part("texto"))
    return "Nenhum texto recebido!";
  call.store.putScript(adventure.pfx, name, call.field("texto"));
  return "Ok";
}

std::string deleteScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  return call.store.deleteScript(adventure.pfx, call.param("Scp")) ? "Ok" : kNoScript;
}

// The adventure's start script follows a rename, so the adventure keeps
// opening where it did.
std::string renameScript(ScriptCall& call) {
  Adventure adventure = call.requireEditable("Pfx");
  const std::string from = call.param("Scp");
  const std::string to = call.param("Nvs");
  checkScriptName(to);
  if (!call.store.script(adventure.pfx, from))
    return kNoScript;
  if (from == to || call.store.script(adventure.pfx, to))
    return kScriptExists;
  if (!call.store.renameScript(adventure.pfx, from, to))
    return kScriptExists;
  if (adventure.params.startScript == from) {
    adventure.params.startScript = to;
    call.store.setAdventureParams(adventure.pfx, adventure.params);
  }
  return "Ok";
}

} // namespace

void addScriptEndpoints(Routes& routes) {
  routes.scripts.push_back({"qncGtScp.php", LoginRule::Required, getScript});
  routes.scripts.push_back({"mobNwScp.php", LoginRule::Required, newScript});
  routes.scripts.push_back({"qncPtScp.php", LoginRule::Required, putScript});
  routes.scripts.push_back({"scpDtScp.php", LoginRule::Required, deleteScript});
  routes.scripts.push_back({"scpRnScp.php", LoginRule::Required, renameScript});
}

} // namespace vornsrv
