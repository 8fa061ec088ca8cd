/*
 * Keeps the server's settings and accounts, and the schema the rest of the store builds on, in one
 * SQLite database. The constructor prepares the folder and the database file, then, under the
 * write mutex, runs the schema, the table and index helpers and the case-blind indexes. Writes go
 * through the single mDb connection under mMutex. Reads take a pooled connection, or a Snapshot's,
 * through reader(). A login check looks up the account and its hash, asks the login cache, and
 * falls back to a password verification that needs a free turn and may store a fresh hash.
 */
#include "server/store/store.h"

#include "server/accounts/confusables.h"
#include "server/accounts/names.h"
#include "server/accounts/passwords.h"

#include <cctype>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace vornsrv {

namespace {

// Each statement may be run again on an existing database; later areas of
// the server add their tables here.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  login TEXT NOT NULL UNIQUE,
  pwhash TEXT NOT NULL,
  email TEXT NOT NULL DEFAULT '',
  idx TEXT NOT NULL UNIQUE,
  account_no TEXT NOT NULL UNIQUE,
  created TEXT NOT NULL,
  login_skeleton TEXT);
CREATE TABLE IF NOT EXISTS adventures (
  pfx TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  owner_id INTEGER NOT NULL REFERENCES accounts(id),
  mobile INTEGER NOT NULL DEFAULT 0,
  jan_wd TEXT NOT NULL, jan_ht TEXT NOT NULL,
  tel_px TEXT NOT NULL, tel_py TEXT NOT NULL, tel_wd TEXT NOT NULL, tel_ht TEXT NOT NULL,
  msg_px TEXT NOT NULL, msg_py TEXT NOT NULL, msg_wd TEXT NOT NULL, msg_ht TEXT NOT NULL,
  bg_color TEXT NOT NULL, text_color TEXT NOT NULL, link_color TEXT NOT NULL,
  panel TEXT NOT NULL, start_script TEXT NOT NULL, font TEXT NOT NULL,
  reg_count TEXT NOT NULL, screen_mode TEXT NOT NULL, type_letter TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS editors (
  pfx TEXT NOT NULL REFERENCES adventures(pfx) ON DELETE CASCADE ON UPDATE CASCADE,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  PRIMARY KEY (pfx, account_id));
CREATE TABLE IF NOT EXISTS scripts (
  pfx TEXT NOT NULL REFERENCES adventures(pfx) ON DELETE CASCADE ON UPDATE CASCADE,
  name TEXT NOT NULL,
  body BLOB NOT NULL,
  PRIMARY KEY (pfx, name));
CREATE TABLE IF NOT EXISTS objects (
  pfx TEXT NOT NULL REFERENCES adventures(pfx) ON DELETE CASCADE ON UPDATE CASCADE,
  name TEXT NOT NULL,
  start_place TEXT NOT NULL DEFAULT '', start_picture TEXT NOT NULL DEFAULT '',
  start_text TEXT NOT NULL DEFAULT '',
  place TEXT NOT NULL DEFAULT '', picture TEXT NOT NULL DEFAULT '',
  text TEXT NOT NULL DEFAULT '',
  legacy_alike INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (pfx, name));
CREATE TABLE IF NOT EXISTS registers (
  pfx TEXT NOT NULL REFERENCES adventures(pfx) ON DELETE CASCADE ON UPDATE CASCADE,
  player_idx TEXT NOT NULL,
  reg INTEGER NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (pfx, player_idx, reg));
CREATE TABLE IF NOT EXISTS web_pages (
  pfx TEXT PRIMARY KEY REFERENCES adventures(pfx) ON DELETE CASCADE ON UPDATE CASCADE,
  active TEXT NOT NULL, author TEXT NOT NULL, ord TEXT NOT NULL, title TEXT NOT NULL,
  icon TEXT NOT NULL, qrcode TEXT NOT NULL, type TEXT NOT NULL, status TEXT NOT NULL,
  description TEXT NOT NULL);
)sql";

// Letter case makes no second prefix (the client's folders may ignore case)
// and no second login. Created apart: a database from before these rules
// may hold two names that clash, and it still opens.
const char* const kCaseBlindIndexes[] = {
    "CREATE UNIQUE INDEX IF NOT EXISTS adventures_pfx_nocase ON adventures(pfx COLLATE NOCASE)",
    "CREATE UNIQUE INDEX IF NOT EXISTS accounts_login_nocase ON accounts(login COLLATE NOCASE)",
};

// readAccount reads these columns by position, 0 to 5; accountWithHashExactly adds pwhash as
// column 6.
const char* const kAccountColumns = "id, login, email, idx, account_no, created";
// Reply texts, carried to the client inside StoreError.
const char* const kLoginTaken = "Este login já existe!";
const char* const kServerBusy = "Servidor ocupado, tente de novo!";
// The database is made by the server's user for itself alone (SQLite gives
// its journal files the database's mode).
std::string prepareFolder(const DataLayout& layout) {
  // Runs first, so the folder exists, and a new root is private, before the file is made.
  layout.create();
  const std::string path = layout.database();
  // The file is created with mode 0600 before SQLite opens it; the descriptor is closed at once.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0)
    ::close(fd);
  return path;
}

// Length is counted in bytes, so a multibyte login holds fewer than 64 characters. Control bytes
// below 0x20 and DEL are refused; every other byte, non-ASCII included, passes.
bool isValidLogin(const std::string& login) {
  if (login.empty() || login.size() > 64)
    return false;
  for (unsigned char c : login)
    if (c < 0x20 || c == 0x7f)
      return false;
  return true;
}

} // namespace

// Example: "abc1" passes; "ab" is too short, and "ab-cd" fails on the "-".
bool isValidPrefix(const std::string& pfx) {
  if (pfx.size() < 3 || pfx.size() > 6)
    return false;
  for (unsigned char c : pfx)
    if (!std::isalnum(c))
      return false;
  return true;
}

const std::vector<std::string AdventureParams::*>& AdventureParams::wireOrder() {
  using P = AdventureParams;
  // A function-local static, built once, on first use; dataLines and the database columns both
  // follow this order, so a new field must be placed here in column order.
  static const std::vector<std::string P::*> fields = {
      &P::janWd,   &P::janHt,     &P::telPx,      &P::telPy,     &P::telWd,
      &P::telHt,   &P::msgPx,     &P::msgPy,      &P::msgWd,     &P::msgHt,
      &P::bgColor, &P::textColor, &P::linkColor,  &P::panel,     &P::startScript,
      &P::font,    &P::regCount,  &P::screenMode, &P::typeLetter};
  return fields;
}

std::vector<std::string> Adventure::dataLines() const {
  // Prefix first, then the 19 parameters: 20 lines in all.
  std::vector<std::string> lines{pfx};
  for (auto field : AdventureParams::wireOrder())
    lines.push_back(params.*field);
  return lines;
}

// An idle connection is taken under mReadersMutex; a new one is opened only when none is idle, and
// outside the lock, so a slow open never blocks other leases.
Store::ReadLease::ReadLease(Store& store) : mStore(store) {
  {
    std::lock_guard lock(store.mReadersMutex);
    if (!store.mReaders.empty()) {
      mDb = std::move(store.mReaders.back());
      store.mReaders.pop_back();
    }
  }
  if (!mDb)
    mDb = std::make_unique<Db>(store.mLayout.database());
}

// A discarded lease has nothing to give back. Otherwise the connection returns to the pool, which
// so grows to the largest number of reads that have run at once.
Store::ReadLease::~ReadLease() {
  if (!mDb)
    return;
  std::lock_guard lock(mStore.mReadersMutex);
  mStore.mReaders.push_back(std::move(mDb));
}

// Inside a snapshot the read uses the snapshot's connection and transaction; otherwise it leases a
// connection that lives as long as this Reading.
Store::Reading::Reading(Store& store, Snapshot* within) {
  if (within) {
    mDb = &*within->mLease;
    return;
  }
  mLease.emplace(store);
  mDb = &**mLease;
}

Store::Snapshot::Snapshot(Store& store) : mLease(store) {
  // SQLite's plain BEGIN is deferred, so the snapshot's view is fixed by its first read, not here.
  Stmt(*mLease, "BEGIN").run();
}

// A connection left inside a transaction would show the next reader an old
// state, so one that cannot end it is not given back.
Store::Snapshot::~Snapshot() {
  // COMMIT comes first, as a read-only transaction has nothing to undo; ROLLBACK is the fallback,
  // and a connection still in a transaction after both is closed by discard().
  Db& db = *mLease;
  if (db.inTransaction())
    db.tryRun("COMMIT");
  if (db.inTransaction())
    db.tryRun("ROLLBACK");
  if (db.inTransaction())
    mLease.discard();
}

// mLayout is declared before mDb, so it is built first and prepareFolder can use it while mDb is
// initialized.
Store::Store(const std::string& dataDir) : mLayout(dataDir), mDb(prepareFolder(mLayout)) {
  std::lock_guard lock(mMutex);
  // Tables come first, so the helpers and indexes below find them.
  mDb.exec(kSchema);
  createOldFormatTables(mDb);
  createObjectNameIndex(mDb);
  forgetOutdatedSkeletons(mDb);
  createObjectSkeletonIndex(mDb);
  createLoginSkeletonIndex(mDb);
  // Each index is tried on its own: one that fails, for instance on two logins differing only in
  // case, stops neither the other index nor the start, and is only logged.
  for (const char* index : kCaseBlindIndexes) {
    try {
      mDb.exec(index);
    } catch (const DbError& error) {
      std::cerr << "vornsrv: " << error.what() << std::endl;
    }
  }
}

// Reads without the write lock; an unknown key gives the fallback.
std::string Store::setting(const std::string& key, const std::string& fallback) {
  auto db = reader();
  Stmt stmt(*db, "SELECT value FROM settings WHERE key = ?1");
  stmt.bind(1, key);
  return stmt.step() ? stmt.text(0) : fallback;
}

// One statement writes a new key or overwrites an old one.
void Store::setSetting(const std::string& key, const std::string& value) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  stmt.bind(1, key).bind(2, value).run();
}

// Positions follow kAccountColumns.
Account Store::readAccount(Stmt& stmt) {
  return Account{stmt.integer(0), stmt.text(1), stmt.text(2),
                 stmt.text(3),    stmt.text(4), stmt.text(5)};
}

Account Store::addAccount(const std::string& login, const std::string& password,
                          const std::string& email, const std::string& accountNo) {
  // Given numbers stay below the automatic ones (from 50001), so a later
  // account never meets a number already taken.
  if (!accountNo.empty() &&
      (accountNo.size() > 4 || accountNo.find_first_not_of("0123456789") != std::string::npos))
    throw StoreError("Número de conta inválido!");
  // Every input check comes before any hashing or writing.
  if (!isValidLogin(login))
    throw StoreError("Login inválido!");
  if (password.empty())
    throw StoreError("Senha inválida!");
  // Computed once: it serves both the early check and the stored column that the skeleton index
  // watches.
  const std::string skeleton = loginSkeleton(login);
  // This check runs on a read connection before the lock, so another sign-up may take the login
  // first; the constraint catch below answers that case.
  if (loginTaken(login, skeleton))
    throw StoreError(kLoginTaken);
  // Throws the busy reply when no password turn is free, before anything is written.
  const std::string hash = hashForNewAccount(password); // slow: outside the lock
  std::lock_guard lock(mMutex);
  // The insert and the number update are committed together by commit() below; an exception before
  // it leaves neither committed.
  Transaction transaction(mDb);
  // The index and the account number follow the row id, so they never repeat.
  Stmt insert(
      mDb, "INSERT INTO accounts(login, pwhash, email, idx, account_no, created, login_skeleton) "
           "VALUES(?1, ?2, ?3, 'new' || ?1, 'new' || ?1, ?4, ?5)");
  // The placeholder index and number, "new" followed by the login, fill the UNIQUE NOT NULL
  // columns until the update below sets the real values.
  try {
    insert.bind(1, login).bind(2, hash).bind(3, email).bind(4, today()).bind(5, skeleton).run();
  } catch (const DbError& error) {
    // Any constraint failure on the insert is reported as a login already taken.
    if (error.isConstraint())
      throw StoreError(kLoginTaken); // made meanwhile
    throw;
  }
  const int64_t id = mDb.lastInsertId();
  // Example: row id 7 gives "50007"; a given "123" is kept as it is.
  const std::string number = accountNo.empty() ? std::to_string(50000 + id) : accountNo;
  // Row id 7 starts the search at 1007.
  const std::string idx = freeIdxFrom(1000 + id);
  Stmt numbers(mDb, "UPDATE accounts SET idx = ?2, account_no = ?3 WHERE id = ?1");
  try {
    numbers.bind(1, id).bind(2, idx).bind(3, number).run();
  } catch (const DbError& error) {
    // A clash here is reported as the account number being taken.
    if (error.isConstraint())
      throw StoreError("Este número de conta já existe!");
    throw;
  }
  transaction.commit();
  // Clears any cache entry under the new id, so its first pair check starts from the stored hash.
  mLoginCache.forget(id);
  return Account{id, login, email, idx, number, today()};
}

// An account may have chosen the number a new account would get; the new
// one then takes the next number nobody holds.
std::string Store::freeIdxFrom(int64_t first) {
  // Tries one candidate per loop: 1007 held by another account moves on to 1008. It runs on mDb,
  // so the caller must hold mMutex.
  for (int64_t idx = first;; ++idx) {
    Stmt taken(mDb, "SELECT 1 FROM accounts WHERE idx = ?1");
    if (!taken.bind(1, std::to_string(idx)).step())
      return std::to_string(idx);
  }
}

// "=" uses the column's binary collation, so this match is exact and case-sensitive.
std::optional<Account> Store::account(const std::string& login) {
  auto db = reader();
  Stmt stmt(*db,
            (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE login = ?1").c_str());
  stmt.bind(1, login);
  if (!stmt.step())
    return std::nullopt;
  return readAccount(stmt);
}

std::optional<Account> Store::accountById(int64_t id) {
  auto db = reader();
  Stmt stmt(*db,
            (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?1").c_str());
  stmt.bind(1, id);
  if (!stmt.step())
    return std::nullopt;
  return readAccount(stmt);
}

// Letter case never made a second login (the NOCASE index), and a look-alike
// makes none either (the skeleton index, which the insert meets too).
bool Store::loginTaken(const std::string& login, const std::string& skeleton) {
  auto db = reader();
  // Example: "Ana" is taken when "ana" exists, and so is any login whose skeleton equals this one.
  Stmt stmt(*db, "SELECT 1 FROM accounts WHERE login = ?1 COLLATE NOCASE OR login_skeleton = ?2");
  return stmt.bind(1, login).bind(2, skeleton).step();
}

// A login typed decomposed finds the account kept composed; one kept
// decomposed from before still finds its own.
std::optional<Account> Store::accountWithHash(const std::string& login, std::string& hash,
                                              Snapshot* within) {
  // The second lookup happens only when the exact form misses and composing changes the login.
  if (auto exact = accountWithHashExactly(login, hash, within))
    return exact;
  const std::string composed = composedForm(login);
  return composed == login ? std::nullopt : accountWithHashExactly(composed, hash, within);
}

std::optional<Account> Store::accountWithHashExactly(const std::string& login, std::string& hash,
                                                     Snapshot* within) {
  auto db = reader(within);
  Stmt stmt(*db,
            (std::string("SELECT ") + kAccountColumns + ", pwhash FROM accounts WHERE login = ?1")
                .c_str());
  stmt.bind(1, login);
  if (!stmt.step())
    return std::nullopt;
  // pwhash is column 6, after the six account columns, and goes out through the out-parameter.
  hash = stmt.text(6);
  return readAccount(stmt);
}

PairCheck Store::checkPair(const std::string& login, const std::string& password, bool mayVerify,
                           Snapshot* within) {
  std::string hash;
  const std::optional<Account> found = accountWithHash(login, hash, within);
  // A cache hit matches without any password work and without a turn.
  if (found && mLoginCache.knows(found->id, login, password, hash))
    return {PairResult::Matched, found};
  // Without mayVerify no turn is taken, so an uncached pair is NotVerified whatever its password.
  const auto turn = mayVerify ? PasswordTurn::take() : std::nullopt;
  if (!turn)
    return {PairResult::NotVerified, std::nullopt};
  if (!found) {
    // An unknown login still pays for a verification, so its reply costs about as much as a real
    // account's.
    verifyDummyPassword(password, *turn);
    return {PairResult::Wrong, std::nullopt};
  }
  if (!verifyPassword(hash, password, *turn))
    return {PairResult::Wrong, std::nullopt};
  if (needsRehash(hash))
    hash = storeFreshHash(found->id, hash, password, *turn);
  mLoginCache.remember(found->id, login, password, hash);
  return {PairResult::Matched, found};
}

std::optional<Account> Store::checkLogin(const std::string& login, const std::string& password) {
  PairCheck check = checkPair(login, password, true);
  // The sign-in path turns a pair left unjudged into an exception rather than a failed login.
  if (check.result == PairResult::NotVerified)
    throw PasswordWorkDeclined();
  return std::move(check.account);
}

// A hash made with older limits is replaced after a good login, unless the
// password changed meanwhile; returns the hash the account now has. The
// verification's turn makes it, so a rehash never waits for a second one.
std::string Store::storeFreshHash(int64_t accountId, const std::string& oldHash,
                                  const std::string& password, const PasswordTurn& turn) {
  // Hashed before the lock, within the verification's turn.
  const std::string fresh = hashPassword(password, turn);
  std::lock_guard lock(mMutex);
  // Matching the old hash too means the update skips an account whose hash changed since the
  // verification; changes() is then 0 and oldHash is returned.
  Stmt stmt(mDb, "UPDATE accounts SET pwhash = ?3 WHERE id = ?1 AND pwhash = ?2");
  stmt.bind(1, accountId).bind(2, oldHash).bind(3, fresh).run();
  return mDb.changes() > 0 ? fresh : oldHash;
}

void Store::setPassword(int64_t accountId, const std::string& password) {
  // Hashed before the write lock is taken.
  const std::string hash = hashPassword(password);
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "UPDATE accounts SET pwhash = ?2 WHERE id = ?1");
  stmt.bind(1, accountId).bind(2, hash).run();
  // Drops the cached pair, so the old password no longer matches from the cache.
  mLoginCache.forget(accountId);
}

std::string Store::hashForNewAccount(const std::string& password) {
  // With no turn free, the sign-up is refused with the busy reply instead of waiting.
  const auto turn = PasswordTurn::take();
  if (!turn)
    throw StoreError(kServerBusy);
  return hashPassword(password, *turn);
}

} // namespace vornsrv
