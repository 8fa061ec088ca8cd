// A connection's kept statements: each use starts afresh, the same SQL may
// be used twice at once, and another connection's schema change is followed.
#include "server/store/db.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class DbTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.exec("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)");
    db.exec("INSERT INTO t VALUES(1, 'um'), (2, 'dois'), (3, 'tres')");
  }

  test_support::TempDir dir{"vornsrv-db"};
  vornsrv::Db db{dir.file("t.db")};
};

// A statement left on a row and one left with a value bound both come
// back as new: the next use reads from the first row, binds nothing.
TEST_F(DbTest, AReusedStatementStartsAfresh) {
  const char* const sql = "SELECT v FROM t WHERE k >= coalesce(?1, 1) ORDER BY k";
  {
    vornsrv::Stmt stmt(db, sql);
    stmt.bind(1, int64_t{2});
    ASSERT_TRUE(stmt.step());
    EXPECT_EQ(stmt.text(0), "dois");
  }
  vornsrv::Stmt again(db, sql);
  ASSERT_TRUE(again.step());
  EXPECT_EQ(again.text(0), "um");
}

// The same SQL inside its own loop: the inner use gets a statement of its
// own and the outer one goes on where it was.
TEST_F(DbTest, TheSameSqlUsedTwiceAtOnceRunsAsTwoStatements) {
  const char* const sql = "SELECT k FROM t WHERE k >= ?1 ORDER BY k";
  std::vector<std::pair<int64_t, int64_t>> seen;
  vornsrv::Stmt outer(db, sql);
  outer.bind(1, int64_t{1});
  for (int rows = 0; rows < 5 && outer.step(); ++rows) {
    vornsrv::Stmt inner(db, sql);
    inner.bind(1, outer.integer(0) + 1);
    seen.emplace_back(outer.integer(0), inner.step() ? inner.integer(0) : 0);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {2, 3}, {3, 0}}));
}

// Another connection (a second store on the folder) remakes the table with
// its columns in another order; a statement kept from before reads the new
// table by name.
TEST_F(DbTest, AKeptStatementFollowsAnotherConnectionsSchemaChange) {
  const char* const sql = "SELECT v FROM t WHERE k = ?1";
  {
    vornsrv::Stmt stmt(db, sql);
    ASSERT_TRUE(stmt.bind(1, int64_t{1}).step());
    EXPECT_EQ(stmt.text(0), "um");
  }
  vornsrv::Db other(dir.file("t.db"));
  other.exec("DROP TABLE t");
  other.exec("CREATE TABLE t(v TEXT, extra TEXT, k INTEGER PRIMARY KEY)");
  other.exec("INSERT INTO t VALUES('novo', 'x', 1)");
  vornsrv::Stmt stmt(db, sql);
  ASSERT_TRUE(stmt.bind(1, int64_t{1}).step());
  EXPECT_EQ(stmt.text(0), "novo");
}

} // namespace
