// Adventures and the accounts that may edit them.
#include "server/store/store.h"

#include <filesystem>

namespace vornsrv {

namespace {

// Each later query relies on these 23 columns in this exact order. readAdventure reads positions 0
// to 3 by hand and positions 4 to 22 (jan_wd to type_letter, 19 columns) through
// AdventureParams::wireOrder(), so the two orders must stay the same.
const std::string kAdventureColumns =
    "SELECT pfx, name, owner_id, mobile, jan_wd, jan_ht, tel_px, tel_py, tel_wd, tel_ht, "
    "msg_px, msg_py, msg_wd, msg_ht, bg_color, text_color, link_color, panel, start_script, "
    "font, reg_count, screen_mode, type_letter";
// The trailing space lets a caller append a WHERE clause directly, as adventure() and adventures()
// do.
const std::string kSelectAdventure = kAdventureColumns + " FROM adventures ";
// Of the adventure row ?1: whether account ?2 may change it.
const std::string kMayEdit =
    "(owner_id = ?2 OR EXISTS (SELECT 1 FROM editors WHERE pfx = ?1 AND account_id = ?2))";
// The adventure, and then kMayEdit.
const std::string kSelectAdventureAccess =
    kAdventureColumns + ", " + kMayEdit + " FROM adventures WHERE pfx = ?1";
// The kMayEdit expression follows the 23 adventure columns at positions 0 to 22, so it lands at
// position 23.
constexpr int kAccessColumn = 23;

// Binds the 19 parameters from `first` on, in column order.
void bindParams(Stmt& stmt, int first, const AdventureParams& params) {
  // The order of wireOrder() decides which placeholder each field fills. With first = 5 the fields
  // go to ?5 to ?23 of the insert; with first = 2 they go to ?2 to ?20 of setAdventureParams.
  for (auto field : AdventureParams::wireOrder())
    stmt.bind(first++, params.*field);
}

} // namespace

// The statement must already be stepped onto a row that starts with the kAdventureColumns layout.
// Extra columns after position 22, such as the access flag, are not read here.
Adventure Store::readAdventure(Stmt& stmt) {
  Adventure adventure;
  adventure.pfx = stmt.text(0);
  adventure.name = stmt.text(1);
  adventure.ownerId = stmt.integer(2);
  // Any nonzero value counts as mobile, not just 1.
  adventure.mobile = stmt.integer(3) != 0;
  int column = 4;
  // Every parameter, reg_count included, is read back as text.
  for (auto field : AdventureParams::wireOrder())
    adventure.params.*field = stmt.text(column++);
  return adventure;
}

void Store::addAdventure(const Adventure& adventure, const std::string* startScriptText) {
  if (!isValidPrefix(adventure.pfx))
    throw StoreError("Entre 3 e 6 letras ou algarismos para o prefixo!");
  if (adventure.name.empty())
    throw StoreError("Defina um nome para a aventura!");
  namespace fs = std::filesystem;
  // The path is worked out before the lock is taken, so no filesystem work happens while the lock
  // is held.
  const fs::path folder = mLayout.adventureDir(adventure.pfx);
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  // The prefix and name checks run inside this transaction and under the lock, so a duplicate
  // throws before any row or folder exists.
  insertAdventure(adventure);
  // With a null pointer no script row is written. Otherwise the script is stored under the name
  // held in params.startScript.
  if (startScriptText) {
    Stmt script(mDb, "INSERT INTO scripts(pfx, name, body) VALUES(?1, ?2, ?3)");
    script.bind(1, adventure.pfx).bind(2, adventure.params.startScript);
    script.bindBlob(3, *startScriptText).run();
  }
  // The folder is made before the commit and taken away again when the
  // commit fails, so a failure leaves neither the row nor the folder.
  const bool madeFolder = fs::create_directories(folder);
  try {
    transaction.commit();
  } catch (...) {
    // The error_code overload keeps a failed removal from throwing and replacing the commit's own
    // exception.
    std::error_code ignored;
    if (madeFolder)
      fs::remove(folder, ignored);
    // The original commit error reaches the caller unchanged.
    throw;
  }
}

// Inside the caller's transaction. The prefix is unique regardless of
// letter case by an index, so two requests differing only in case cannot
// both pass: the second insert fails on the index.
void Store::insertAdventure(const Adventure& adventure) {
  // One message covers both the early check and a constraint failure at insert time.
  const char* const prefixTaken = "Já existe uma aventura com este prefixo!";
  // The NOCASE comparison turns away, for example, "ABC" when "abc" exists, and it gives the
  // friendly message before the insert is tried.
  Stmt sameCase(mDb, "SELECT 1 FROM adventures WHERE pfx = ?1 COLLATE NOCASE");
  if (sameCase.bind(1, adventure.pfx).step())
    throw StoreError(prefixTaken);
  Stmt named(mDb, "SELECT 1 FROM adventures WHERE name = ?1");
  if (named.bind(1, adventure.name).step())
    throw StoreError("Já existe uma aventura com este nome!");
  // There is no column list, so the 23 values fill the table's columns in their declared order,
  // which must match the column order in kAdventureColumns.
  Stmt insert(mDb, "INSERT INTO adventures VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                   "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)");
  insert.bind(1, adventure.pfx).bind(2, adventure.name).bind(3, adventure.ownerId);
  // The flag is stored as the integer 0 or 1.
  insert.bind(4, int64_t{adventure.mobile ? 1 : 0});
  // This fills ?5 to ?23 with the 19 parameters.
  bindParams(insert, 5, adventure.params);
  try {
    insert.run();
  } catch (const DbError& error) {
    // Any constraint failure on this insert is reported as a taken prefix, including one from the
    // prefix index catching a request that passed the check above at the same time.
    if (error.isConstraint())
      throw StoreError(prefixTaken);
    throw;
  }
}

// Returns nullopt when no row has this prefix. Reads go through reader(), not through mDb, and
// take no lock.
std::optional<Adventure> Store::adventure(const std::string& pfx) {
  auto db = reader();
  Stmt stmt(*db, (kSelectAdventure + "WHERE pfx = ?1").c_str());
  if (!stmt.bind(1, pfx).step())
    return std::nullopt;
  return readAdventure(stmt);
}

std::optional<AdventureAccess> Store::adventureWithAccess(const std::string& pfx, int64_t accountId,
                                                          Snapshot* within) {
  // within is passed to reader(), so the lookup can see the caller's snapshot rather than a fresh
  // one.
  auto db = reader(within);
  // The adventure and the edit right come from one row of one query, so the two always agree with
  // each other.
  Stmt stmt(*db, kSelectAdventureAccess);
  if (!stmt.bind(1, pfx).bind(2, accountId).step())
    return std::nullopt;
  // A nonzero value means the account is the owner or is listed in editors for this prefix.
  return AdventureAccess{readAdventure(stmt), stmt.integer(kAccessColumn) != 0};
}

std::optional<Adventure> Store::adventureByName(const std::string& name) {
  auto db = reader();
  Stmt stmt(*db, (kSelectAdventure + "WHERE name = ?1").c_str());
  if (!stmt.bind(1, name).step())
    return std::nullopt;
  return readAdventure(stmt);
}

// kind picks the filter. The default lists adventures the account owns, Editable adds those where
// it is an editor, and Mobile lists every mobile adventure for any account. All results are sorted
// by name.
std::vector<Adventure> Store::adventures(AdventureKind kind, int64_t accountId) {
  const char* where = "WHERE owner_id = ?1 ORDER BY name";
  if (kind == AdventureKind::Editable)
    where = "WHERE owner_id = ?1 OR pfx IN (SELECT pfx FROM editors WHERE account_id = ?1) "
            "ORDER BY name";
  else if (kind == AdventureKind::Mobile)
    where = "WHERE mobile <> 0 AND ?1 = ?1 ORDER BY name";
  auto db = reader();
  Stmt stmt(*db, (kSelectAdventure + where).c_str());
  stmt.bind(1, accountId);
  std::vector<Adventure> found;
  while (stmt.step())
    found.push_back(readAdventure(stmt));
  return found;
}

// The SET list must follow wireOrder(), since bindParams fills ?2 to ?20 in that order. An unknown
// prefix updates nothing and raises no error.
void Store::setAdventureParams(const std::string& pfx, const AdventureParams& params) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "UPDATE adventures SET jan_wd = ?2, jan_ht = ?3, tel_px = ?4, tel_py = ?5, "
                 "tel_wd = ?6, tel_ht = ?7, msg_px = ?8, msg_py = ?9, msg_wd = ?10, "
                 "msg_ht = ?11, bg_color = ?12, text_color = ?13, link_color = ?14, "
                 "panel = ?15, start_script = ?16, font = ?17, reg_count = ?18, "
                 "screen_mode = ?19, type_letter = ?20 WHERE pfx = ?1");
  stmt.bind(1, pfx);
  bindParams(stmt, 2, params);
  stmt.run();
}

void Store::renameAdventure(const std::string& pfx, const std::string& name) {
  if (name.empty())
    throw StoreError("Defina um nome para a aventura!");
  std::lock_guard lock(mMutex);
  // Rows with this same prefix are left out of the check, so renaming an adventure to its current
  // name passes.
  Stmt clash(mDb, "SELECT 1 FROM adventures WHERE name = ?1 AND pfx <> ?2");
  if (clash.bind(1, name).bind(2, pfx).step())
    throw StoreError("Já existe uma aventura com este nome!");
  Stmt stmt(mDb, "UPDATE adventures SET name = ?2 WHERE pfx = ?1");
  stmt.bind(1, pfx).bind(2, name).run();
}

void Store::addEditor(const std::string& pfx, int64_t accountId) {
  std::lock_guard lock(mMutex);
  // OR IGNORE makes adding an editor who is already listed do nothing.
  Stmt stmt(mDb, "INSERT OR IGNORE INTO editors(pfx, account_id) VALUES(?1, ?2)");
  stmt.bind(1, pfx).bind(2, accountId).run();
}

void Store::removeEditor(const std::string& pfx, int64_t accountId) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "DELETE FROM editors WHERE pfx = ?1 AND account_id = ?2");
  // Removing an account that is not an editor is not an error.
  stmt.bind(1, pfx).bind(2, accountId).run();
}

std::vector<Account> Store::editors(const std::string& pfx) {
  auto db = reader();
  // The join drops editor rows whose account has no match in accounts. readAccount expects the
  // columns in this order.
  Stmt stmt(*db, "SELECT a.id, a.login, a.email, a.idx, a.account_no, a.created "
                 "FROM accounts a JOIN editors e ON e.account_id = a.id "
                 "WHERE e.pfx = ?1 ORDER BY a.login");
  stmt.bind(1, pfx);
  std::vector<Account> found;
  while (stmt.step())
    found.push_back(readAccount(stmt));
  return found;
}

bool Store::mayEdit(int64_t accountId, const std::string& pfx) {
  auto db = reader();
  // This returns false both for an unknown prefix and for an account that is neither owner nor
  // editor.
  Stmt stmt(*db, "SELECT 1 FROM adventures WHERE pfx = ?1 AND " + kMayEdit);
  return stmt.bind(1, pfx).bind(2, accountId).step();
}

} // namespace vornsrv
