// An adventure's objects as the objects page creates and stores them, and
// the deletion of an adventure's file.
#include "server/store/objects.h"

#include "server/accounts/confusables.h"
#include "server/accounts/names.h"
#include "server/store/files.h"

#include <filesystem>

namespace vornsrv {

bool sameShownName(const std::string& a, const std::string& b) {
  return underscoresToBlanks(a) == underscoresToBlanks(b);
}

std::optional<GameObject> findObject(Store& store, const std::string& pfx,
                                     const std::string& name) {
  if (auto exact = store.object(pfx, name))
    return exact;
  for (const auto& stored : store.objectNames(pfx))
    if (sameShownName(stored, name))
      return store.object(pfx, stored);
  return std::nullopt;
}

namespace {

bool hasIndex(Db& db, const std::string& name) {
  Stmt index(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1");
  return index.bind(1, name).step();
}

} // namespace

// "ob N" and "ob_N" show alike in the objects list, so they are one name,
// kept so by a unique index on the shown form: two creations at the same
// moment cannot both pass it. A database from before the index may hold
// such pairs; the later rows of each are marked and left out of it, so the
// database opens with every object readable and the oldest keeps the name.
void Store::createObjectNameIndex(Db& db) {
  Transaction transaction(db);
  if (!hasIndex(db, "objects_shown_name")) {
    {
      Stmt marked(db, "SELECT 1 FROM pragma_table_info('objects') WHERE name = 'legacy_alike'");
      if (!marked.step())
        db.exec("ALTER TABLE objects ADD COLUMN legacy_alike INTEGER NOT NULL DEFAULT 0");
    }
    db.exec("UPDATE objects SET legacy_alike = 1 WHERE rowid NOT IN "
            "(SELECT MIN(rowid) FROM objects GROUP BY pfx, replace(name, '_', ' '))");
    db.exec("CREATE UNIQUE INDEX objects_shown_name ON objects(pfx, replace(name, '_', ' ')) "
            "WHERE legacy_alike = 0");
  }
  transaction.commit();
}

bool Store::addObject(const std::string& pfx, const std::string& name) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, "INSERT INTO objects(pfx, name, shown_skeleton) VALUES(?1, ?2, ?3)");
  try {
    stmt.bind(1, pfx).bind(2, name).bind(3, shownNameSkeleton(name)).run();
  } catch (const DbError& error) {
    if (error.isConstraint())
      return false;
    throw;
  }
  return true;
}

bool Store::storeObjectSet(const std::string& pfx, const std::string& name, bool startSet,
                           const std::string& place, const std::string& picture,
                           const std::string& text) {
  std::lock_guard lock(mMutex);
  Stmt stmt(mDb, startSet ? "UPDATE objects SET start_place = ?3, start_picture = ?4, "
                            "start_text = ?5 WHERE pfx = ?1 AND name = ?2"
                          : "UPDATE objects SET place = ?3, picture = ?4, text = ?5 "
                            "WHERE pfx = ?1 AND name = ?2");
  stmt.bind(1, pfx).bind(2, name).bind(3, place).bind(4, picture).bind(5, text).run();
  return mDb.changes() > 0;
}

// Only a regular file of the adventure's own folder goes; a link is
// removed as a link, never what it points at.
bool Store::deleteAdventureFile(const std::string& pfx, const std::string& name) {
  if (!isValidPrefix(pfx) || !isPlainName(name))
    throw StoreError("Nome de arquivo inválido!");
  if (!staysInside(mLayout.adventureDir(pfx), mLayout.webDir()))
    return false;
  namespace fs = std::filesystem;
  const fs::path path = mLayout.adventureFile(pfx, name);
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !(fs::is_regular_file(status) || fs::is_symlink(status)))
    return false;
  return fs::remove(path, error) && !error;
}

} // namespace vornsrv
