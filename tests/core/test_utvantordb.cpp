// The database form of datasets.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/matrices/utsmat3.h"
#include "core/datasets/utvantordb.h"
#include "platform/database/sqlite.h"
#include "tests/core/corefixture.h"

using namespace vt;

namespace {

using test::setlabels;

// Supplies a filled stack to save and a way to change a saved file behind the loader's back. The
// stack mixes labelled and unlabelled dimensions, so one round trip covers both.
class DatabaseForm : public test::corefiletest {
 protected:
  DatabaseForm() : corefiletest("vt_vantordb") {}
  // 2 levels of 3 x 4, cell 100 k + 10 i + j; labels on columns and levels.
  void stack(tsmat3& s) {
    // The sizes go in as rows, columns, levels, while setvalue takes the level first.
    s.allocsize(3, 4, 2);
    for (std::int32_t k = 1; k <= 2; ++k)
      for (std::int32_t i = 1; i <= 3; ++i)
        for (std::int32_t j = 1; j <= 4; ++j) s.setvalue(k, i, j, 100.0f * k + 10.0f * i + j + 0.5f);
    // The empty label and the one containing "|" could not be told apart again from a text joined
    // with "|", so they show whether labels survive one by one.
    setlabels(s.cdvn, {"a|b", "c", "", "d,e"});  // a separator inside a label
    s.rdvn.dealloc();
    setlabels(s.mdvn, {"friends", "foes"});
    s.title = "Net \xC3\xA9";
    s.comments.add("first line");
    s.comments.add("with, comma and \"quote\"");
    s.simdissim = 2;
    s.binary = true;
  }
  // Runs fixed SQL on a saved file (to damage it in the tests).
  void alter(const std::string& file, const std::string& sql) {
    // The connection is local and is gone when the function returns, before a loader opens the
    // file.
    db::connection c(file, db::connection::readwrite);
    c.exec(sql);
  }
};

TEST_F(DatabaseForm, RoundTripKeepsEverything) {
  tsmat3 s;
  stack(s);
  tvantordb db;
  // The name is given without extension; the save adds it and leaves no other file in the folder.
  ASSERT_TRUE(db.savetsmat3(s, ds("net")));
  EXPECT_EQ(db.databasefn, ds("net.vtrdb"));
  EXPECT_EQ(files(), std::vector<std::string>{"net.vtrdb"});

  tsmat3 t;
  // A second object does the loading, so nothing the first one remembers can hide a value missing
  // from the file.
  tvantordb rd;
  ASSERT_TRUE(rd.loadtsmat3(t, ds("net")));
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(t.nr, 3);
  EXPECT_EQ(t.nc, 4);
  EXPECT_EQ(t.nm, 2);
  // Exact comparison is fair here: values such as 111.5 fit a single without rounding.
  for (std::int32_t k = 1; k <= 2; ++k)
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 4; ++j) EXPECT_EQ(t.getvalue(k, i, j), s.getvalue(k, i, j));
  EXPECT_EQ(t.title, s.title);
  EXPECT_EQ(t.comments.lines, s.comments.lines);
  EXPECT_EQ(t.simdissim, 2);
  EXPECT_TRUE(t.binary);
  EXPECT_EQ(t.vmissing.todouble(), s.vmissing.todouble());
  EXPECT_EQ(t.cdvn.getvalue(1), "a|b");
  EXPECT_EQ(t.cdvn.getvalue(3), "");
  EXPECT_EQ(t.cdvn.getvalue(4), "d,e");
  EXPECT_EQ(t.cdvn.name, "column");
  EXPECT_FALSE(t.rdvn.hasval(0));  // no labels stored, none loaded
  EXPECT_EQ(t.mdvn.getvalue(2), "foes");

  // What the file holds: 48 bytes a level, little-endian singles row by row.
  db::connection c(ds("net.vtrdb"), db::connection::readonly);
  db::statement q(c, "SELECT Level, Data FROM tbData ORDER BY Level");
  ASSERT_TRUE(q.step());
  std::vector<unsigned char> b = q.getblob(1);
  ASSERT_EQ(b.size(), 48u);
  // The first cell is level 1, row 1, column 1: 100 + 10 + 1 + 0.5 = 111.5.
  float first = 110.5f + 1;
  unsigned char want[4];
  std::memcpy(want, &first, 4);
  EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 4), std::vector<unsigned char>(want, want + 4));
  ASSERT_TRUE(q.step());
  EXPECT_EQ(q.bytes(1), 48);
  EXPECT_FALSE(q.step());
  // Index 1 is the columns, 2 the rows and 3 the levels, hence the sizes 4, 3, 2 further down.
  db::statement d(c, "SELECT DimIndex, Size, HasLabels, Labels FROM tbDims ORDER BY DimIndex");
  std::vector<std::int64_t> sizes, has;
  while (d.step()) {
    sizes.push_back(d.getint(1));
    has.push_back(d.getint(2));
    if (d.getint(0) == 2) {
      EXPECT_TRUE(d.isnull(3));  // rows without labels
    } else if (d.getint(0) == 3) {
      EXPECT_EQ(d.gettext(3), "friends|foes");
    }
  }
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{4, 3, 2}));
  EXPECT_EQ(has, (std::vector<std::int64_t>{1, 0, 1}));
  db::statement h(c, "SELECT DatasetName, DatasetType, nRows, nCols, nLevs, DatabaseType FROM tbHeader");
  ASSERT_TRUE(h.step());
  EXPECT_EQ(h.gettext(0), "net");
  EXPECT_EQ(h.getint(1), 1);
  EXPECT_EQ(h.getint(2), 3);
  EXPECT_EQ(h.getint(4), 2);
  EXPECT_EQ(h.gettext(5), "generic.vtrdb");
}

TEST_F(DatabaseForm, BadFilesFailAndLeaveTheStack) {
  tsmat3 s;
  stack(s);
  struct damage {
    const char* what;
    const char* sql;  // run on a good file; null: a file that is no database
  };
  // Each entry breaks one thing the loader relies on. In "huge sizes" 2000000000 squared is 4E18
  // cells, whose byte count exceeds a signed 64-bit integer. In "many empty levels" the zero rows
  // make the cell count 0, so a check on the product alone would let two billion levels through.
  const std::vector<damage> cases = {
      {"not a database", nullptr},
      {"no header record", "DELETE FROM tbHeader"},
      {"a level missing", "DELETE FROM tbData WHERE Level = 2"},
      {"a blob of the wrong length", "UPDATE tbData SET Data = x'00000000' WHERE Level = 1"},
      {"a dimension missing", "DELETE FROM tbDims WHERE DimIndex = 3"},
      {"sizes that disagree", "UPDATE tbHeader SET nRows = 4"},
      {"huge sizes",
       "UPDATE tbHeader SET nRows = 2000000000, nCols = 2000000000;"
       "UPDATE tbDims SET Size = 2000000000 WHERE DimIndex < 3"},
      {"many empty levels",
       "UPDATE tbHeader SET nRows = 0, nLevs = 2000000000;"
       "UPDATE tbDims SET Size = 0 WHERE DimIndex = 2;"
       "UPDATE tbDims SET Size = 2000000000 WHERE DimIndex = 3"},
      {"negative size", "UPDATE tbHeader SET nLevs = -1"},
      {"a label out of range", "INSERT INTO tbLabels VALUES(1, 9, 'x')"},
      {"a table missing", "DROP TABLE tbLabels"},
  };
  for (const damage& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages accumulate in a shared handler; without clearing, the count of one below would
    // include those of earlier cases.
    sys::scriptedhandler().clear();
    const std::string file = ds("bad.vtrdb");
    if (c.sql) {
      tvantordb w;
      // A good file is saved anew for the case, replacing the one damaged before, so damages do
      // not add up.
      ASSERT_TRUE(w.savetsmat3(s, ds("bad")));
      alter(file, c.sql);
    } else {
      std::ofstream(file) << "some text that is not a database, long enough to be read as a header of one";
    }
    tsmat3 t;
    // A small stack with known contents is the witness: a failed load must not have touched its
    // title, sizes or cell, so the target may change only once the file has proved good.
    t.allocsize(1, 1, 1);
    t.setvalue(1, 1, 1, 7);
    t.title = "kept";
    tvantordb rd;
    EXPECT_FALSE(rd.loadtsmat3(t, ds("bad")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], "Problems loading " + file);
    EXPECT_EQ(t.title, "kept");
    EXPECT_EQ(t.nr, 1);
    EXPECT_EQ(t.getvalue(1, 1, 1), 7);
  }
  sys::scriptedhandler().clear();
  tsmat3 t;
  tvantordb rd;
  // A file that does not exist gives the same single message as a damaged one.
  EXPECT_FALSE(rd.loadtsmat3(t, ds("absent")));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0], "Problems loading " + ds("absent.vtrdb"));
}

TEST_F(DatabaseForm, SavingAgainReplacesTheFileWhole) {
  tsmat3 s;
  stack(s);
  tvantordb db;
  ASSERT_TRUE(db.savetsmat3(s, ds("net")));
  tsmat3 small;
  small.allocsize(1, 1, 1);
  small.setvalue(1, 1, 1, 9);
  // The second stack is smaller and has no labels. If the save updated the existing tables in
  // place, the second level or the old labels could survive.
  ASSERT_TRUE(db.savetsmat3(small, ds("net")));
  tsmat3 t;
  ASSERT_TRUE(db.loadtsmat3(t, ds("net")));
  EXPECT_EQ(t.nm, 1);
  EXPECT_EQ(t.getvalue(1, 1, 1), 9);
  EXPECT_FALSE(t.cdvn.hasval(0));
  EXPECT_EQ(files(), std::vector<std::string>{"net.vtrdb"});

  // what a killed save left (the database and its journal) goes at the next save
  const std::string dead = std::to_string(test::deadprocessid());
  for (const std::string& n : {"net.vtrdb.~" + dead + "-1", "net.vtrdb.~" + dead + "-1-journal"})
    std::ofstream(ds(n)) << "x";
  ASSERT_TRUE(db.savetsmat3(small, ds("net")));
  EXPECT_EQ(files(), std::vector<std::string>{"net.vtrdb"});

  // a save that cannot be written keeps the old file
  sys::scriptedhandler().clear();
  EXPECT_FALSE(db.savetsmat3(s, ds("nofolder/x")));
  ASSERT_EQ(shown().size(), 1u);
  // Only the start of the message is compared, because the reason after the colon comes from the
  // system or the library.
  EXPECT_EQ(shown()[0].rfind("ERROR: Cannot save dataset " + ds("nofolder/x.vtrdb") + ": ", 0), 0u) << shown()[0];
}

}  // namespace
