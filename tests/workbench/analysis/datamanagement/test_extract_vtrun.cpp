// End to end: Data > Filter/Extract > Submatrix through the test driver.
#include <gtest/gtest.h>

#include "kernels/graphs/utnodelistds.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xextract.h"
#include "workbench/analysis/datamanagement/xextractform.h"

namespace vt::test {
namespace {

using extractvtrun = dmvtrun;

TEST(extract, ColumnsTextsThatMeanTheRows) {
  for (const char* t : {"=", "SAME", "same", "rows", "Rows 1"}) EXPECT_TRUE(columnsasrows(t)) << t;
  for (const char* t : {"R", "ROW", "1 2", "ALL"}) EXPECT_FALSE(columnsasrows(t)) << t;
}

// Cell (i, j) of level k is 100k + 10i + j.
levels numbered(int n, int nl) {
  levels l;
  for (int k = 1; k <= nl; ++k) {
    l.emplace_back();
    for (int i = 1; i <= n; ++i) {
      l.back().emplace_back();
      for (int j = 1; j <= n; ++j) l.back().back().push_back(100 * k + 10 * i + j);
    }
  }
  return l;
}

TEST_F(extractvtrun, KeepDeleteOrderAndFailures) {
  writedataset("five", numbered(5, 1));
  writedataset("three", numbered(3, 3), {"a", "b", "c"}, {}, {"x", "y", "z"});
  result r = runanswers(R"(form TExtractDlg
set InputFn = three
press OK

form TExtractDlg
set InputFn = five
set KeepDelete = Delete
set Rows = "1 3"
set Cols = SAME
press OK

form TExtractDlg
set InputFn = three
set KeepDelete = Keep
set Rows = "2"
set Cols = ALL
set Mats = "3 1"
set OutputFn = order
press OK

form TExtractDlg
set InputFn = five
set Rows = 9
set Cols = =
set OutputFn = bad
press OK

form TExtractDlg
press Cancel
)",
                        {"Extract1Click", "Subgraph1Click", "Extract1Click", "Extract1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // Keep ALL three times: a copy, with numeric column labels added.
  dsvalues all = readdataset("three-Ext");
  ASSERT_EQ(all.nm, 3);
  EXPECT_EQ(all.cells, numbered(3, 3));
  EXPECT_EQ(all.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(all.cols, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(all.mats, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Matrix 2: y\n-----------\n")) << logtext(r.out, 1);

  // Delete rows 1 3 with the same columns: rows and columns 2, 4, 5.
  dsvalues del = readdataset("five-Ext");
  ASSERT_EQ(del.nm, 1);
  EXPECT_EQ(del.rows, (std::vector<std::string>{"2", "4", "5"}));
  EXPECT_EQ(del.cols, (std::vector<std::string>{"2", "4", "5"}));
  EXPECT_EQ(del.cells[0], (std::vector<std::vector<double>>{{122, 124, 125}, {142, 144, 145}, {152, 154, 155}}));
  const std::string dellog = logtext(r.out, 2);
  EXPECT_FALSE(has(dellog, "Matrix ")) << dellog;
  EXPECT_TRUE(has(dellog, "Number of rows:                         3\n")) << dellog;
  EXPECT_TRUE(has(dellog, "Output saved as dataset ")) << dellog;

  // Row 2, every column; matrix 3 first.
  dsvalues ord = readdataset("order");
  ASSERT_EQ(ord.nm, 2);
  EXPECT_EQ(ord.mats, (std::vector<std::string>{"z", "x"}));
  EXPECT_EQ(ord.rows, (std::vector<std::string>{"b"}));
  EXPECT_EQ(ord.nc, 3);
  EXPECT_EQ(ord.cells[0][0], (std::vector<double>{321, 322, 323}));
  EXPECT_EQ(ord.cells[1][0], (std::vector<double>{121, 122, 123}));

  EXPECT_TRUE(has(r.out, "=== message ERROR: Row 9 is not in the dataset.")) << r.out;
  EXPECT_FALSE(exists("bad"));
  EXPECT_TRUE(logtext(r.out, 4).empty());
}

TEST_F(extractvtrun, RowsFromADatasetVector) {
  writedataset("five", numbered(5, 1));
  // Column 2 marks nodes 2, 4 and 5; the browse's quoted form reads the same.
  writedataset("sel", {{{1, 0}, {0, 1}, {1, 0}, {0, 1}, {0, 1}}});
  result r = runanswers(
      "form TExtractDlg\nset InputFn = five\nset Rows = \"sel COL 2\"\nset Cols = SAME\n"
      "set OutputFn = byvec\npress OK\n"
      "form TExtractDlg\nset InputFn = five\nset Rows = \"\\\"sel\\\" Col 2\"\nset Cols = ALL\n"
      "set OutputFn = quoted\npress OK\n",
      {"Extract1Click", "Extract1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  dsvalues v = readdataset("byvec");
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"2", "4", "5"}));
  EXPECT_EQ(v.cols, (std::vector<std::string>{"2", "4", "5"}));
  dsvalues q = readdataset("quoted");
  ASSERT_EQ(q.nm, 1);
  EXPECT_EQ(q.rows, (std::vector<std::string>{"2", "4", "5"}));
  EXPECT_EQ(q.nc, 5);
}

TEST_F(extractvtrun, RowsThatReadAsNothingAreRefusedByTheirBox) {
  writedataset("five", numbered(5, 1));
  result r = runanswers(
      "form TExtractDlg\nset InputFn = five\nset KeepDelete = Keep\nset Rows = five\nset Cols = ALL\n"
      "set OutputFn = bad\npress OK\nform TExtractDlg\npress Cancel\n",
      {"Extract1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Which rows: \"five\" is no list of numbers")) << r.out;
  EXPECT_FALSE(exists("bad"));
}

// A fraction first is a list that holds it, not a dataset named "1.5"; a
// selection that leaves nothing says so by name. Nothing is written.
TEST_F(extractvtrun, AFractionOrNothingLeftIsRefusedByName) {
  writedataset("five", numbered(5, 1));
  result r = runanswers(
      "form TExtractDlg\nset InputFn = five\nset KeepDelete = Keep\nset Rows = \"1.5 2\"\nset Cols = ALL\n"
      "set OutputFn = bad\npress OK\n"
      "form TExtractDlg\nset KeepDelete = Delete\nset Rows = ALL\nset Cols = ALL\npress OK\n"
      "form TExtractDlg\nset KeepDelete = Keep\nset Rows = NONE\nset Cols = ALL\npress OK\n"
      "form TExtractDlg\npress Cancel\n",
      {"Extract1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: Which rows: The list \"1.5 2\" holds 1.5, and a class or code is a whole number."))
      << r.out;
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: Extract: Which rows: every row of five is deleted; there is nothing to extract."))
      << r.out;
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: Extract: Which rows: no row of five is kept; there is nothing to extract."))
      << r.out;
  EXPECT_FALSE(has(r.out, "Unable to open")) << r.out;
  EXPECT_FALSE(exists("bad"));
}

TEST_F(extractvtrun, NodeListsAreWrittenAsIntegersInFileOrder) {
  // Level 1: 1 -> 2; level 2: 2 -> 3 and 3 -> 1.
  tnodelistds g;
  ASSERT_TRUE(g.allocsize(3, 3));
  g.addarc(1, 2);
  g.ds.outfile.dt = nodelistdt;
  ASSERT_TRUE(g.savedat(path("work/lists")));
  ASSERT_TRUE(g.allocsize(3, 3));
  g.addarc(2, 3);
  g.addarc(3, 1);
  ASSERT_TRUE(g.savedat());
  g.nm = 2;
  ASSERT_TRUE(g.savehdr(path("work/lists")));
  dsvalues in = readdataset("lists");
  ASSERT_EQ(in.nm, 2);
  ASSERT_EQ(static_cast<int>(in.dt), static_cast<int>(nodelistdt));
  ASSERT_EQ(in.at(1, 1, 2), 1);
  result r = runanswers("form TExtractDlg\nset InputFn = lists\nset KeepDelete = Keep\nset Mats = \"2 1\"\npress OK\n",
                        {"Extract1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  dsvalues d = readdataset("lists-Ext");
  ASSERT_EQ(d.nm, 2);
  EXPECT_EQ(static_cast<int>(d.dt), static_cast<int>(integerdt));
  EXPECT_EQ(d.cells[0], (std::vector<std::vector<double>>{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(d.cells[1], (std::vector<std::vector<double>>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Matrix 2: 2\n")) << logtext(r.out, 1);
}

}  // namespace
}  // namespace vt::test
