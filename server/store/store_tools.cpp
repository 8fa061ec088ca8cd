#include "server/store/store_tools.h"

#include "server/store/db.h"

#include <ctime>

namespace vornsrv {

namespace {

// The adventures and accounts tables belong to the store, which creates
// them before any request can reach here.
const char* const kToolTables = R"sql(
CREATE TABLE IF NOT EXISTS banner_accounts (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  code TEXT NOT NULL, created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS global_variables (
  pfx TEXT PRIMARY KEY REFERENCES adventures(pfx) ON DELETE CASCADE ON UPDATE CASCADE,
  start_text BLOB NOT NULL DEFAULT '', current_text BLOB NOT NULL DEFAULT '');
)sql";

void createToolTables(Db& db) {
  db.exec(kToolTables);
}

const char* columnOf(VariableSet set) {
  return set == VariableSet::Start ? "start_text" : "current_text";
}

} // namespace

// The unique index on the column tells a taken IDx, also one taken by an
// account made at the same moment.
namespace {

// Plays and register values are kept under the player's IDx: an IDx that
// still names such records, left by an account that moved off it, would
// hand them to whoever took it next.
bool idxHasRecords(Db& db, const std::string& idx) {
  for (const char* table : {"plays", "registers"}) {
    const std::string sql = std::string("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                        "name = ?1");
    Stmt exists(db, sql.c_str());
    if (!exists.bind(1, table).step())
      continue;
    const std::string query = std::string("SELECT 1 FROM ") + table + " WHERE player_idx = ?1";
    Stmt used(db, query.c_str());
    if (used.bind(1, idx).step())
      return true;
  }
  return false;
}

} // namespace

// The checks and the change in one write transaction, so records made for
// the IDx between them cannot be handed over.
IdxChange setAccountIdx(const DataLayout& layout, int64_t accountId, const std::string& idx) {
  Db db(layout.database());
  Transaction transaction(db);
  {
    Stmt current(db, "SELECT idx FROM accounts WHERE id = ?1");
    if (current.bind(1, accountId).step() && current.text(0) == idx)
      return IdxChange::Done;
  }
  if (idxHasRecords(db, idx))
    return IdxChange::Taken;
  Stmt stmt(db, "UPDATE accounts SET idx = ?2 WHERE id = ?1");
  try {
    stmt.bind(1, accountId).bind(2, idx).run();
  } catch (const DbError& error) {
    if (error.isConstraint())
      return IdxChange::Taken;
    throw;
  }
  transaction.commit();
  return IdxChange::Done;
}

std::optional<BannerAccount> bannerAccount(const DataLayout& layout, int64_t accountId) {
  Db db(layout.database());
  createToolTables(db);
  Stmt stmt(db, "SELECT code, created FROM banner_accounts WHERE account_id = ?1");
  if (!stmt.bind(1, accountId).step())
    return std::nullopt;
  return BannerAccount{stmt.text(0), stmt.text(1)};
}

BannerAccount openBannerAccount(const DataLayout& layout, int64_t accountId,
                                const std::string& idx) {
  Db db(layout.database());
  createToolTables(db);
  Stmt insert(db, "INSERT OR IGNORE INTO banner_accounts(account_id, code, created) "
                  "VALUES(?1, ?2, ?3)");
  insert.bind(1, accountId).bind(2, "PB" + idx).bind(3, today()).run();
  Stmt stmt(db, "SELECT code, created FROM banner_accounts WHERE account_id = ?1");
  stmt.bind(1, accountId).step();
  return BannerAccount{stmt.text(0), stmt.text(1)};
}

std::string globalVariables(const DataLayout& layout, const std::string& pfx, VariableSet set) {
  Db db(layout.database());
  createToolTables(db);
  Stmt stmt(
      db,
      (std::string("SELECT ") + columnOf(set) + " FROM global_variables WHERE pfx = ?1").c_str());
  return stmt.bind(1, pfx).step() ? stmt.blob(0) : std::string();
}

void storeGlobalVariables(const DataLayout& layout, const std::string& pfx, VariableSet set,
                          const std::string& text) {
  Db db(layout.database());
  createToolTables(db);
  const std::string column = columnOf(set);
  Stmt stmt(db,
            ("INSERT INTO global_variables(pfx, " + column +
             ") VALUES(?1, ?2) ON CONFLICT(pfx) DO UPDATE SET " + column + " = excluded." + column)
                .c_str());
  stmt.bind(1, pfx).bindBlob(2, text).run();
}

} // namespace vornsrv
