// Reshape matrix and Create Node Sets end to end through the test driver:
// cells kept in their stored order under new sizes, and 0/1 node sets from
// conditions against constants, lists and a second variable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

const double rsmissing = static_cast<double>(static_cast<float>(1e38));
using rsmat = std::vector<std::vector<double>>;
using reshapenodesetsvtrun = dmvtrun;

// Cells numbered 1, 2, ... in the stored order (matrix by matrix, row by row).
levels storedorder(int m, int r, int c) {
  levels l(static_cast<std::size_t>(m),
           rsmat(static_cast<std::size_t>(r), std::vector<double>(static_cast<std::size_t>(c))));
  double t = 0;
  for (auto& level : l)
    for (auto& row : level)
      for (double& x : row) x = ++t;
  return l;
}

TEST_F(reshapenodesetsvtrun, ReshapeKeepsStoredOrder) {
  writedataset("sq", storedorder(1, 4, 4), {"a", "b", "c", "d"}, {"a", "b", "c", "d"});
  writedataset("cube", storedorder(3, 5, 5));
  result r = runanswers(
      R"(form TReshapeDlg
set InputFn = sq
set Rows = 2
set Cols = 8
set Mats = 1
set Output = wide
press OK

form TReshapeDlg
set InputFn = cube
set Rows = 5
set Cols = 15
set Mats = 1
set Output = flat
press OK

form TReshapeDlg
set InputFn = sq
set Rows = 5
set Cols = 5
set Mats = 1
set Output = toobig
press OK
message OK
form TReshapeDlg
press Cancel
)",
      {"Reshape1Click", "Reshape1Click", "Reshape1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues wide = readdataset("wide");
  ASSERT_EQ(wide.nm, 1);
  EXPECT_EQ(wide.cells[0], (rsmat{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}));
  EXPECT_EQ(wide.rows, std::vector<std::string>(2, ""));
  EXPECT_EQ(wide.cols, std::vector<std::string>(8, ""));
  // Each new row holds three old rows of the same matrix, not the matrices side by side.
  dsvalues flat = readdataset("flat");
  ASSERT_EQ(flat.nm, 1);
  ASSERT_EQ(flat.nr, 5);
  ASSERT_EQ(flat.nc, 15);
  EXPECT_EQ(flat.at(1, 1, 15), 15);
  EXPECT_EQ(flat.at(1, 2, 1), 16);
  EXPECT_EQ(flat.at(1, 5, 15), 75);
  // 25 cells asked of 16: refused before anything is written, the dialog again.
  EXPECT_TRUE(has(r.out, "needs 25 cells")) << r.out;
  EXPECT_FALSE(exists("toobig"));
}

TEST_F(reshapenodesetsvtrun, NodeSetsByConstantListAndVariable) {
  writedataset("attr", {{{0, 1}, {0, 3}, {0, 5}, {0, rsmissing}, {0, 2.0001}, {0, 2.001}}},
               {"n1", "n2", "n3", "n4", "n5", "n6"}, {"age", "rank"});
  writedataset("cut", {{{0}, {5}, {5}, {0}, {0}, {0}}});
  writedataset("short", {{{0}, {5}, {5}}});
  struct setrun {
    const char* var2;
    const char* op;
    const char* output;
    std::vector<double> expected;
  };
  const std::vector<setrun> runs = {
      {"3", "GE", "ge3", {0, 1, 1, 0, 0, 0}},      {"1 3 5", "EQ", "list", {1, 1, 1, 0, 0, 0}},
      {"2", "EQ", "eq2", {0, 0, 0, 0, 1, 0}},      {"2", "NEQ", "neq2", {1, 1, 1, 0, 0, 1}},
      {"52.5", "LT", "const", {1, 1, 1, 0, 1, 1}}, {"cut COL 1", "GT", "byvar", {1, 0, 0, 0, 1, 1}},
  };
  std::string answers;
  std::vector<std::string> handlers;
  for (const setrun& s : runs) {
    answers += std::string("form TSelectDlg\nset Argument1 = attr COL 2\nset Argument2 = ") + s.var2 +
               "\nset SMethod = " + s.op + "\nset OutputFn = " + s.output + "\npress OK\n\n";
    handlers.push_back("Select1Click");
  }
  answers +=
      "form TSelectDlg\nset Argument1 = attr COL 2\nset Argument2 = short COL 1\nset OutputFn = never\npress OK\n"
      "message OK\nform TSelectDlg\npress Cancel\n";
  handlers.push_back("Select1Click");
  result r = runanswers(answers, handlers);
  EXPECT_EQ(r.code, 0) << r.err;
  for (const setrun& s : runs) {
    dsvalues d = readdataset(s.output);
    ASSERT_EQ(d.nm, 1) << s.output;
    rsmat expected;
    for (double x : s.expected) expected.push_back({x});
    EXPECT_EQ(d.cells[0], expected) << s.output;
    EXPECT_EQ(d.rows, (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5", "n6"})) << s.output;
    EXPECT_EQ(d.cols, (std::vector<std::string>{"Selected"})) << s.output;
  }
  EXPECT_TRUE(has(r.out, "=== message ERROR: short has fewer values than the criterion vector.")) << r.out;
  EXPECT_FALSE(exists("never"));
}

}  // namespace
}  // namespace vt::test
