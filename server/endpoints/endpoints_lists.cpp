// The lists and records the tools window and the editor read: scripts,
// objects, files, library sounds, players, one object, registers and the
// adventure's data.
#include "server/endpoints/endpoints.h"

#include "server/endpoints/reply_lines.h"
#include "server/store/objects.h"
#include "server/store/plays.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vornsrv {

namespace {

// Registers listed when the adventure's count is not a usable number.
constexpr int kDefaultRegisters = 50;
constexpr int kMaxRegisters = 1000;

std::string listScripts(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  return okLines(call.store.scriptNames(adventure.pfx, call.snapshot));
}

std::string listObjects(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  std::vector<std::string> names = call.store.objectNames(adventure.pfx, call.snapshot);
  for (auto& name : names)
    name = blanksToUnderscores(name);
  return okLines(names);
}

// The folder holds "<pfx>-<name>" files, the form the list sends.
std::string listFiles(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  return okLines(call.store.adventureFiles(adventure.pfx));
}

bool isCategory(const std::string& cat) {
  return !cat.empty() && cat.size() <= 16 &&
         std::all_of(cat.begin(), cat.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The library is one flat folder, so that every sound downloads from the
// folder's address plus its name; a sound's category is the start of its
// name, up to the first "-" ("agua-chuva.mp3").
std::string listLibrarySounds(ScriptCall& call) {
  call.requireAccount();
  const std::string cat = call.param("Cat");
  if (!isCategory(cat))
    throw ReplyError("Categoria inválida!");
  std::vector<std::string> names;
  std::error_code error;
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(call.store.layout().soundLibraryDir(), error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with(cat + "-"))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return okLines(names);
}

std::string playLine(const Play& p) {
  return p.started + "|" + p.ended + "|" + p.count + "|" + p.position + "|" + p.ip + "|" +
         p.lastScript + "|" + p.playerIdx;
}

std::string listPlayers(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  std::vector<std::string> lines;
  for (const Play& play : plays(call.store.layout(), adventure.pfx))
    lines.push_back(playLine(play));
  return okLines(lines);
}

// Exactly six lines; the reader trims them, so an empty field goes as a blank.
std::string showObject(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const auto object = findObject(call.store, adventure.pfx, call.param("Nome"));
  if (!object)
    return "Objeto não encontrado!";
  std::vector<std::string> lines{object->startPlace, object->startPicture, object->startText,
                                 object->place,      object->picture,      object->text};
  for (auto& line : lines)
    if (line.empty())
      line.push_back(' ');
  return okLines(lines);
}

int registerCount(const Adventure& adventure) {
  try {
    const int count = std::stoi(adventure.params.regCount);
    return std::clamp(count, 0, kMaxRegisters);
  } catch (const std::exception&) {
    return kDefaultRegisters;
  }
}

// The values of the logged-in account's own play, register 0 first; a
// register never set reads "0". The Idx of the query is the client's copy
// of the account's index and is not trusted to pick another player.
std::string registerValues(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const auto values = call.store.registers(adventure.pfx, call.account->idx);
  std::vector<std::string> lines;
  for (int reg = 0; reg < registerCount(adventure); ++reg) {
    const auto it = values.find(reg);
    lines.push_back(it == values.end() ? "0" : it->second);
  }
  return okLines(lines);
}

// The name comes with blanks as "_", the form the store keeps; one that
// reached here with blanks is looked up in that form too.
std::string adventureData(ScriptCall& call) {
  const Account& who = call.requireAccount();
  auto adventure = call.store.adventureByName(call.param("Adv"));
  if (!adventure)
    adventure = call.store.adventureByName(blanksToUnderscores(call.param("Adv")));
  if (!adventure)
    throw ReplyError(texts::kNoAdventure);
  if (!call.store.mayEdit(who.id, adventure->pfx))
    throw ReplyError(texts::kNotEditor);
  return okLines(adventure->dataLines());
}

} // namespace

void addListEndpoints(Routes& routes) {
  routes.scripts.push_back(
      answeringAtOnce(readingOnly({"qncLsScp.php", LoginRule::Required, listScripts})));
  routes.scripts.push_back(
      answeringAtOnce(readingOnly({"qncLsObj.php", LoginRule::Required, listObjects})));
  routes.scripts.push_back({"mobLsArq.php", LoginRule::Required, listFiles});
  routes.scripts.push_back({"mobLsSom.php", LoginRule::Required, listLibrarySounds});
  routes.scripts.push_back({"scpLsUsr.php", LoginRule::Required, listPlayers});
  routes.scripts.push_back({"scpGtObj.php", LoginRule::Required, showObject});
  routes.scripts.push_back({"scpGtReg.php", LoginRule::Required, registerValues});
  routes.scripts.push_back({"scpDados.php", LoginRule::Required, adventureData});
}

} // namespace vornsrv
