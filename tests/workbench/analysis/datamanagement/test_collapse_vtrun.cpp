// Transform > Aggregate > Collapse: blocks from instruction lines and their
// sums, averages and extremes, checked against values worked by hand, end
// to end through the test driver.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xcollapse.h"

namespace vt::test {
namespace {

const double cmiss = static_cast<double>(static_cast<float>(1e38));

TEST(collapse, InstructionLinesMakeBlocks) {
  collapseblocks b;
  std::string error;
  ASSERT_TRUE(
      collapseinstructions({"* ROWS 1 2", "rows 1 3 4", "? not a keyword", "MATRICES 1 2", "c 2 TO 3"}, 5, 4, b, error))
      << error;
  EXPECT_EQ(b.kr, 3);
  EXPECT_EQ(b.row, (std::vector<std::int32_t>{0, 1, 2, 1, 1, 3}));
  EXPECT_EQ(b.kc, 3);
  EXPECT_EQ(b.col, (std::vector<std::int32_t>{0, 2, 1, 1, 3}));
  ASSERT_EQ(b.logged.size(), 3u);
  EXPECT_EQ(b.logged[0], "Rows 1 3 4");
  EXPECT_EQ(b.logged[2], "Columns 2 TO 3");
  EXPECT_NE(b.logged[1].find("ignored"), std::string::npos) << b.logged[1];
  // A later line takes an item from an earlier block; NODES make both maps.
  ASSERT_TRUE(collapseinstructions({"NODES 1 2", "NODES 2 3"}, 4, 4, b, error)) << error;
  EXPECT_EQ(b.row, (std::vector<std::int32_t>{0, 1, 2, 2, 3}));
  EXPECT_EQ(b.col, b.row);
  EXPECT_FALSE(collapseinstructions({"ROWS 1 9"}, 5, 5, b, error));
  EXPECT_NE(error.find("9"), std::string::npos) << error;
  EXPECT_EQ(collapsemethodof("sum"), collapsesum);
  EXPECT_EQ(collapsemethodof("Mean"), collapseaverage);
  EXPECT_EQ(collapsemethodof("Minimum"), collapseminimum);
  EXPECT_EQ(collapsemethodof("Mimimum"), collapseminimum);
  EXPECT_EQ(collapsemethodof("Product"), 0);
  EXPECT_EQ(collapsemethodname(collapseminimum), "Mimimum");
}

using collapsevtrun = dmvtrun;

TEST_F(collapsevtrun, BlocksLabelsMethodsAndRefusals) {
  // x(i,j) = 10 i + j off the diagonal, 100 on it (never counted).
  std::vector<std::vector<double>> five(5, std::vector<double>(5, 100));
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (i != j) five[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = 10 * i + j;
  const std::vector<std::string> abc = {"a", "b", "c", "d", "e"};
  writedataset("five", {five}, abc, abc);
  writedataset("six", graph(6, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {4, 5}, {1, 4}, {6, 3}}));
  writedataset("holes", {{{1, 2, cmiss}, {3, 4, cmiss}}});
  result r = runanswers(
      R"(form TCollapseDlg
set InputFn = five
set Output = same
press OK

form TCollapseDlg
set InputFn = five
set Output = rows
set Input = "ROWS 1 3 4\n* ROWS 2 5"
press OK

form TCollapseDlg
set InputFn = six
set Output = nodes
set AggMethod = Product
set Input = "NODES 1 to 3\nNODES 4 to 6"
press OK
message OK
set AggMethod = Average
press OK

form TCollapseDlg
set InputFn = holes
set Output = holesavg
set Input = "COLS 1 2"
press OK

form TCollapseDlg
set InputFn = holes
set Output = holesmax
set AggMethod = Maximum
set Input = "COLS 1 2"
press OK

form TCollapseDlg
set InputFn = holes
set Output = holessame
set AggMethod = Sum
set Input = ""
press OK

form TCollapseDlg
set InputFn = holes
set Output = holesleft
set Input = "COLS 2 3"
press OK

form TCollapseDlg
set InputFn = five
set Output = never
set Input = "ROWS 1 9"
press OK
message OK
form TCollapseDlg
set Input = "ROWS 1 2.6"
press OK
message OK
form TCollapseDlg
set Input = "COLS 1 ?"
press OK
message OK
form TCollapseDlg
press Cancel
)",
      {"Collapse1Click", "Collapse1Click", "Collapse1Click", "Collapse1Click", "Collapse1Click", "Collapse1Click",
       "Collapse1Click", "Collapse1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // No lines: the input, its diagonal not valid (0 under Sum), its labels kept.
  dsvalues same = readdataset("same");
  ASSERT_EQ(same.nm, 1);
  EXPECT_EQ(same.at(1, 2, 2), 0);
  EXPECT_EQ(same.at(1, 2, 3), 23);
  EXPECT_EQ(same.rows, abc);
  // B1 = rows 1, 3, 4 summed without their diagonal cells; rows 2 and 5 keep their labels.
  dsvalues rows = readdataset("rows");
  ASSERT_EQ(rows.nm, 1);
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"B1", "b", "e"}));
  EXPECT_EQ(rows.cols, abc);
  EXPECT_EQ(rows.cells[0],
            (std::vector<std::vector<double>>{{72, 86, 56, 48, 95}, {21, 0, 23, 24, 25}, {51, 52, 53, 54, 0}}));
  EXPECT_TRUE(has(logtext(r.out, 2), "Rows 1 3 4")) << logtext(r.out, 2);
  EXPECT_FALSE(has(logtext(r.out, 2), "ROWS 2 5")) << logtext(r.out, 2);
  // The unknown method refused; then the averages over 6, 9, 9 and 6 valid cells.
  EXPECT_TRUE(has(r.out, "=== message Aggregating operation not recognised: Product")) << r.out;
  dsvalues nodes = readdataset("nodes");
  ASSERT_EQ(nodes.nm, 1);
  EXPECT_EQ(nodes.rows, (std::vector<std::string>{"B1", "B2"}));
  EXPECT_EQ(nodes.cols, (std::vector<std::string>{"B1", "B2"}));
  EXPECT_NEAR(nodes.at(1, 1, 1), 4.0 / 6, 1e-6);
  EXPECT_NEAR(nodes.at(1, 1, 2), 1.0 / 9, 1e-6);
  EXPECT_NEAR(nodes.at(1, 2, 1), 1.0 / 9, 1e-6);
  EXPECT_NEAR(nodes.at(1, 2, 2), 1.0 / 6, 1e-6);
  // A block of missing cells has no value under Average and Maximum alike
  // (the rectangular diagonal counts); without lines a missing cell stays
  // missing, so the output is the input.
  dsvalues avg = readdataset("holesavg");
  ASSERT_EQ(avg.nm, 1);
  EXPECT_EQ(avg.cells[0], (std::vector<std::vector<double>>{{1.5, cmiss}, {3.5, cmiss}}));
  dsvalues mx = readdataset("holesmax");
  ASSERT_EQ(mx.nm, 1);
  EXPECT_EQ(mx.cells[0], (std::vector<std::vector<double>>{{2, cmiss}, {4, cmiss}}));
  dsvalues holessame = readdataset("holessame");
  ASSERT_EQ(holessame.nm, 1);
  EXPECT_EQ(holessame.cells[0], (std::vector<std::vector<double>>{{1, 2, cmiss}, {3, 4, cmiss}}));
  // Columns 2 and 3 summed: 2 + ? is 2, 4 + ? is 4, and the log counts the
  // two cells left out of a block with a value, not those carried along.
  dsvalues left = readdataset("holesleft");
  ASSERT_EQ(left.nm, 1);
  EXPECT_EQ(left.cells[0], (std::vector<std::vector<double>>{{2, 1}, {4, 3}}));
  EXPECT_TRUE(has(logtext(r.out, 7), "2 missing cells were left out.")) << logtext(r.out, 7);
  for (int k : {4, 5, 6}) EXPECT_FALSE(has(logtext(r.out, k), "left out")) << logtext(r.out, k);
  // An item outside the matrix: the message, the dialog again, nothing written.
  EXPECT_TRUE(has(r.out, "lies outside the matrix (1 to 5).")) << r.out;
  // A node number is whole: 2.6 is not node 3, "?" not every node.
  EXPECT_TRUE(has(r.out, "=== message ERROR: The list \"1 2.6\" holds 2.6, and a class or code is a whole number."))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: The list \"1 ?\" holds ?, and a missing value is no class or code."));
  EXPECT_FALSE(exists("never"));
}

// A 0 x 0 input (an empty star) has nothing to collapse: said, nothing saved.
TEST_F(collapsevtrun, EmptyInputRefused) {
  result r = runanswers(R"(form TStarGraph
set pNumNodes = 0
set outputfn = nothing
press OK

form TCollapseDlg
set InputFn = nothing
set Output = never
press OK
form TCollapseDlg
press Cancel
)",
                        {"Makestargraph1Click", "Collapse1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Collapse: nothing is 0 x 0; there is nothing to collapse.")) << r.out;
  EXPECT_FALSE(exists("never"));
}

TEST_F(collapsevtrun, MatrixLinesAreNotedAndEveryMatrixWritten) {
  writedataset("two", {{{0, 1}, {2, 0}}, {{0, 3}, {4, 0}}}, {}, {}, {"x", "y"});
  result r = runanswers(R"(form TCollapseDlg
set InputFn = two
set Output = two-c
set Input = "MATRICES 1 2\nNODES 1 2"
press OK
)",
                        {"Collapse1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues c = readdataset("two-c");
  ASSERT_EQ(c.nm, 2);
  EXPECT_EQ(c.mats, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(c.cells[0], (std::vector<std::vector<double>>{{3}}));
  EXPECT_EQ(c.cells[1], (std::vector<std::vector<double>>{{7}}));
  EXPECT_TRUE(has(logtext(r.out, 1), "ignored: every matrix is collapsed on its own")) << logtext(r.out, 1);
}

}  // namespace
}  // namespace vt::test
