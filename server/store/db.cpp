/*
 * Wraps one SQLite connection with prepared-statement reuse, error translation and scoped
 * transactions. Db opens the file and keeps, for each SQL text, a list of idle prepared
 * statements. Stmt takes one from that list or prepares a new one, then hands it back reset when
 * destroyed, so a Stmt must not outlive its Db. Each failing SQLite call becomes a DbError
 * carrying the extended code, which isConstraint and isDiskFull reduce to the primary code.
 * Transaction runs BEGIN IMMEDIATE, COMMIT and ROLLBACK through the same statement cache.
 */
#include "server/store/db.h"

#include <ctime>
#include <sqlite3.h>

namespace vornsrv {

namespace {

// With no connection, the code is SQLITE_ERROR; [[noreturn]] lets step() end without a return
// after calling it.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
  throw DbError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"), code);
}

// Memory statistics take one process-wide mutex on every allocation, which
// the server's parallel readers would queue on. Must run before SQLite
// starts; later it is refused and harmless.
void configureOnce() {
  // A function-local static is initialised once per process, and thread-safely, so sqlite3_config
  // runs once however many Db objects are built.
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)done;
}

} // namespace

// The low byte of an extended code is its primary code, so masking with 0xff makes any extended
// constraint code, the unique one among them, match.
bool DbError::isConstraint() const {
  return (mCode & 0xff) == SQLITE_CONSTRAINT;
}

bool DbError::isDiskFull() const {
  return (mCode & 0xff) == SQLITE_FULL;
}

// A constructor that throws runs no destructor, so a handle that failed to open is closed and
// nulled here before throwing.
Db::Db(const std::string& path) {
  configureOnce();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr) != SQLITE_OK) {
    std::string message = mDb ? sqlite3_errmsg(mDb) : "out of memory";
    sqlite3_close(mDb);
    mDb = nullptr;
    throw DbError("cannot open database " + path + ": " + message);
  }
  // A locked database is retried for up to 5000 ms before a statement fails with SQLITE_BUSY.
  sqlite3_busy_timeout(mDb, 5000);
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=NORMAL");
  exec("PRAGMA foreign_keys=ON");
}

Db::~Db() {
  // Kept statements are finalized before closing, since SQLite will not fully close a connection
  // that still has statements.
  for (auto& [sql, statements] : mIdle)
    for (sqlite3_stmt* stmt : statements)
      sqlite3_finalize(stmt);
  sqlite3_close(mDb);
}

// SqlHash with std::equal_to<> lets a string_view be looked up without building a string; only a
// miss copies the SQL into a key. The returned list pointer stays valid because unordered_map
// elements keep their address across rehashing.
std::pair<sqlite3_stmt*, Db::Idle*> Db::takeStatement(std::string_view sql) {
  auto idle = mIdle.find(sql);
  if (idle == mIdle.end())
    idle = mIdle.emplace(std::string(sql), Idle{}).first;
  Idle& list = idle->second;
  if (!list.empty()) {
    sqlite3_stmt* stmt = list.back();
    list.pop_back();
    return {stmt, &list};
  }
  sqlite3_stmt* stmt = nullptr;
  // PERSISTENT tells SQLite the statement will be kept and reused for a long time.
  if (sqlite3_prepare_v3(mDb, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt, nullptr) != SQLITE_OK)
    fail(mDb, "cannot prepare statement");
  // Empty SQL, or SQL holding only a comment, prepares successfully but yields no statement.
  if (!stmt)
    throw DbError("no statement in: " + std::string(sql));
  return {stmt, &list};
}

void Db::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw DbError("SQL failed: " + text, sqlite3_extended_errcode(mDb));
  }
}

int64_t Db::lastInsertId() const {
  return sqlite3_last_insert_rowid(mDb);
}

// Bind, prepare or step failures and out-of-memory are all swallowed and reported as false.
bool Db::tryRun(std::string_view sql) noexcept {
  try {
    Stmt(*this, sql).run();
    return true;
  } catch (...) {
    return false;
  }
}

// Autocommit is off while any transaction is open on this connection, whether it came from
// Transaction or from exec.
bool Db::inTransaction() const {
  return sqlite3_get_autocommit(mDb) == 0;
}

int Db::changes() const {
  return sqlite3_changes(mDb);
}

Stmt::Stmt(Db& db, std::string_view sql) : Stmt(db, db.takeStatement(sql)) {}

Stmt::Stmt(Db& db, std::pair<sqlite3_stmt*, Db::Idle*> taken)
    : mDb(db), mStmt(taken.first), mIdle(taken.second) {}

// Reset at once: a statement left stepped would hold its read snapshot
// (and keep the WAL file from being checkpointed) until its next use.
Stmt::~Stmt() {
  sqlite3_reset(mStmt);
  // Cleared bindings keep the next user of this statement from inheriting values.
  sqlite3_clear_bindings(mStmt);
  try {
    // Growing the idle list can throw, and a destructor must not, so the statement is finalized
    // instead of kept.
    mIdle->push_back(mStmt);
  } catch (...) {
    sqlite3_finalize(mStmt);
  }
}

Stmt& Stmt::bind(int index, std::string_view text) {
  if (sqlite3_bind_text(mStmt, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    fail(mDb.handle(), "cannot bind text");
  return *this;
}

Stmt& Stmt::bind(int index, int64_t value) {
  if (sqlite3_bind_int64(mStmt, index, value) != SQLITE_OK)
    fail(mDb.handle(), "cannot bind integer");
  return *this;
}

Stmt& Stmt::bindBlob(int index, std::string_view bytes) {
  // A zero-length blob must still be a blob, not NULL.
  if (sqlite3_bind_blob(mStmt, index, bytes.empty() ? "" : bytes.data(),
                        static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    fail(mDb.handle(), "cannot bind blob");
  return *this;
}

// SQLITE_ROW gives true and SQLITE_DONE false; any other code, such as BUSY after the time-out or
// a constraint failure, throws.
bool Stmt::step() {
  const int rc = sqlite3_step(mStmt);
  if (rc == SQLITE_ROW)
    return true;
  if (rc == SQLITE_DONE)
    return false;
  fail(mDb.handle(), "statement failed");
}

void Stmt::run() {
  while (step()) {
  }
}

std::vector<std::string> Stmt::firstColumnTexts() {
  std::vector<std::string> texts;
  while (step())
    texts.push_back(text(0));
  return texts;
}

// A NULL column yields an empty string, just like an empty text, unless isNull is checked; the
// length comes from column_bytes, so embedded NULs are kept.
std::string Stmt::text(int column) const {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
  return data ? std::string(data, sqlite3_column_bytes(mStmt, column)) : std::string();
}

std::string Stmt::blob(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(mStmt, column));
  return data ? std::string(data, sqlite3_column_bytes(mStmt, column)) : std::string();
}

int64_t Stmt::integer(int column) const {
  return sqlite3_column_int64(mStmt, column);
}

bool Stmt::isNull(int column) const {
  return sqlite3_column_type(mStmt, column) == SQLITE_NULL;
}

Transaction::Transaction(Db& db) : mDb(db) {
  // IMMEDIATE takes the write lock at once, so a competing writer is waited for here, within the
  // busy time-out, rather than failing partway through.
  Stmt(mDb, "BEGIN IMMEDIATE").run();
}

Transaction::~Transaction() {
  if (!mDone) {
    try {
      // Errors from ROLLBACK are swallowed so the destructor never throws.
      Stmt(mDb, "ROLLBACK").run();
    } catch (...) {
    }
  }
}

void Transaction::commit() {
  Stmt(mDb, "COMMIT").run();
  // mDone is set only after COMMIT succeeds, so a failed COMMIT is still rolled back by the
  // destructor.
  mDone = true;
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  // "YYYY-MM-DD" takes 10 characters plus the NUL, which fits in 16.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

} // namespace vornsrv
