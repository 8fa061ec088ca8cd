// The look-alike indexes of logins and object names: each row keeps the
// skeleton of its name beside it, which SQLite cannot work out itself.
#include "server/accounts/confusables.h"
#include "server/store/store.h"

namespace vornsrv {

namespace {

bool hasColumn(Db& db, const char* table, const char* column) {
  Stmt stmt(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  return stmt.bind(1, table).bind(2, column).step();
}

} // namespace

// Skeletons made under other rules than today's would not meet the names
// they now look like: they are dropped, and made anew by the index
// functions below, each name's earliest row keeping it as when the index
// was first made. A folder that stops halfway gets the rest on its next
// opening, as every row without a skeleton does.
void Store::forgetOutdatedSkeletons(Db& db) {
  Transaction transaction(db);
  {
    Stmt rules(db, "SELECT value FROM settings WHERE key = 'skeleton_rules'");
    if (rules.step() && rules.text(0) == kSkeletonRules)
      return;
  }
  if (hasColumn(db, "accounts", "login_skeleton"))
    db.exec("UPDATE accounts SET login_skeleton = NULL");
  if (hasColumn(db, "objects", "shown_skeleton"))
    db.exec("UPDATE objects SET shown_skeleton = NULL");
  Stmt mark(db, "INSERT INTO settings(key, value) VALUES('skeleton_rules', ?1) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  mark.bind(1, kSkeletonRules).run();
  transaction.commit();
}

// Names that show alike beyond "_" and blanks (a Cyrillic "о", a
// combining accent, a full-width letter) are one name too: a second unique
// index holds the skeleton of the shown form, which SQLite cannot work out
// itself, so each row keeps it beside its name. Rows from before it get
// theirs on opening, the later of two alike being marked as
// createObjectNameIndex marks them.
void Store::createObjectSkeletonIndex(Db& db) {
  Transaction transaction(db);
  {
    Stmt column(db, "SELECT 1 FROM pragma_table_info('objects') WHERE name = 'shown_skeleton'");
    if (!column.step())
      db.exec("ALTER TABLE objects ADD COLUMN shown_skeleton TEXT");
  }
  db.exec("CREATE UNIQUE INDEX IF NOT EXISTS objects_shown_skeleton "
          "ON objects(pfx, shown_skeleton) WHERE legacy_alike = 0");
  std::vector<std::pair<int64_t, std::string>> unmarked;
  {
    Stmt rows(db, "SELECT rowid, name FROM objects WHERE shown_skeleton IS NULL ORDER BY rowid");
    while (rows.step())
      unmarked.emplace_back(rows.integer(0), rows.text(1));
  }
  for (const auto& [row, name] : unmarked) {
    Stmt fill(db, "UPDATE objects SET shown_skeleton = ?2, legacy_alike = legacy_alike OR EXISTS "
                  "(SELECT 1 FROM objects AS o WHERE o.pfx = objects.pfx AND "
                  "o.shown_skeleton = ?2 AND o.legacy_alike = 0) WHERE rowid = ?1");
    fill.bind(1, row).bind(2, shownNameSkeleton(name)).run();
  }
  transaction.commit();
}

// Logins that look alike are one login, kept so by a unique index on their
// skeleton. A database from before it may hold such pairs: the later
// account of each is left without a skeleton (which never clashes) and
// stays as it was, its owner's to use.
void Store::createLoginSkeletonIndex(Db& db) {
  Transaction transaction(db);
  {
    Stmt column(db, "SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'login_skeleton'");
    if (!column.step())
      db.exec("ALTER TABLE accounts ADD COLUMN login_skeleton TEXT");
  }
  db.exec("CREATE UNIQUE INDEX IF NOT EXISTS accounts_login_skeleton ON accounts(login_skeleton)");
  std::vector<std::pair<int64_t, std::string>> unmarked;
  {
    Stmt rows(db, "SELECT id, login FROM accounts WHERE login_skeleton IS NULL ORDER BY id");
    while (rows.step())
      unmarked.emplace_back(rows.integer(0), rows.text(1));
  }
  for (const auto& [id, login] : unmarked) {
    Stmt fill(db, "UPDATE accounts SET login_skeleton = ?2 WHERE id = ?1 AND NOT EXISTS "
                  "(SELECT 1 FROM accounts WHERE login_skeleton = ?2)");
    fill.bind(1, id).bind(2, loginSkeleton(login)).run();
  }
  transaction.commit();
}

} // namespace vornsrv
