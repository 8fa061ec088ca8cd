// Sizes of stored texts, read without the texts themselves, so that the
// memory a reply will need is known before any of it is taken.
#include "server/store/store.h"

namespace vornsrv {

std::optional<uint64_t> Store::scriptSize(const std::string& pfx, const std::string& name,
                                          Snapshot* within) {
  auto db = reader(within);
  // SQLite knows a blob's length from its record, without its pages.
  Stmt stmt(*db, "SELECT length(body) FROM scripts WHERE pfx = ?1 AND name = ?2");
  if (!stmt.bind(1, pfx).bind(2, name).step())
    return std::nullopt;
  return static_cast<uint64_t>(stmt.integer(0));
}

} // namespace vornsrv
