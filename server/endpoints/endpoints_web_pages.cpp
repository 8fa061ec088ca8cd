// The adventures' web pages: read and stored by the editor's page, listed,
// activated and ordered by the administrator alone.
#include "server/endpoints/endpoints.h"

#include "server/accounts/names.h"
#include "server/endpoints/reply_lines.h"
#include "server/store/files.h"

#include <algorithm>
#include <array>

namespace vornsrv {

namespace {

// The system's administrator has this fixed account number; the client
// shows its panels for the same number.
constexpr const char* kAdminAccountNo = "482";

constexpr size_t kMaxText = 200;
constexpr size_t kMaxDescription = 20000;

const char* const kIncomplete = "Dados da página incompletos! Nada foi gravado.";
const char* const kAdminOnly = "Só o administrador pode ativar ou ordenar as páginas!";
const char* const kListAdminOnly = "Só o administrador pode listar as páginas!";

const std::array<const char*, 5> kTypes = {"adv", "jog", "pec", "pro", "qbc"};
// The pairs only the administrator sends.
const std::array<const char*, 4> kAdminKeys = {"Atv", "Dta", "Atr", "Pri"};

bool isAdmin(const ScriptCall& call) {
  return call.requireAccount().accountNo == kAdminAccountNo;
}

// The administrator reaches every adventure's page, the others the pages of
// the adventures they may edit.
Adventure requirePageAccess(ScriptCall& call) {
  const Account& who = call.requireAccount();
  auto adventure = call.store.adventure(call.param("Pfx"));
  if (!adventure)
    throw ReplyError(texts::kNoAdventure);
  if (!isAdmin(call) && !call.store.mayEdit(who.id, adventure->pfx))
    throw ReplyError(texts::kNotEditor);
  return *adventure;
}

// A page never stored reads as a new, inactive page under the adventure's
// title and its owner's name.
WebPage pageOf(ScriptCall& call, const Adventure& adventure) {
  if (auto page = call.store.webPage(adventure.pfx))
    return *page;
  WebPage page;
  const auto owner = call.store.accountById(adventure.ownerId);
  page.author = owner ? owner->login : "";
  page.title = underscoresToBlanks(adventure.name);
  page.status = "Página nova";
  return page;
}

// Lines of a text at CR, LF or CR LF, without the empty lines at its end.
std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i)
    text += (i ? "\n" : "") + lines[i];
  return text;
}

std::string loadPage(ScriptCall& call) {
  const WebPage page = pageOf(call, requirePageAccess(call));
  std::vector<std::string> lines = {page.active, page.author, page.order, page.title,
                                    page.icon,   page.qrCode, page.type,  page.status};
  for (auto& line : textLines(page.description))
    lines.push_back(std::move(line));
  return okLines(lines);
}

std::string listPages(ScriptCall& call) {
  if (!isAdmin(call))
    throw ReplyError(kListAdminOnly);
  return okLines(call.store.prefixes());
}

std::string requireText(const ScriptCall& call, const std::string& key) {
  if (!call.has(key))
    throw ReplyError(kIncomplete);
  std::string value = call.param(key);
  if (value.size() > kMaxText || !isCleanText(value))
    throw ReplyError("Valor inválido em " + key + "! Nada foi gravado.");
  return value;
}

// A picture's name may be empty (no picture) or a plain file name.
std::string requirePictureName(const ScriptCall& call, const std::string& key) {
  std::string name = requireText(call, key);
  if (!name.empty() && (!isPlainName(name) || name.size() > kMaxFileName))
    throw ReplyError(texts::kBadFileName);
  return name;
}

// The title and the status come with their blanks as "_" and are kept with
// blanks, as the page shows them to players and the editor shows them back.
void readAuthorPairs(const ScriptCall& call, WebPage& page) {
  page.title = underscoresToBlanks(requireText(call, "Tit"));
  page.status = underscoresToBlanks(requireText(call, "Stx"));
  page.icon = requirePictureName(call, "Icn");
  page.qrCode = requirePictureName(call, "Qrc");
  page.type = requireText(call, "Tip");
  if (std::find(kTypes.begin(), kTypes.end(), page.type) == kTypes.end())
    throw ReplyError("Tipo de página inválido! Nada foi gravado.");
}

// The four pairs come together, for the page the request names.
void readAdminPairs(const ScriptCall& call, WebPage& page) {
  const std::string active = requireText(call, "Atv");
  const std::string order = requireText(call, "Pri");
  if (requireText(call, "Dta") != call.param("Pfx"))
    throw ReplyError("Dta e Pfx nomeiam páginas diferentes! Nada foi gravado.");
  if (active != "*" && active != "-")
    throw ReplyError("Ativação inválida! Use * ou -.");
  if (order.size() != 1 || order[0] < '0' || order[0] > '5')
    throw ReplyError("Ordem inválida! Use um número de 0 a 5.");
  page.active = active;
  page.order = order;
  page.author = requireText(call, "Atr");
}

bool hasAdminPairs(const ScriptCall& call) {
  return std::any_of(kAdminKeys.begin(), kAdminKeys.end(),
                     [&](const char* key) { return call.has(key); });
}

// Every pair is checked before anything is stored. An author's store
// changes the author's columns alone, so the activation, the author and the
// order stay as they are when they are stored at that moment; the page read
// here only gives a page never stored its first values.
std::string storePage(ScriptCall& call) {
  const Adventure adventure = requirePageAccess(call);
  WebPage page = pageOf(call, adventure);
  readAuthorPairs(call, page);
  const bool byAdmin = hasAdminPairs(call);
  if (byAdmin) {
    if (!isAdmin(call))
      throw ReplyError(kAdminOnly);
    readAdminPairs(call, page);
  }
  if (!call.part("Texto"))
    return "Nenhum texto recebido!";
  const std::string text = call.field("Texto");
  if (text.size() > kMaxDescription)
    throw ReplyError("Descrição muito longa! Nada foi gravado.");
  page.description = joinLines(textLines(text));
  if (byAdmin)
    call.store.putWebPage(adventure.pfx, page);
  else
    call.store.storeAuthorsPage(adventure.pfx, page);
  return "Ok";
}

} // namespace

void addWebPageEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpGtPag.php", LoginRule::Required, loadPage});
  routes.scripts.push_back({"scpLsPag.php", LoginRule::Required, listPages});
  routes.scripts.push_back(takingBody({"scpPtPag.php", LoginRule::Required, storePage}));
}

} // namespace vornsrv
