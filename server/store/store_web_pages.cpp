// The adventures' web pages, as the editor's page stores them.
#include "server/store/store.h"

namespace vornsrv {

// Reads through reader() and takes no lock. A prefix without a row gives nullopt. A row's columns
// fill WebPage in select order, so ord lands in its third field.
std::optional<WebPage> Store::webPage(const std::string& pfx) {
  auto db = reader();
  Stmt stmt(*db, "SELECT active, author, ord, title, icon, qrcode, type, status, description "
                 "FROM web_pages WHERE pfx = ?1");
  if (!stmt.bind(1, pfx).step())
    return std::nullopt;
  return WebPage{stmt.text(0), stmt.text(1), stmt.text(2), stmt.text(3), stmt.text(4),
                 stmt.text(5), stmt.text(6), stmt.text(7), stmt.text(8)};
}

namespace {

// Only the head of an upsert: each caller appends its own SET list, which decides which stored
// columns a repeated prefix overwrites.
const char* const kInsertPage =
    "INSERT INTO web_pages(pfx, active, author, ord, title, icon, qrcode, type, status, "
    "description) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON CONFLICT(pfx) DO UPDATE SET ";

// Binds the prefix to ?1 and the nine fields to ?2 to ?10, in kInsertPage's column order. If this
// list and those columns drift apart, fields are stored in the wrong columns.
void bindPage(Stmt& stmt, const std::string& pfx, const WebPage& page) {
  stmt.bind(1, pfx);
  int index = 2;
  for (const std::string* value : {&page.active, &page.author, &page.order, &page.title, &page.icon,
                                   &page.qrCode, &page.type, &page.status, &page.description})
    stmt.bind(index++, *value);
}

} // namespace

void Store::putWebPage(const std::string& pfx, const WebPage& page) {
  std::lock_guard lock(mMutex);
  static const std::string sql =
      std::string(kInsertPage) +
      "active = excluded.active, author = excluded.author, ord = excluded.ord, "
      "title = excluded.title, icon = excluded.icon, qrcode = excluded.qrcode, "
      "type = excluded.type, status = excluded.status, description = excluded.description";
  Stmt stmt(mDb, sql);
  bindPage(stmt, pfx, page);
  stmt.run();
}

// On a prefix already stored, active, author and ord keep their stored values; only a first insert
// takes them from the page.
void Store::storeAuthorsPage(const std::string& pfx, const WebPage& page) {
  std::lock_guard lock(mMutex);
  static const std::string sql =
      std::string(kInsertPage) +
      "title = excluded.title, icon = excluded.icon, qrcode = excluded.qrcode, "
      "type = excluded.type, status = excluded.status, description = excluded.description";
  Stmt stmt(mDb, sql);
  bindPage(stmt, pfx, page);
  stmt.run();
}

std::vector<std::string> Store::prefixes() {
  auto db = reader();
  Stmt stmt(*db, "SELECT pfx FROM adventures ORDER BY pfx");
  return stmt.firstColumnTexts();
}

} // namespace vornsrv
