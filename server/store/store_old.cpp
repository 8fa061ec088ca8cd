// Old-format adventures: their positions with picture, message, offsets
// and links, kept for their owner until converted into scripts.
#include "server/store/store.h"

namespace vornsrv {

namespace {

// Three tables make up the old format. Links belong to a position in the order given by seq, and
// positions belong to an adventure. The cascades only act when the connection has foreign keys
// enabled, and the code below removes links itself.
const char* const kOldFormatSchema = R"sql(
CREATE TABLE IF NOT EXISTS old_adventures (
  name TEXT PRIMARY KEY,
  owner_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  mode TEXT NOT NULL DEFAULT '**');
CREATE TABLE IF NOT EXISTS old_positions (
  adventure TEXT NOT NULL REFERENCES old_adventures(name) ON DELETE CASCADE,
  name TEXT NOT NULL,
  picture TEXT NOT NULL, message TEXT NOT NULL, dx TEXT NOT NULL, dy TEXT NOT NULL,
  PRIMARY KEY (adventure, name));
CREATE TABLE IF NOT EXISTS old_links (
  adventure TEXT NOT NULL,
  position TEXT NOT NULL,
  seq INTEGER NOT NULL,
  line TEXT NOT NULL,
  PRIMARY KEY (adventure, position, seq),
  FOREIGN KEY (adventure, position) REFERENCES old_positions(adventure, name) ON DELETE CASCADE);
)sql";

// This runs on the caller's connection, inside the caller's transaction.
void deleteLinks(Db& db, const std::string& adventure, const std::string& position) {
  Stmt links(db, "DELETE FROM old_links WHERE adventure = ?1 AND position = ?2");
  links.bind(1, adventure).bind(2, position).run();
}

} // namespace

void Store::createOldFormatTables(Db& db) {
  // IF NOT EXISTS lets the whole schema run again on every open without error.
  db.exec(kOldFormatSchema);
}

void Store::putOldAdventure(const std::string& name, int64_t ownerId) {
  std::lock_guard lock(mMutex);
  // For an existing name only the owner changes, and the stored mode is kept.
  Stmt stmt(mDb, "INSERT INTO old_adventures(name, owner_id) VALUES(?1, ?2) "
                 "ON CONFLICT(name) DO UPDATE SET owner_id = excluded.owner_id");
  stmt.bind(1, name).bind(2, ownerId).run();
}

// Replaces the whole position in one transaction. Its old links are deleted, the row is replaced,
// and the new links are written with seq numbers 0 to n-1. For example, links {"a", "b"} get seq 0
// and 1.
void Store::putOldPosition(const std::string& adventure, const OldPosition& position) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  // The links are deleted before the REPLACE so that none of the old ones are left over, whatever
  // the foreign key settings.
  deleteLinks(mDb, adventure, position.name);
  Stmt row(mDb, "INSERT OR REPLACE INTO old_positions VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  row.bind(1, adventure).bind(2, position.name).bind(3, position.picture);
  row.bind(4, position.message).bind(5, position.dx).bind(6, position.dy).run();
  int64_t seq = 0;
  for (const std::string& line : position.links) {
    Stmt link(mDb, "INSERT INTO old_links VALUES(?1, ?2, ?3, ?4)");
    link.bind(1, adventure).bind(2, position.name).bind(3, seq++).bind(4, line).run();
  }
  transaction.commit();
}

std::vector<std::string> Store::oldAdventures(int64_t ownerId) {
  auto db = reader();
  Stmt stmt(*db, "SELECT name FROM old_adventures WHERE owner_id = ?1 ORDER BY name");
  stmt.bind(1, ownerId);
  return stmt.firstColumnTexts();
}

// Returns nullopt when no old adventure has this name.
std::optional<int64_t> Store::oldAdventureOwner(const std::string& name) {
  auto db = reader();
  Stmt stmt(*db, "SELECT owner_id FROM old_adventures WHERE name = ?1");
  if (!stmt.bind(1, name).step())
    return std::nullopt;
  return stmt.integer(0);
}

std::optional<std::string> Store::oldEditMode(const std::string& name) {
  auto db = reader();
  Stmt stmt(*db, "SELECT mode FROM old_adventures WHERE name = ?1");
  if (!stmt.bind(1, name).step())
    return std::nullopt;
  return stmt.text(0);
}

// An unknown name updates nothing.
void Store::setOldEditMode(const std::string& name, const std::string& mode) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "UPDATE old_adventures SET mode = ?2 WHERE name = ?1");
  stmt.bind(1, name).bind(2, mode).run();
}

std::vector<std::string> Store::oldPositionNames(const std::string& adventure) {
  auto db = reader();
  Stmt stmt(*db, "SELECT name FROM old_positions WHERE adventure = ?1 ORDER BY name");
  stmt.bind(1, adventure);
  return stmt.firstColumnTexts();
}

std::optional<OldPosition> Store::oldPosition(const std::string& adventure,
                                              const std::string& name) {
  auto db = reader();
  Stmt row(*db, "SELECT picture, message, dx, dy FROM old_positions "
                "WHERE adventure = ?1 AND name = ?2");
  if (!row.bind(1, adventure).bind(2, name).step())
    return std::nullopt;
  OldPosition position{name, row.text(0), row.text(1), row.text(2), row.text(3), {}};
  // ORDER BY seq gives back the links in the order putOldPosition received them.
  Stmt links(*db, "SELECT line FROM old_links WHERE adventure = ?1 AND position = ?2 "
                  "ORDER BY seq");
  links.bind(1, adventure).bind(2, name);
  position.links = links.firstColumnTexts();
  return position;
}

// Returns whether the position row existed. changes() is read right after the row delete, so the
// link deletions do not count toward it.
bool Store::deleteOldPosition(const std::string& adventure, const std::string& name) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  deleteLinks(mDb, adventure, name);
  Stmt row(mDb, "DELETE FROM old_positions WHERE adventure = ?1 AND name = ?2");
  row.bind(1, adventure).bind(2, name).run();
  const bool deleted = mDb.changes() > 0;
  transaction.commit();
  return deleted;
}

} // namespace vornsrv
