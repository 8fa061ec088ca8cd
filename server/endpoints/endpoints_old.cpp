// The editor's converter page: an account's old-format adventures, their
// positions and links, deleting a position, the edit mode, and the scripts
// converted from positions, filed in the adventure of the same name.
#include "server/endpoints/endpoints.h"

#include "server/endpoints/reply_lines.h"
#include "server/store/script_template.h"

namespace vornsrv {

namespace {

const char* const kNoPosition = "Posição não encontrada!";
const char* const kBadMode = "Modo inválido! Use sm ou **.";
const char* const kScriptExists = "Já existe este script!";
const char* const kStoreIntoMissing = "Script não encontrado! O texto não foi gravado.";

// The old adventure named by `key` (blanks taken as "_", the form it is
// kept in), when it is the logged-in account's.
std::string requireOldAdventure(ScriptCall& call, const std::string& key) {
  const Account& who = call.requireAccount();
  const std::string name = blanksToUnderscores(call.param(key));
  const auto owner = call.store.oldAdventureOwner(name);
  if (!owner)
    throw ReplyError(texts::kNoAdventure);
  if (*owner != who.id)
    throw ReplyError(texts::kNotEditor);
  return name;
}

OldPosition requirePosition(ScriptCall& call) {
  const std::string adventure = requireOldAdventure(call, "Nome");
  auto position = call.store.oldPosition(adventure, call.param("Psc"));
  if (!position)
    throw ReplyError(kNoPosition);
  return *position;
}

std::string listOldAdventures(ScriptCall& call) {
  return okLines(call.store.oldAdventures(call.requireAccount().id));
}

std::string listPositions(ScriptCall& call) {
  return okLines(call.store.oldPositionNames(requireOldAdventure(call, "Adv")));
}

std::string getPosition(ScriptCall& call) {
  const OldPosition position = requirePosition(call);
  return okLines({position.picture, position.message, position.dx, position.dy});
}

std::string listLinks(ScriptCall& call) {
  return okLines(requirePosition(call).links);
}

std::string deletePosition(ScriptCall& call) {
  const std::string adventure = requireOldAdventure(call, "Nome");
  return call.store.deleteOldPosition(adventure, call.param("Psc")) ? "Ok" : kNoPosition;
}

std::string setEditMode(ScriptCall& call) {
  const std::string adventure = requireOldAdventure(call, "Nome");
  const std::string mode = call.param("Tip");
  if (mode != "sm" && mode != "**")
    return kBadMode;
  call.store.setOldEditMode(adventure, mode);
  return "Ok";
}

// A converted script goes to the adventure whose name is the old one's.
Adventure requireNamedAdventure(ScriptCall& call) {
  const Account& who = call.requireAccount();
  const auto adventure = call.store.adventureByName(blanksToUnderscores(call.param("Nome")));
  if (!adventure)
    throw ReplyError(texts::kNoAdventure);
  if (!call.store.mayEdit(who.id, adventure->pfx))
    throw ReplyError(texts::kNotEditor);
  return *adventure;
}

// A plain insert: a script already there is never replaced by the template.
std::string newConvertedScript(ScriptCall& call) {
  const Adventure adventure = requireNamedAdventure(call);
  const std::string name = newScriptName(call.param("Scp"));
  return call.store.addScript(adventure.pfx, name, newScriptText(name)) ? "Ok" : kScriptExists;
}

// As a script's store: the field "texto" byte for byte, into a script that
// exists; a body without the field blanks nothing.
std::string storeConvertedScript(ScriptCall& call) {
  const Adventure adventure = requireNamedAdventure(call);
  const std::string name = call.param("Scp");
  checkScriptName(name);
  if (!call.part("texto"))
    return "Nenhum texto recebido!";
  return call.store.updateScript(adventure.pfx, name, call.field("texto")) ? "Ok"
                                                                           : kStoreIntoMissing;
}

} // namespace

void addOldFormatEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpQvl.php", LoginRule::Required, listOldAdventures});
  routes.scripts.push_back({"scpQVpos.php", LoginRule::Required, listPositions});
  routes.scripts.push_back({"scpGtPos.php", LoginRule::Required, getPosition});
  routes.scripts.push_back({"scpLsLnk.php", LoginRule::Required, listLinks});
  routes.scripts.push_back({"scpDtPos.php", LoginRule::Required, deletePosition});
  routes.scripts.push_back({"scpMdPos.php", LoginRule::Required, setEditMode});
  routes.scripts.push_back({"scpNwScp.php", LoginRule::Required, newConvertedScript});
  routes.scripts.push_back(takingBody({"scpGrScp.php", LoginRule::Required, storeConvertedScript}));
}

} // namespace vornsrv
