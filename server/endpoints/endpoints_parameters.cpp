// The tools window's parameters page: the adventure's title and parameters,
// its register count, and the accounts its owner lets edit it.
#include "server/endpoints/endpoints.h"

#include "server/endpoints/reply_lines.h"

#include <algorithm>

namespace vornsrv {

namespace {

constexpr size_t kMaxAdventureName = 80; // as a new adventure's name
constexpr size_t kMaxValue = 200;
constexpr int kMaxRegisters = 1000;

const char* const kOwnerOnly = "Só o dono da aventura pode ver ou mudar os editores!";

struct ParamKey {
  const char* key;
  std::string AdventureParams::*field;
};

// The query keys of the parameters, in the order the client sends them
// after the title.
const ParamKey kParamKeys[] = {
    {"Scp", &AdventureParams::startScript},  {"Fonte", &AdventureParams::font},
    {"CorFnd", &AdventureParams::bgColor},   {"CorTxt", &AdventureParams::textColor},
    {"CorLnk", &AdventureParams::linkColor}, {"JWd", &AdventureParams::janWd},
    {"JHt", &AdventureParams::janHt},        {"TWd", &AdventureParams::telWd},
    {"THt", &AdventureParams::telHt},        {"TPx", &AdventureParams::telPx},
    {"TPy", &AdventureParams::telPy},        {"MWd", &AdventureParams::msgWd},
    {"MHt", &AdventureParams::msgHt},        {"MPx", &AdventureParams::msgPx},
    {"MPy", &AdventureParams::msgPy},        {"Tip", &AdventureParams::typeLetter},
    {"Pan", &AdventureParams::panel},
};

bool hasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A value is stored as one data line of the adventure, so a break in it
// would shift every line after it.
std::string requireValue(const ScriptCall& call, const std::string& key) {
  if (!call.has(key))
    throw ReplyError("Parâmetros incompletos! Nada foi gravado.");
  std::string value = call.param(key);
  if (value.size() > kMaxValue || hasControl(value))
    throw ReplyError("Valor inválido em " + key + "! Nada foi gravado.");
  return value;
}

// The title comes with its blanks as "_", the form the lists send and the
// store keeps, so it is stored as it comes; a blank that reached here is
// turned the same way. A title of blanks alone is no title.
std::string requireTitle(const ScriptCall& call) {
  const std::string name = blanksToUnderscores(requireValue(call, "Nome"));
  if (name.find_first_not_of('_') == std::string::npos)
    throw ReplyError("Defina um nome para a aventura!");
  if (name.size() > kMaxAdventureName)
    throw ReplyError("Nome de aventura inválido!");
  return name;
}

// The type letters of the page's four labels.
void checkTypeLetter(const std::string& letter) {
  if (letter != "R" && letter != "P" && letter != "A" && letter != "-")
    throw ReplyError("Tipo de aventura inválido! Use R, P, A ou -.");
}

// Every pair is checked before anything is stored. The font comes with its
// blanks as "_" and is stored with blanks, the form its edit shows and the
// run page uses. The register count and the screen mode are not among the
// pairs and stay as they are.
std::string storeParameters(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  std::string name = requireTitle(call);
  if (name != adventure.name)
    name = newAdventureName(name); // a title kept from before these rules stays storable
  AdventureParams params = adventure.params;
  for (const auto& [key, field] : kParamKeys)
    params.*field = requireValue(call, key);
  params.font = underscoresToBlanks(params.font);
  checkScriptName(params.startScript);
  checkTypeLetter(params.typeLetter);
  call.store.storeParameters(adventure.pfx, name, params);
  return "Ok";
}

// A whole number from 0 to 1000 in plain digits.
std::optional<int> registerCount(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int count = std::stoi(text);
  if (count > kMaxRegisters)
    return std::nullopt;
  return count;
}

std::string storeRegisterCount(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const auto count = registerCount(call.param("Reg"));
  if (!count)
    throw ReplyError("Total de registradores inválido! Use um número inteiro de 0 a 1000.");
  call.store.setRegisterCount(adventure.pfx, *count);
  return "Ok";
}

// Editors may change the adventure, but only its owner chooses them.
Adventure requireOwned(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  if (adventure.ownerId != call.account->id)
    throw ReplyError(kOwnerOnly);
  return adventure;
}

// The candidates are every account but the owner's, authorised or not, so
// the list reads the same whoever is chosen.
std::string listEditors(ScriptCall& call) {
  const Adventure adventure = requireOwned(call);
  std::vector<std::string> lines;
  for (auto& login : call.store.logins())
    if (login != call.account->login)
      lines.push_back(std::move(login));
  lines.push_back("-+-");
  for (const auto& editor : call.store.editors(adventure.pfx))
    lines.push_back(editor.login);
  return okLines(lines);
}

// Lines of clean text (isCleanText) between their breaks.
bool isEditorListText(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return isCleanText(text);
}

// One login a line; empty lines and the owner's own login add nothing.
std::vector<std::string> editorLogins(const std::string& text, const std::string& owner) {
  std::vector<std::string> logins;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    std::string login = text.substr(start, end - start);
    if (!login.empty() && login != owner &&
        std::find(logins.begin(), logins.end(), login) == logins.end())
      logins.push_back(std::move(login));
    start = end + 1;
  }
  return logins;
}

// A body without the field is refused rather than taken as an empty list,
// which would take every editor's right away.
std::string storeEditors(ScriptCall& call) {
  const Adventure adventure = requireOwned(call);
  if (!call.part("texto"))
    return "Nenhum texto recebido!";
  const std::string text = call.field("texto");
  // A NUL or another control inside a line would be shown cut short in
  // the refusal, naming a login that exists.
  if (!isEditorListText(text))
    throw ReplyError("Lista de editores inválida! Nada foi gravado.");
  const auto logins = editorLogins(text, call.account->login);
  if (const auto missing = call.store.replaceEditors(adventure.pfx, logins))
    throw ReplyError("Login não encontrado: " + *missing + "! Nada foi gravado.");
  return "Ok";
}

} // namespace

void addParameterEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpPtPrm.php", LoginRule::Required, storeParameters});
  routes.scripts.push_back({"scpPtReg.php", LoginRule::Required, storeRegisterCount});
  routes.scripts.push_back({"mobLsLib.php", LoginRule::Required, listEditors});
  routes.scripts.push_back(takingBody({"mobPtLib.php", LoginRule::Required, storeEditors}));
}

} // namespace vornsrv
