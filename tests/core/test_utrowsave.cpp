// Saving a single-precision dataset row by row: the same files as a whole
// save; a save ended short, overrun or dropped keeps the old dataset; a save
// group holds it until its commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utrowsave.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"

using namespace vt;

namespace {

using test::readbytes;

class RowSave : public test::corefiletest {
 protected:
  RowSave() : corefiletest("vt_rowsave") {}
  // 3 x 4, cells 10 i + j, labels on rows and columns, title "T", and two
  // levels declared (a stack read level by level), of which one is saved.
  void threebyfour(tsmatds& m) {
    m.allocsize(3, 4);
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 4; ++j) m.setvalue(i, j, static_cast<float>(10 * i + j));
    test::setlabels(m.cdvn, {"a", "b", "c", "d"});
    test::setlabels(m.rdvn, {"x", "y", "z"});
    test::setlabels(m.mdvn, {"first", "second"});
    m.nm = 2;
    m.title = "T";
  }
  // Rows 1..upto of m through a row save; finish's result.
  bool rowsave(tsmatds& m, const std::string& name, std::int32_t upto) {
    tsmatrowsave out;
    if (!out.begin(name, m)) return false;
    for (std::int32_t i = 1; i <= upto; ++i) {
      const std::vector<float> r = test::rowof(m, i);
      std::copy(r.begin(), r.end(), out.cells());
      if (!out.append()) return false;
    }
    return out.finish();
  }
};

TEST_F(RowSave, WritesTheFilesOfAWholeSave) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("whole")));
  ASSERT_TRUE(rowsave(m, ds("rows"), 3));
  EXPECT_EQ(statuscode, 0);
  EXPECT_EQ(readbytes(ds("rows.##h")), readbytes(ds("whole.##h")));
  EXPECT_EQ(readbytes(ds("rows.##d")), readbytes(ds("whole.##d")));
  EXPECT_EQ(m.nm, 2);  // the definition keeps its levels
  tsmatds back;
  ASSERT_TRUE(back.load(ds("rows")));
  EXPECT_EQ(back.nm, 1);
  EXPECT_EQ(test::rowof(back, 3), (std::vector<float>{31, 32, 33, 34}));
}

TEST_F(RowSave, AnEmptyMatrixGetsItsFiles) {
  tsmatds m;
  m.allocsize(0, 0);
  ASSERT_TRUE(m.save(ds("whole")));
  ASSERT_TRUE(rowsave(m, ds("rows"), 0));
  EXPECT_EQ(readbytes(ds("rows.##h")), readbytes(ds("whole.##h")));
  EXPECT_EQ(readbytes(ds("rows.##d")), readbytes(ds("whole.##d")));
}

TEST_F(RowSave, ASaveThatIsNotCompleteKeepsTheOldDataset) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("net")));
  const std::vector<std::string> before = files();
  const test::bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d"));
  tsmatds other;
  other.allocsize(3, 4);
  other.fill(true, 7);

  sys::scriptedhandler().clear();
  EXPECT_FALSE(rowsave(other, ds("net"), 2));  // short
  EXPECT_EQ(statuscode, 1);
  const std::vector<std::string> box = shown();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_NE(box[0].find("Cannot save dataset"), std::string::npos) << box[0];
  {
    tsmatrowsave out;  // dropped before finish
    ASSERT_TRUE(out.begin(ds("net"), other));
    ASSERT_TRUE(out.append());
  }
  {
    tsmatrowsave out;  // a row too many
    ASSERT_TRUE(out.begin(ds("net"), other));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(out.append());
    EXPECT_FALSE(out.append());
    EXPECT_FALSE(out.finish());
  }
  EXPECT_EQ(files(), before);
  EXPECT_EQ(readbytes(ds("net.##h")), h);
  EXPECT_EQ(readbytes(ds("net.##d")), d);
}

TEST_F(RowSave, WaitsInTheSaveGroupUntilItsCommit) {
  tsmatds m;
  threebyfour(m);
  {
    tsavegroup g;
    ASSERT_TRUE(rowsave(m, ds("net"), 3));
    EXPECT_TRUE(g.pending());
    EXPECT_FALSE(std::filesystem::exists(ds("net.##d")));
    tsmatds back;  // reads back as saved within the group
    ASSERT_TRUE(back.load(ds("net")));
    EXPECT_EQ(test::rowof(back, 2), (std::vector<float>{21, 22, 23, 24}));
    back.ds.closeall();
    ASSERT_TRUE(g.commit());
  }
  EXPECT_TRUE(std::filesystem::exists(ds("net.##h")));
  EXPECT_TRUE(std::filesystem::exists(ds("net.##d")));
}

}  // namespace
