/*
 * Keeps each adventure's player runs in a plays table inside the server's database. Every function
 * opens its own connection and creates the table when it is missing, so the calls need no setup
 * and may come in any order. recordPlay writes or replaces one row per player, and hasPlay tests
 * whether a row exists. plays() lists the recorded runs, then appends the players found only in
 * the registers table, as rows with just their index.
 */
#include "server/store/plays.h"

#include "server/store/db.h"

namespace vornsrv {

namespace {

// Every column is TEXT, and the composite key makes a second record for the same player in the
// same adventure replace the first.
const char* const kPlaysTable = R"sql(
CREATE TABLE IF NOT EXISTS plays (
  pfx TEXT NOT NULL,
  player_idx TEXT NOT NULL,
  started TEXT NOT NULL, ended TEXT NOT NULL, count TEXT NOT NULL,
  position TEXT NOT NULL, ip TEXT NOT NULL, last_script TEXT NOT NULL,
  PRIMARY KEY (pfx, player_idx));
)sql";

// The registers table belongs to the store, which creates it before any
// request can reach here; a database without it (a fresh folder opened by
// a tool) simply has no register players.
bool hasRegisters(Db& db) {
  // One row back from the schema table means the table exists.
  Stmt stmt(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'registers'");
  return stmt.step();
}

} // namespace

void recordPlay(const DataLayout& layout, const std::string& pfx, const Play& p) {
  Db db(layout.database());
  db.exec(kPlaysTable);
  // The conflict branch rewrites every column but the key, so a row always holds the values last
  // sent; the count is stored as given and is not incremented here.
  Stmt stmt(db, "INSERT INTO plays VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
                "ON CONFLICT(pfx, player_idx) DO UPDATE SET started = excluded.started, "
                "ended = excluded.ended, count = excluded.count, position = excluded.position, "
                "ip = excluded.ip, last_script = excluded.last_script");
  stmt.bind(1, pfx).bind(2, p.playerIdx).bind(3, p.started).bind(4, p.ended);
  stmt.bind(5, p.count).bind(6, p.position).bind(7, p.ip).bind(8, p.lastScript).run();
}

bool hasPlay(const DataLayout& layout, const std::string& pfx, const std::string& playerIdx) {
  Db db(layout.database());
  db.exec(kPlaysTable);
  Stmt stmt(db, "SELECT 1 FROM plays WHERE pfx = ?1 AND player_idx = ?2");
  return stmt.bind(1, pfx).bind(2, playerIdx).step();
}

std::vector<Play> plays(const DataLayout& layout, const std::string& pfx) {
  Db db(layout.database());
  db.exec(kPlaysTable);
  std::vector<Play> found;
  {
    // In the "YYYY-MM-DD HH:MM" form, text order is time order; player_idx breaks ties. The
    // enclosing block finalizes this statement before the next query runs on the same connection.
    Stmt stmt(db, "SELECT player_idx, started, ended, count, position, ip, last_script "
                  "FROM plays WHERE pfx = ?1 ORDER BY started, player_idx");
    stmt.bind(1, pfx);
    while (stmt.step())
      found.push_back(Play{stmt.text(0), stmt.text(1), stmt.text(2), stmt.text(3), stmt.text(4),
                           stmt.text(5), stmt.text(6)});
  }
  // A database without the registers table yields the recorded plays alone.
  if (!hasRegisters(db))
    return found;
  // ?1 is bound once and used twice. DISTINCT folds a player's many register rows into one.
  // Example: registers for players 7 and 9 and a play only for 9 add a single row, for 7.
  Stmt stmt(db, "SELECT DISTINCT player_idx FROM registers WHERE pfx = ?1 AND player_idx "
                "NOT IN (SELECT player_idx FROM plays WHERE pfx = ?1) ORDER BY player_idx");
  stmt.bind(1, pfx);
  while (stmt.step())
    found.push_back(Play{stmt.text(0), "", "", "", "", "", ""});
  return found;
}

} // namespace vornsrv
