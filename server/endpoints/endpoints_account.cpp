// Login, logout and the version query.
#include "server/endpoints/endpoints.h"

namespace vornsrv {

namespace {

const char* const kDefaultVersion = "0.2c";

std::string version(ScriptCall& call) {
  return call.store.setting("version", kDefaultVersion);
}

std::string logout(ScriptCall&) {
  return "Ok";
}

// Eleven lines; the client reads the login (1), the index (4) and the account
// number (8). Every line carries text, so none can vanish at the end.
std::string login(ScriptCall& call) {
  const Account& who = call.requireAccount();
  const auto own = call.store.adventures(AdventureKind::Own, who.id).size();
  const auto editable = call.store.adventures(AdventureKind::Editable, who.id).size();
  return okReply({
      who.login,
      who.email.empty() ? "-" : who.email,
      who.created,
      who.idx,
      std::to_string(own),
      std::to_string(editable),
      "-",
      who.accountNo,
      "0",
      "-",
  });
}

} // namespace

void addAccountEndpoints(Routes& routes) {
  routes.scripts.push_back(answeringAtOnce({"scpVrs.php", LoginRule::None, version}));
  routes.scripts.push_back({"scpOut.php", LoginRule::Optional, logout});
  routes.scripts.push_back({"scpLog.php", LoginRule::Required, login});
}

} // namespace vornsrv
