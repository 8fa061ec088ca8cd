// The tools page's fixed IDx, the banner service stand-in and the
// adventure's global variables.
#include "server/endpoints/endpoints.h"

#include "server/store/store_tools.h"

namespace vornsrv {

namespace {

constexpr size_t kMaxIdxDigits = 9;
constexpr size_t kMaxVariablesText = 256 * 1024;

// Plain digits without a leading zero, so one number is one IDx.
bool isIdx(const std::string& text) {
  return !text.empty() && text.size() <= kMaxIdxDigits &&
         text.find_first_not_of("0123456789") == std::string::npos &&
         !(text.size() > 1 && text[0] == '0');
}

std::string changeIdx(ScriptCall& call) {
  const Account& who = call.requireAccount();
  const std::string idx = call.param("Idx");
  if (!isIdx(idx))
    throw ReplyError("IDx inválido! Use um número inteiro.");
  if (setAccountIdx(call.store.layout(), who.id, idx) == IdxChange::Taken)
    throw ReplyError("Este IDx já pertence a outra conta!");
  return "Ok";
}

std::string bannerReply(const BannerAccount& banner) {
  return okReply({banner.code, banner.created});
}

std::string bannerLogin(ScriptCall& call) {
  const auto banner = bannerAccount(call.store.layout(), call.requireAccount().id);
  if (!banner)
    throw ReplyError("Você não tem conta no PLOM banner!");
  return bannerReply(*banner);
}

// Asking again gives the account that was made the first time.
std::string bannerCreate(ScriptCall& call) {
  const Account& who = call.requireAccount();
  return bannerReply(openBannerAccount(call.store.layout(), who.id, who.idx));
}

VariableSet requireSet(const ScriptCall& call) {
  const std::string cmd = call.param("Cmd");
  if (cmd == "1")
    return VariableSet::Start;
  if (cmd == "2")
    return VariableSet::Current;
  throw ReplyError("Comando inválido! Use Cmd=1 ou Cmd=2.");
}

// The reply is the text alone, so its refusals go with an error status
// (see the route) and can never be read as variables.
std::string readVariables(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  return globalVariables(call.store.layout(), adventure.pfx, requireSet(call));
}

// A body without the field is refused rather than taken as an empty text,
// which would wipe the variables.
std::string storeVariables(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const VariableSet set = requireSet(call);
  if (!call.part("texto"))
    return "Nenhum texto recebido!";
  const std::string text = call.field("texto");
  if (text.size() > kMaxVariablesText)
    throw ReplyError("Texto grande demais! Nada foi gravado.");
  storeGlobalVariables(call.store.layout(), adventure.pfx, set, text);
  return "Ok";
}

constexpr int kForbidden = 403;

} // namespace

void addToolEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpNaIdx.php", LoginRule::Required, changeIdx});
  routes.scripts.push_back({"mktLog.php", LoginRule::Required, bannerLogin});
  routes.scripts.push_back({"mktNew.php", LoginRule::Required, bannerCreate});
  routes.scripts.push_back({"scpGtVrs.php", LoginRule::Required, readVariables, kForbidden});
  routes.scripts.push_back(takingBody({"scpPtVrs.php", LoginRule::Required, storeVariables}));
}

} // namespace vornsrv
