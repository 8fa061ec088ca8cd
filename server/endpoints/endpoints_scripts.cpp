// Script texts of an adventure: read, create, store, delete, rename.
#include "server/endpoints/endpoints.h"

#include "server/endpoints/reply_lines.h"
#include "server/store/script_template.h"

namespace vornsrv {

std::string newScriptText(const std::string& name) {
  return "//=== Script: " + name + " ==============================\r\n  retscp= " + name +
         "\r\n  fim\r\n";
}

namespace {

const char* const kNoScript = "Script não encontrado!";
const char* const kScriptExists = "Já existe este script!";
const char* const kStoreIntoMissing =
    "Script não encontrado! Ele foi renomeado ou apagado; o texto não foi gravado.";

// "Ok", then the text exactly as stored; the reader drops the first line
// and keeps the rest. The text is read only once the reply budget has room
// for it while it is read and made into the reply (two copies at most).
std::string getScript(ScriptCall& call, ReplyBudget& budget) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.param("Scp");
  const auto size = call.store.scriptSize(adventure.pfx, name, call.snapshot);
  if (!size)
    return kNoScript;
  const auto share = budget.take(2 * *size + 4);
  if (!share)
    return texts::kServerBusy;
  auto text = call.store.script(adventure.pfx, name, call.snapshot);
  if (!text)
    return kNoScript;
  std::string reply = text->empty() ? "Ok" : "Ok\r\n" + *text;
  text.reset();
  share->resize(reply.size());
  call.replyHeld = share;
  return reply;
}

std::string newScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = newScriptName(call.param("Scp"));
  // A plain insert: a text stored meanwhile is never replaced by the template.
  return call.store.addScript(adventure.pfx, name, newScriptText(name)) ? "Ok" : kScriptExists;
}

// The text of the field "texto" is kept byte for byte, breaks included. A
// body without that field is refused rather than storing an empty script
// over the author's text. Only a script that exists is stored into: one
// renamed or deleted meanwhile is not made anew under its old name.
std::string putScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.param("Scp");
  checkScriptName(name);
  if (!call.part("texto"))
    return "Nenhum texto recebido!";
  if (!call.store.updateScript(adventure.pfx, name, call.field("texto")))
    return kStoreIntoMissing;
  return "Ok";
}

std::string deleteScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  return call.store.deleteScript(adventure.pfx, call.param("Scp")) ? "Ok" : kNoScript;
}

// The adventure's start script follows a rename, so the adventure keeps
// opening where it did.
std::string renameScript(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string to = newScriptName(call.param("Nvs"));
  switch (call.store.renameScript(adventure.pfx, call.param("Scp"), to)) {
  case RenameResult::Done:
    return "Ok";
  case RenameResult::Missing:
    return kNoScript;
  case RenameResult::Taken:
    break;
  }
  return kScriptExists;
}

} // namespace

void addScriptEndpoints(Routes& routes) {
  const std::shared_ptr<ReplyBudget> budget = routes.replyBudget;
  routes.scripts.push_back(
      readingOnly({"qncGtScp.php", LoginRule::Required,
                   [budget](ScriptCall& call) { return getScript(call, *budget); }}));
  routes.scripts.push_back({"mobNwScp.php", LoginRule::Required, newScript});
  routes.scripts.push_back(takingBody({"qncPtScp.php", LoginRule::Required, putScript}));
  routes.scripts.push_back({"scpDtScp.php", LoginRule::Required, deleteScript});
  routes.scripts.push_back({"scpRnScp.php", LoginRule::Required, renameScript});
}

} // namespace vornsrv
