// Data > Partitions to Sets and Split: partitions read from datasets,
// classes numbered by value or by first appearance, end to end through the
// test driver and checked against hand-worked indicator matrices.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

using partitionsplitvtrun = dmvtrun;

TEST_F(partitionsplitvtrun, PartitionsToSetsByValue) {
  writedataset("part", {{{2, 10}, {1, 30}, {2, 10}, {3, 10}}}, {"ann", "bob", "cy", "di"}, {"p", "q"});
  writedataset("rowpart", {{{4, 4, 7}}}, {"only"}, {"x", "y", "z"});
  result r = runanswers(
      R"(form TPartitionDlg
set Input = part
set Output = never
press OK
message OK
form TPartitionDlg
set Input = part COL 1
set Output = sets
press OK

form TPartitionDlg
set Input = part COL 2
set Output = gaps
press OK

form TPartitionDlg
set Input = rowpart ROW 1
set Output = byrow
press OK

form TPartitionDlg
press Cancel
)",
      {"Sets1Click", "Sets1Click", "Sets1Click", "Sets1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Syntax is <DATASETNAME> <ROW|COL> <#>")) << r.out;
  EXPECT_FALSE(exists("never"));
  dsvalues sets = readdataset("sets");
  ASSERT_EQ(sets.nm, 1);
  EXPECT_EQ(sets.cols, (std::vector<std::string>{"G1", "G2", "G3"}));
  EXPECT_EQ(sets.rows, (std::vector<std::string>{"ann", "bob", "cy", "di"}));
  EXPECT_EQ(sets.cells[0], (std::vector<std::vector<double>>{{0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  const std::string log1 = logtext(r.out, 1);
  EXPECT_TRUE(has(log1, "    2:  ann cy")) << log1;
  EXPECT_TRUE(has(log1, "    1:  bob")) << log1;
  dsvalues gaps = readdataset("gaps");
  ASSERT_EQ(gaps.nm, 1);
  EXPECT_EQ(gaps.cols, (std::vector<std::string>{"G10", "G30"}));
  EXPECT_EQ(gaps.cells[0], (std::vector<std::vector<double>>{{1, 0}, {0, 1}, {1, 0}, {1, 0}}));
  // A row's members are the columns, named by the column labels.
  dsvalues byrow = readdataset("byrow");
  ASSERT_EQ(byrow.nm, 1);
  EXPECT_EQ(byrow.cells[0], (std::vector<std::vector<double>>{{1, 0}, {1, 0}, {0, 1}}));
  EXPECT_TRUE(has(logtext(r.out, 3), "    4:  x y")) << logtext(r.out, 3);
}

TEST_F(partitionsplitvtrun, SplitRowsMatricesAndRefusals) {
  levels six(1, std::vector<std::vector<double>>(6, std::vector<double>(4)));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 4; ++j) six[0][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 10 * (i + 1) + j + 1;
  writedataset("six", six, {"a", "b", "c", "d", "e", "f"}, {"w", "x", "y", "z"});
  writedataset("p6", {{{2}, {2}, {1}, {1}, {3}, {2}}});
  writedataset("four", {{{1, 0}, {0, 1}}, {{2, 0}, {0, 2}}, {{3, 0}, {0, 3}}, {{4, 0}, {0, 4}}}, {}, {},
               {"m1", "m2", "m3", "m4"}, bytedt);
  writedataset("p4", {{{1}, {2}, {1}, {2}}});
  writedataset("sq", {{{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}}, {"u", "v", "t"}, {});
  writedataset("p3", {{{5}, {7}, {5}}});
  result r = runanswers(
      R"(form TSplitDialog
set InputFn = six
set Dims = Rows
set DimPart = p6 COL 1
set OutputFn = SPLIT
press OK

form TSplitDialog
set InputFn = four
set Dims = Matrices
set DimPart = p4 COL 1
set OutputFn = MS
press OK

form TSplitDialog
set InputFn = six
set Dims = Cols
set DimPart = p4 COL 1
set OutputFn = CS
press OK

form TSplitDialog
set InputFn = six
set Dims = Both
set DimPart = p6 COL 1
set OutputFn = BAD
press OK
message OK

form TSplitDialog
set InputFn = sq
set Dims = Both
set DimPart = p3 COL 1
set OutputFn = SQ
press OK

form TSplitDialog
press Cancel
)",
      {"SplitClick", "SplitClick", "SplitClick", "SplitClick", "SplitClick", "SplitClick"});
  EXPECT_EQ(r.code, 0) << r.err;
  // First appearance: 2 -> class 1, 1 -> class 2, 3 -> class 3.
  dsvalues s1 = readdataset("SPLIT1"), s2 = readdataset("SPLIT2"), s3 = readdataset("SPLIT3");
  ASSERT_EQ(s1.nm, 1);
  ASSERT_EQ(s2.nm, 1);
  ASSERT_EQ(s3.nm, 1);
  EXPECT_EQ(s1.rows, (std::vector<std::string>{"a", "b", "f"}));
  EXPECT_EQ(s1.cols, (std::vector<std::string>{"w", "x", "y", "z"}));
  EXPECT_EQ(s1.cells[0], (std::vector<std::vector<double>>{{11, 12, 13, 14}, {21, 22, 23, 24}, {61, 62, 63, 64}}));
  EXPECT_EQ(s2.rows, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(s3.cells[0], (std::vector<std::vector<double>>{{51, 52, 53, 54}}));
  EXPECT_FALSE(exists("SPLIT4"));
  // Matrices 1, 3 and 2, 4, each with its label.
  dsvalues m1 = readdataset("MS1"), m2 = readdataset("MS2");
  ASSERT_EQ(m1.nm, 2);
  ASSERT_EQ(m2.nm, 2);
  EXPECT_EQ(m1.mats, (std::vector<std::string>{"m1", "m3"}));
  EXPECT_EQ(m2.mats, (std::vector<std::string>{"m2", "m4"}));
  EXPECT_EQ(m1.at(2, 1, 1), 3);
  EXPECT_EQ(m1.dt, bytedt);  // the input's cell type kept
  EXPECT_EQ(s1.dt, singledt);
  EXPECT_EQ(m2.at(2, 2, 2), 4);
  // Columns 1, 3 and 2, 4 of every row.
  dsvalues c1 = readdataset("CS1");
  ASSERT_EQ(c1.nm, 1);
  EXPECT_EQ(c1.cols, (std::vector<std::string>{"w", "y"}));
  EXPECT_EQ(c1.rows, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(c1.at(1, 6, 2), 63);
  EXPECT_TRUE(has(r.out, "Dataset CS2 saved.")) << r.out;
  // Both on non-square data: the box and nothing written.
  EXPECT_TRUE(has(r.out, "=== message ERROR: The \"BOTH\" option requires square data.")) << r.out;
  EXPECT_FALSE(exists("BAD1"));
  // Both: nodes 1 and 3, their row labels on both sides.
  dsvalues q1 = readdataset("SQ1");
  ASSERT_EQ(q1.nm, 1);
  EXPECT_EQ(q1.rows, (std::vector<std::string>{"u", "t"}));
  EXPECT_EQ(q1.cols, (std::vector<std::string>{"u", "t"}));
  EXPECT_EQ(q1.cells[0], (std::vector<std::vector<double>>{{0, 1}, {1, 0}}));
  EXPECT_TRUE(has(r.out, "Dataset SQ2 saved.")) << r.out;
}

// Class values are read as 16-bit numbers: -32767 and 32766 (the widest a
// single-precision dataset keeps) are classes like any other, while 70000
// and 80000, which the load would cap to one class 32766, are refused
// naming the dataset, the value and the range, once; nothing is saved and
// the dialog comes again.
TEST_F(partitionsplitvtrun, PartitionValuesPast16BitsAreNotMerged) {
  writedataset("edges", {{{32766}, {-32767}, {32766}}}, {"a", "b", "c"});
  writedataset("wide", {{{70000}, {80000}, {70000}}}, {"a", "b", "c"});
  result r = runanswers(
      "form TPartitionDlg\nset Input = edges COL 1\nset Output = esets\npress OK\n"
      "form TPartitionDlg\nset Input = wide COL 1\nset Output = wsets\npress OK\n"
      "form TPartitionDlg\npress Cancel\n",
      {"Sets1Click", "Sets1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues e = readdataset("esets");
  ASSERT_EQ(e.nm, 1);
  EXPECT_EQ(e.cols, (std::vector<std::string>{"G-32767", "G32766"}));
  EXPECT_EQ(e.cells[0], (std::vector<std::vector<double>>{{0, 1}, {1, 0}, {0, 1}}));
  const std::string box = " holds 70000, outside the range -32767 to 32766 of the 16-bit values read from it.\n";
  EXPECT_TRUE(has(r.out, box)) << r.out;
  EXPECT_EQ(r.out.find("=== message"), r.out.rfind("=== message")) << r.out;
  EXPECT_FALSE(exists("wsets"));
}

}  // namespace
}  // namespace vt::test
