// The pieces of an adventure: scripts, objects, register values and files.
#include "server/store/store.h"

#include "server/accounts/confusables.h"
#include "server/store/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vornsrv {

namespace {

// A full disk is said in words: unlike "Erro no servidor!", it tells the
// author that nothing changed and why.
const char* const kDiskFull = "Disco do servidor cheio! Nada foi alterado.";

// Returns whatever work returns. Only a disk-full DbError is turned into the worded StoreError.
// Every other DbError, constraint failures included, is rethrown as it is, which lets addScript
// still catch its constraint failure.
template <typename Work> auto sayingAFullDisk(Work work) {
  try {
    return work();
  } catch (const DbError& error) {
    if (error.isDiskFull())
      throw StoreError(kDiskFull);
    throw;
  }
}

bool isFullDisk(const std::error_code& error) {
  // std::errc has no value for a full quota, so EDQUOT is compared against the raw number.
  return error == std::errc::no_space_on_device || error.value() == EDQUOT;
}

// A file's folder and its write as a script's store: a full disk (or a
// full quota) is said in words.
template <typename Work> void writingAFile(Work work) {
  // Any system_error that is not a full disk, such as a denied permission, goes on unchanged.
  try {
    work();
  } catch (const std::system_error& error) {
    if (isFullDisk(error.code()))
      throw StoreError(kDiskFull);
    throw;
  }
}

} // namespace

// This upsert creates the script or replaces its body, so an existing name keeps its row and only
// the body changes.
void Store::putScript(const std::string& pfx, const std::string& name, const std::string& text) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "INSERT INTO scripts(pfx, name, body) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(pfx, name) DO UPDATE SET body = excluded.body");
  // The body is stored as a blob, and script() reads it back with blob(0).
  sayingAFullDisk([&] { stmt.bind(1, pfx).bind(2, name).bindBlob(3, text).run(); });
}

std::optional<std::string> Store::script(const std::string& pfx, const std::string& name,
                                         Snapshot* within) {
  auto db = reader(within);
  Stmt stmt(*db, "SELECT body FROM scripts WHERE pfx = ?1 AND name = ?2");
  if (!stmt.bind(1, pfx).bind(2, name).step())
    return std::nullopt;
  // The stored body is read back from the blob column.
  return stmt.blob(0);
}

std::vector<std::string> Store::scriptNames(const std::string& pfx, Snapshot* within) {
  auto db = reader(within);
  Stmt stmt(*db, "SELECT name FROM scripts WHERE pfx = ?1 ORDER BY name");
  stmt.bind(1, pfx);
  return stmt.firstColumnTexts();
}

// Returns true only when a row was actually deleted. changes() is read while the lock is still
// held.
bool Store::deleteScript(const std::string& pfx, const std::string& name) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "DELETE FROM scripts WHERE pfx = ?1 AND name = ?2");
  sayingAFullDisk([&] { stmt.bind(1, pfx).bind(2, name).run(); });
  return mDb.changes() > 0;
}

// Returns false when (pfx, name) already exists, which is the unique key that putScript's ON
// CONFLICT relies on. A full disk still throws.
bool Store::addScript(const std::string& pfx, const std::string& name, const std::string& text) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "INSERT INTO scripts(pfx, name, body) VALUES(?1, ?2, ?3)");
  try {
    sayingAFullDisk([&] { stmt.bind(1, pfx).bind(2, name).bindBlob(3, text).run(); });
  } catch (const DbError& error) {
    if (error.isConstraint())
      return false;
    throw;
  }
  return true;
}

// Unlike putScript, this never creates a script: a missing name returns false.
bool Store::updateScript(const std::string& pfx, const std::string& name, const std::string& text) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "UPDATE scripts SET body = ?3 WHERE pfx = ?1 AND name = ?2");
  sayingAFullDisk([&] { stmt.bind(1, pfx).bind(2, name).bindBlob(3, text).run(); });
  return mDb.changes() > 0;
}

// Missing is checked first, so renaming an absent script reports Missing even when from equals to.
// Each early return leaves before commit().
RenameResult Store::renameScript(const std::string& pfx, const std::string& from,
                                 const std::string& to) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  {
    Stmt found(mDb, "SELECT 1 FROM scripts WHERE pfx = ?1 AND name = ?2");
    if (!found.bind(1, pfx).bind(2, from).step())
      return RenameResult::Missing;
  }
  {
    Stmt clash(mDb, "SELECT 1 FROM scripts WHERE pfx = ?1 AND name = ?2");
    // Renaming a script that exists to its own name reports Taken.
    if (from == to || clash.bind(1, pfx).bind(2, to).step())
      return RenameResult::Taken;
  }
  Stmt rename(mDb, "UPDATE scripts SET name = ?3 WHERE pfx = ?1 AND name = ?2");
  sayingAFullDisk([&] { rename.bind(1, pfx).bind(2, from).bind(3, to).run(); });
  // The adventure keeps opening where it did.
  Stmt start(mDb, "UPDATE adventures SET start_script = ?3 WHERE pfx = ?1 AND start_script = ?2");
  sayingAFullDisk([&] { start.bind(1, pfx).bind(2, from).bind(3, to).run(); });
  // The commit is wrapped as well, because a full disk can also show up when the transaction is
  // written.
  sayingAFullDisk([&] { transaction.commit(); });
  return RenameResult::Done;
}

// On conflict the start and current fields are replaced, but shown_skeleton is not. Its name is
// the same, so its skeleton would be the same anyway.
void Store::putObject(const std::string& pfx, const GameObject& o) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "INSERT INTO objects(pfx, name, start_place, start_picture, start_text, place, "
                 "picture, text, shown_skeleton) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                 "ON CONFLICT(pfx, name) DO UPDATE SET start_place = excluded.start_place, "
                 "start_picture = excluded.start_picture, start_text = excluded.start_text, "
                 "place = excluded.place, picture = excluded.picture, text = excluded.text");
  stmt.bind(1, pfx).bind(2, o.name).bind(3, o.startPlace).bind(4, o.startPicture);
  stmt.bind(5, o.startText).bind(6, o.place).bind(7, o.picture).bind(8, o.text);
  // The skeleton comes from the object's name alone.
  stmt.bind(9, shownNameSkeleton(o.name)).run();
}

// Only an exact name match is found here.
std::optional<GameObject> Store::object(const std::string& pfx, const std::string& name) {
  auto db = reader();
  Stmt stmt(*db, "SELECT name, start_place, start_picture, start_text, place, picture, text "
                 "FROM objects WHERE pfx = ?1 AND name = ?2");
  if (!stmt.bind(1, pfx).bind(2, name).step())
    return std::nullopt;
  // The GameObject fields must follow the order of the SELECT columns.
  return GameObject{stmt.text(0), stmt.text(1), stmt.text(2), stmt.text(3),
                    stmt.text(4), stmt.text(5), stmt.text(6)};
}

std::vector<std::string> Store::objectNames(const std::string& pfx, Snapshot* within) {
  auto db = reader(within);
  Stmt stmt(*db, "SELECT name FROM objects WHERE pfx = ?1 ORDER BY name");
  stmt.bind(1, pfx);
  return stmt.firstColumnTexts();
}

// Upsert keyed by (pfx, player_idx, reg): writing the same register again replaces its value.
void Store::setRegister(const std::string& pfx, const std::string& playerIdx, int reg,
                        const std::string& value) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "INSERT INTO registers VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(pfx, player_idx, reg) DO UPDATE SET value = excluded.value");
  stmt.bind(1, pfx).bind(2, playerIdx).bind(3, int64_t{reg}).bind(4, value).run();
}

// Only registers that have been stored appear in the map, keyed by number in ascending order.
std::map<int, std::string> Store::registers(const std::string& pfx, const std::string& playerIdx) {
  auto db = reader();
  Stmt stmt(*db, "SELECT reg, value FROM registers WHERE pfx = ?1 AND player_idx = ?2");
  stmt.bind(1, pfx).bind(2, playerIdx);
  std::map<int, std::string> values;
  while (stmt.step())
    values[static_cast<int>(stmt.integer(0))] = stmt.text(1);
  return values;
}

void Store::putAdventureFile(const std::string& pfx, const std::string& name,
                             const std::string& bytes) {
  // Both names are checked before anything on disk is touched.
  if (!isValidPrefix(pfx) || !isPlainName(name))
    throw StoreError("Nome de arquivo inválido!");
  // The folder is created first, and then staysInside checks it.
  writingAFile([&] { std::filesystem::create_directories(mLayout.adventureDir(pfx)); });
  // When the folder fails this check, no file is written.
  if (!staysInside(mLayout.adventureDir(pfx), mLayout.webDir()))
    throw StoreError("Pasta da aventura inválida!");
  // A full disk or quota while writing becomes the worded StoreError.
  writingAFile([&] { writeFileAtomic(mLayout.adventureFile(pfx, name), bytes); });
}

// Returns an empty list for an invalid prefix or a refused folder. The error_code overload also
// gives an empty list, with no exception, when the folder does not exist.
std::vector<std::string> Store::adventureFiles(const std::string& pfx) {
  std::vector<std::string> names;
  if (!isValidPrefix(pfx) || !staysInside(mLayout.adventureDir(pfx), mLayout.webDir()))
    return names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(mLayout.adventureDir(pfx), error)) {
    const std::string name = entry.path().filename().string();
    // Only regular files are listed, and names starting with a dot are skipped.
    if (entry.is_regular_file() && name.front() != '.')
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace vornsrv
