// End to end: Data > Join through the test driver.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xjoin.h"
#include "workbench/analysis/datamanagement/xjoinform.h"

namespace vt::test {
namespace {

using joinvtrun = dmvtrun;

TEST(join, RepeatedLabelsAreNumbered) {
  std::vector<std::string> l{"X", "Y", "X", "Y", "X", "Z"};
  numberrepeatedlabels(l);
  EXPECT_EQ(l, (std::vector<std::string>{"X", "Y", "X2", "Y2", "X3", "Z"}));
}

levels filled(int nr, int nc, double base) {
  levels l(1);
  for (int i = 1; i <= nr; ++i) {
    l[0].emplace_back();
    for (int j = 1; j <= nc; ++j) l[0].back().push_back(base + 10 * i + j);
  }
  return l;
}

std::string joinform(const std::string& files, const std::string& dim, const std::string& out) {
  return "form TJoinDialog\nset SrcList = \"" + files + "\"\npress IncludeBtn\nset DimsToJoin = " + dim +
         "\nset DestFilename = " + out + "\npress OK\n";
}

TEST_F(joinvtrun, RowsColumnsAndMatrices) {
  writedataset("A", filled(3, 4, 100));
  writedataset("B", filled(2, 4, 200));
  writedataset("C", filled(2, 5, 300));
  writedataset("P", filled(2, 2, 400), {}, {"X", "Y"});
  writedataset("Q", filled(2, 2, 500), {}, {"X", "Y"});
  writedataset("m1", filled(2, 2, 1));
  writedataset("m2", filled(2, 2, 2));
  writedataset("m3", filled(2, 2, 3));
  const std::string answers =
      "form TJoinDialog\npress OK\nmessage OK\nset SrcList = A\npress IncludeBtn\nset DestFilename = \"\"\npress OK\n"
      "message OK\nset DestFilename = rows\nset SrcList = \"B, C\"\npress IncludeBtn\nset DimsToJoin = Rows\npress "
      "OK\n" +
      joinform("P, Q", "Columns", "cols") + joinform("A, B", "Columns", "bad") + "form TJoinDialog\npress Cancel\n" +
      joinform("m1, m2, m3", "Matrices", "mats");
  result r = runanswers(answers, {"Join1Click", "Join1Click", "Join1Click", "Join1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(has(r.out, "=== message No files have been selected.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message No destination filename has been selected.")) << r.out;

  dsvalues rows = readdataset("rows");
  ASSERT_EQ(rows.nm, 1);
  EXPECT_EQ(rows.nr, 5);
  EXPECT_EQ(rows.nc, 4);
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"A-1", "A-2", "A-3", "B-1", "B-2"}));
  EXPECT_EQ(rows.at(1, 4, 1), 211);
  const std::string rowlog = logtext(r.out, 1);
  EXPECT_TRUE(has(rowlog, "Joined dimension:                       ROWS")) << rowlog;
  EXPECT_TRUE(has(rowlog, "Dataset C has 5 columns, not 4; it was left out.")) << rowlog;
  EXPECT_TRUE(has(rowlog, "Merged dataset saved as ")) << rowlog;

  dsvalues cols = readdataset("cols");
  ASSERT_EQ(cols.nm, 1);
  EXPECT_EQ(cols.cols, (std::vector<std::string>{"X", "Y", "X2", "Y2"}));
  EXPECT_EQ(cols.cells[0][1], (std::vector<double>{421, 422, 521, 522}));

  EXPECT_TRUE(has(r.out, "=== message Dataset B does not have the same dimensions as the previous datsets.")) << r.out;
  EXPECT_FALSE(exists("bad"));

  dsvalues mats = readdataset("mats");
  ASSERT_EQ(mats.nm, 3);
  EXPECT_EQ(mats.mats, (std::vector<std::string>{"m1", "m2", "m3"}));
  EXPECT_EQ(mats.at(3, 2, 1), 24);
  EXPECT_TRUE(has(logtext(r.out, 3), "Relation #3: m3")) << logtext(r.out, 3);
}

}  // namespace
}  // namespace vt::test
