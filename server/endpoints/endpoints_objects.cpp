// The objects page: new objects, and the two sets of each object (its
// place, picture and description at the start of the game and now).
#include "server/endpoints/endpoints.h"

#include "server/accounts/names.h"
#include "server/endpoints/reply_lines.h"
#include "server/store/files.h"
#include "server/store/objects.h"

namespace vornsrv {

namespace {

constexpr size_t kMaxObjectName = 80;
constexpr size_t kMaxObjectValue = 200;

const char* const kNoObject = "Objeto não encontrado!";

// The client trims the name it shows before it asks for the object, so a
// name with a blank (or an "_", shown as one) at either end could never be
// read or stored again.
void checkObjectName(const std::string& name) {
  if (name.empty())
    throw ReplyError("Defina um nome!!!");
  const auto shownBlank = [](char c) { return c == ' ' || c == '_'; };
  if (name.size() > kMaxObjectName || !isCleanText(name) || shownBlank(name.front()) ||
      shownBlank(name.back()))
    throw ReplyError("Nome de objeto inválido!");
  if (isPathLike(name))
    throw ReplyError("Nome de objeto inválido! Ele não pode ser \".\" nem \"..\" nem conter "
                     "\"/\" ou \"\\\".");
  // "_" shows as a blank in the list.
  if (const NameFault fault = nameFault(name, " _"); fault != NameFault::None)
    throw ReplyError(nameFaultText("Nome de objeto inválido!", "Defina um nome!!!", fault));
}

// The Idx of the query is the client's copy of the account's index; the
// login already names the account, so it is not used.
std::string newObject(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = composedForm(call.param("Nome"));
  checkObjectName(name);
  if (!call.store.addObject(adventure.pfx, name))
    throw ReplyError("Já existe um objeto com este nome!");
  return "Ok";
}

// A value is one line of the object's six-line reply, so a break in it
// would shift the lines after it.
std::string requireObjectValue(const ScriptCall& call, const std::string& key) {
  std::string value = call.param(key);
  if (value.size() > kMaxObjectValue || !isCleanText(value))
    throw ReplyError("Valor inválido em " + key + "! Nada foi gravado.");
  return value;
}

// The description comes with its blanks as "_" and is kept so: the reply
// sends it back as it was stored. The picture names a file of the
// adventure's folder, or nothing.
std::string storeSet(ScriptCall& call, bool startSet) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string place = requireObjectValue(call, "Loc");
  const std::string picture = requireObjectValue(call, "Shp");
  const std::string text = requireObjectValue(call, "Dcr");
  if (!picture.empty() && !isPlainName(picture))
    throw ReplyError(texts::kBadFileName);
  const auto object = findObject(call.store, adventure.pfx, call.param("Nome"));
  if (!object ||
      !call.store.storeObjectSet(adventure.pfx, object->name, startSet, place, picture, text))
    return kNoObject;
  return "Ok";
}

} // namespace

void addObjectEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpNwObj.php", LoginRule::Required, newObject});
  routes.scripts.push_back(
      {"scpPtObj.php", LoginRule::Required, [](ScriptCall& call) { return storeSet(call, true); }});
  routes.scripts.push_back({"scpPtObx.php", LoginRule::Required,
                            [](ScriptCall& call) { return storeSet(call, false); }});
}

} // namespace vornsrv
