// Accounts and adventures: a new account, the adventure lists, a new
// adventure.
#include "server/endpoints/endpoints.h"

#include "server/accounts/confusables.h"
#include "server/accounts/names.h"
#include "server/endpoints/reply_lines.h"
#include "server/store/script_template.h"

#include <algorithm>
#include <cctype>

namespace vornsrv {

namespace {

constexpr size_t kMaxLogin = 16; // characters, as the client's edit takes
constexpr size_t kMaxPassword = 64;
constexpr size_t kMaxEmail = 120;
constexpr size_t kMaxAdventureName = 80;

bool hasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A login keeps to letters (accented ones too), digits and ".-_@".
bool isLoginText(const std::string& login) {
  return isCleanText(login) && std::all_of(login.begin(), login.end(), [](char c) {
           const auto u = static_cast<unsigned char>(c);
           return u >= 0x80 || std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == '@';
         });
}

// Values arrive escaped, so any printable character may be in a password.
bool isPasswordText(const std::string& password) {
  return !hasControl(password);
}

void checkNewAccount(const std::string& login, const std::string& password,
                     const std::string& email) {
  if (login.empty())
    throw ReplyError("Defina um login!");
  if (characterCount(login) > kMaxLogin)
    throw ReplyError("Login muito longo! Use até 16 caracteres.");
  if (!isLoginText(login))
    throw ReplyError("Login inválido! Use letras, algarismos, \".\", \"-\", \"_\" ou \"@\".");
  if (nameFault(login) != NameFault::None)
    throw ReplyError(nameFaultText("Login inválido!", "Defina um login!", nameFault(login)));
  if (!isLoginOfOneScript(composedForm(login)))
    throw ReplyError(
        "Login inválido! Use letras comuns de uma só escrita, algarismos, \".\", \"-\", "
        "\"_\" ou \"@\".");
  if (password.empty())
    throw ReplyError("Defina uma senha!");
  if (password.size() > kMaxPassword || !isPasswordText(password))
    throw ReplyError("Senha inválida! Use até 64 caracteres, sem caracteres de controle.");
  if (email.size() > kMaxEmail || hasControl(email))
    throw ReplyError("E-mail inválido!");
}

// This request's login pair is the new account's, not one to check, so it
// is served as a page of the script folder, before the login rules apply.
// The login is kept composed, and the store refuses one that looks like a
// login it has.
std::string newAccountReply(ScriptCall& call) {
  const std::string login = call.param("Login");
  const std::string password = call.param("Senha");
  const std::string email = call.param("Email");
  checkNewAccount(login, password, email);
  call.store.addAccount(composedForm(login), password, email);
  return "Conta criada! Já pode logar.";
}

void newAccount(const HttpRequest& request, HttpResponse& response, Store& store) {
  ScriptCall call(request, store);
  try {
    replyText(response, newAccountReply(call));
  } catch (const ReplyError& error) {
    replyText(response, error.what());
  } catch (const StoreError& error) {
    replyText(response, error.what());
  }
}

std::string listAdventures(ScriptCall& call) {
  const Account& who = call.requireAccount();
  const std::string tip = call.param("Tip");
  AdventureKind kind = AdventureKind::Own;
  if (tip == "E")
    kind = AdventureKind::Editable;
  else if (tip == "M")
    kind = AdventureKind::Mobile;
  else if (!tip.empty())
    throw ReplyError("Tipo de lista inválido!");
  std::vector<std::string> names;
  for (const auto& adventure : call.store.adventures(kind, who.id))
    names.push_back(adventure.name);
  return okLines(names);
}

void checkAdventureName(const std::string& name) {
  if (name.empty())
    throw ReplyError("Defina um nome para a aventura!");
  if (name.size() > kMaxAdventureName || !isCleanText(name))
    throw ReplyError("Nome de aventura inválido!");
}

// The creator owns the adventure; it starts with the default parameters,
// its folder and the start script. The Idx of the query is the client's
// copy of the account's index and adds nothing to the login.
std::string newAdventure(ScriptCall& call) {
  const Account& who = call.requireAccount();
  Adventure adventure;
  adventure.pfx = call.param("Pfx");
  adventure.name = blanksToUnderscores(call.param("Nom"));
  adventure.ownerId = who.id;
  if (!isValidPrefix(adventure.pfx))
    throw ReplyError("Entre 3 e 6 letras ou algarismos para o prefixo!");
  if (isReservedPrefix(adventure.pfx))
    throw ReplyError("Este prefixo é reservado! Escolha outro.");
  checkAdventureName(adventure.name);
  adventure.name = newAdventureName(adventure.name);
  // Prefixes differ by more than case (the store's index): the client names
  // the adventure's local folder after it, and its platform's folders may
  // ignore case.
  const std::string start = newScriptText(adventure.params.startScript);
  call.store.addAdventure(adventure, &start);
  return "Ok";
}

} // namespace

void addAdventureEndpoints(Routes& routes) {
  routes.pages.push_back({"/vornnc/fkolm/mobNwUsr.php", newAccount});
  routes.scripts.push_back({"scpList.php", LoginRule::Required, listAdventures});
  routes.scripts.push_back({"scpNwAdv.php", LoginRule::Required, newAdventure});
}

} // namespace vornsrv
