/*
 * Runs the SQLite wrapper against real database files, each in a temporary folder of its own.
 * Values go in through bound parameters and are read back by stepping a query, a transaction is
 * left without a commit, and failed opens and queries must surface as dberror.
 */
#include <gtest/gtest.h>

#include "platform/database/sqlite.h"
#include "tests/support/testsupport.h"

namespace vt::db {
namespace {

TEST(sqlite, boundvaluescomebackastheywere) {
  test::tempfolder dir("vtdb");
  connection c(dir.file("a.db"), connection::create);
  c.exec("CREATE TABLE t(k INTEGER PRIMARY KEY, s TEXT, r REAL, b BLOB)");
  {
    transaction t(c);
    statement ins(c, "INSERT INTO t VALUES(?1, ?2, ?3, ?4)");
    // A text that looks like SQL is only a value.
    ins.bind(1, std::int64_t{1}).bind(2, std::string("x'); DROP TABLE t; --")).bind(3, 2.5);
    ins.bindblob(4, {1, 0, 255}).run();
    // The same prepared insert serves both rows; SQLite refuses new bindings on a statement that
    // has run until it is reset.
    ins.reset();
    ins.bind(1, std::int64_t{2}).bindnull(2).bind(3, 0.0).bindblob(4, {}).run();
    t.commit();
  }
  // Result columns count from 0, whereas the parameters bound above count from 1.
  statement q(c, "SELECT k, s, r, b FROM t ORDER BY k");
  ASSERT_TRUE(q.step());
  EXPECT_EQ(q.getint(0), 1);
  EXPECT_EQ(q.gettext(1), "x'); DROP TABLE t; --");
  EXPECT_EQ(q.getreal(2), 2.5);
  EXPECT_EQ(q.getblob(3), (std::vector<unsigned char>{1, 0, 255}));
  ASSERT_TRUE(q.step());
  EXPECT_TRUE(q.isnull(1));
  EXPECT_EQ(q.kind(3), columnkind::blob);  // an empty blob is no null
  EXPECT_EQ(q.bytes(3), 0);
  EXPECT_FALSE(q.step());
}

TEST(sqlite, anuncommittedtransactionrollsback) {
  test::tempfolder dir("vtdb");
  connection c(dir.file("a.db"), connection::create);
  c.exec("CREATE TABLE t(k INTEGER)");
  {
    // The block ends without commit(), so leaving it must undo the insert before the count below.
    transaction t(c);
    statement(c, "INSERT INTO t VALUES(1)").run();
  }
  statement q(c, "SELECT COUNT(*) FROM t");
  ASSERT_TRUE(q.step());
  EXPECT_EQ(q.getint(0), 0);
}

TEST(sqlite, failuresraisewiththemessage) {
  test::tempfolder dir("vtdb");
  EXPECT_THROW(connection(dir.file("absent.db"), connection::readonly), dberror);
  std::string fn = dir.file("text.db");
  std::ofstream(fn) << "this is not a database file, only some text that is long enough to look like a header";
  // Opening succeeds because SQLite reads the header only at first use, so the error comes from
  // the statement.
  connection c(fn, connection::readonly);
  try {
    statement(c, "SELECT * FROM tbHeader");
    FAIL() << "no error";
  } catch (const dberror& e) {
    EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vt::db
