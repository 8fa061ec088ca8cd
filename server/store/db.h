#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vornsrv {

// Any failure of the database: open, schema, a statement, a broken constraint.
class DbError : public std::runtime_error {
public:
  DbError(const std::string& message, int code = 0) : std::runtime_error(message), mCode(code) {}
  int code() const { return mCode; }
  // True when the failure was a UNIQUE or PRIMARY KEY clash.
  bool isConstraint() const;
  // True when the disk (or the database's size limit) left no room.
  bool isDiskFull() const;

private:
  int mCode;
};

// One SQLite connection. The file is opened in WAL mode with a busy time-out,
// so the server and a test's seeding code may use it at the same time. A
// connection is used by one thread at a time (its owner's lock or lease).
class Db {
public:
  explicit Db(const std::string& path);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  // Runs statements that take no parameters (schema, pragmas, BEGIN/COMMIT).
  void exec(const std::string& sql);
  // A statement without parameters or rows, kept prepared; false, and no
  // throw, when it failed.
  bool tryRun(std::string_view sql) noexcept;
  // Whether a transaction begun here is still open.
  bool inTransaction() const;
  int64_t lastInsertId() const;
  int changes() const;
  sqlite3* handle() const { return mDb; }

private:
  friend class Stmt;
  // Preparing costs more than most of the server's statements take to run,
  // so each connection keeps the ones it prepared, idle ones by their SQL.
  using Idle = std::vector<sqlite3_stmt*>;
  // The statement and the list it goes back to when done.
  std::pair<sqlite3_stmt*, Idle*> takeStatement(std::string_view sql);

  struct SqlHash {
    using is_transparent = void;
    size_t operator()(std::string_view sql) const { return std::hash<std::string_view>{}(sql); }
  };
  sqlite3* mDb = nullptr;
  std::unordered_map<std::string, Idle, SqlHash, std::equal_to<>> mIdle;
};

// A prepared statement. Every value goes in through bind*, never into the SQL.
// It comes from its connection's kept statements, or is prepared when none
// of that SQL is idle (the same SQL may be in use twice at once, nested),
// and goes back reset and without bindings.
class Stmt {
public:
  Stmt(Db& db, std::string_view sql);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  Stmt& bind(int index, std::string_view text);
  Stmt& bind(int index, int64_t value);
  Stmt& bindBlob(int index, std::string_view bytes);
  // Steps once; true while a row is available.
  bool step();
  // Runs a statement that returns no rows.
  void run();
  // Steps through every row left, keeping each one's first column as text.
  std::vector<std::string> firstColumnTexts();

  std::string text(int column) const;
  std::string blob(int column) const;
  int64_t integer(int column) const;
  bool isNull(int column) const;

private:
  Stmt(Db& db, std::pair<sqlite3_stmt*, Db::Idle*> taken);

  Db& mDb;
  sqlite3_stmt* mStmt = nullptr;
  Db::Idle* mIdle = nullptr;
};

// BEGIN IMMEDIATE on construction, ROLLBACK unless commit() ran.
class Transaction {
public:
  explicit Transaction(Db& db);
  ~Transaction();
  void commit();

private:
  Db& mDb;
  bool mDone = false;
};

// Today's date in UTC as the tables hold dates: "YYYY-MM-DD".
std::string today();

} // namespace vornsrv
