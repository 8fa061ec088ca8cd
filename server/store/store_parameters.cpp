// An adventure's parameters, its register count and its authorised editors,
// as the tools window stores them.
#include "server/store/store.h"

namespace vornsrv {

namespace {

const char* const kNameTaken = "Já existe uma aventura com este nome!";

} // namespace

// One transaction, so a refused title leaves the parameters as they were
// and a failed update leaves the title.
void Store::storeParameters(const std::string& pfx, const std::string& name,
                            const AdventureParams& params) {
  if (name.empty())
    throw StoreError("Defina um nome para a aventura!");
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  Stmt clash(mDb, "SELECT 1 FROM adventures WHERE name = ?1 AND pfx <> ?2");
  if (clash.bind(1, name).bind(2, pfx).step())
    throw StoreError(kNameTaken);
  Stmt stmt(mDb, "UPDATE adventures SET name = ?2, jan_wd = ?3, jan_ht = ?4, tel_px = ?5, "
                 "tel_py = ?6, tel_wd = ?7, tel_ht = ?8, msg_px = ?9, msg_py = ?10, "
                 "msg_wd = ?11, msg_ht = ?12, bg_color = ?13, text_color = ?14, "
                 "link_color = ?15, panel = ?16, start_script = ?17, font = ?18, "
                 "type_letter = ?19 WHERE pfx = ?1");
  const AdventureParams& p = params;
  stmt.bind(1, pfx).bind(2, name);
  int index = 3;
  for (const std::string* value : {&p.janWd, &p.janHt, &p.telPx, &p.telPy, &p.telWd, &p.telHt,
                                   &p.msgPx, &p.msgPy, &p.msgWd, &p.msgHt, &p.bgColor, &p.textColor,
                                   &p.linkColor, &p.panel, &p.startScript, &p.font, &p.typeLetter})
    stmt.bind(index++, *value);
  try {
    stmt.run();
  } catch (const DbError& error) {
    if (error.isConstraint())
      throw StoreError(kNameTaken);
    throw;
  }
  transaction.commit();
}

void Store::setRegisterCount(const std::string& pfx, int count) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "UPDATE adventures SET reg_count = ?2 WHERE pfx = ?1");
  stmt.bind(1, pfx).bind(2, std::to_string(count)).run();
}

std::vector<std::string> Store::logins() {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "SELECT login FROM accounts ORDER BY login");
  return stmt.firstColumnTexts();
}

// Every login is looked up before anything changes, inside the transaction,
// so an account removed meanwhile cannot slip in half a list.
std::optional<std::string> Store::replaceEditors(const std::string& pfx,
                                                 const std::vector<std::string>& logins) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  std::vector<int64_t> ids;
  for (const auto& login : logins) {
    Stmt find(mDb, "SELECT id FROM accounts WHERE login = ?1");
    if (!find.bind(1, login).step())
      return login;
    ids.push_back(find.integer(0));
  }
  Stmt clear(mDb, "DELETE FROM editors WHERE pfx = ?1");
  clear.bind(1, pfx).run();
  for (const int64_t id : ids) {
    Stmt add(mDb, "INSERT OR IGNORE INTO editors(pfx, account_id) VALUES(?1, ?2)");
    add.bind(1, pfx).bind(2, id).run();
  }
  transaction.commit();
  return std::nullopt;
}

} // namespace vornsrv
