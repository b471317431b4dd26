// The batch continuous core/periphery form end to end through the test driver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class multiplecpvtrun : public groupsvtrun {};

TEST_F(multiplecpvtrun, FitsEachListedDatasetAndKeepsLineNumbers) {
  // Off the diagonal x(i, j) = c(i) c(j) with c = (2, 1, 1): the one-factor
  // solution is c itself and fits exactly. K3: every product equal, so the
  // fit is undefined.
  writedataset("core", {{{0, 2, 2}, {2, 0, 1}, {2, 1, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  writedataset("k3", symmetric(3, {{1, 2}, {2, 3}, {1, 3}}));
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const std::string list = "set \"Input Files:\" = \"nothing\\nwide\\ncore\\nk3\"\n";
  const result r =
      runanswers("form TMultipleCP\n" + list + "press OK\nform TMultipleCP\nset \"Algorithm\" = Eigenvector\n" +
                     "set \"Output Scores:\" = eigscores\nset \"Output Fits:\" = eigfits\npress OK\n",
                 {"TamselsmultipleCP1Click", "TamselsmultipleCP1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "  nothing,wide,core,k3")) << log;
  EXPECT_TRUE(has(log, "Minres")) << log;
  EXPECT_TRUE(has(log, "Dataset nothing does not exist: left out.")) << log;
  EXPECT_TRUE(has(log, "Dataset wide is not square: left out.")) << log;
  const dsvalues s = readdataset("CPScores");
  ASSERT_EQ(s.nr, 6);
  EXPECT_EQ(s.cols, (std::vector<std::string>{"Dataset", "Node", "Coreness"}));
  EXPECT_EQ(s.rows[0], "core-a");
  const double sign = s.at(1, 1, 3) > 0 ? 1 : -1;
  const std::vector<double> c = {2, 1, 1};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.at(1, i, 1), 3);
    EXPECT_EQ(s.at(1, i, 2), i);
    // Minres stops at its criterion 0.0005, not at the exact solution.
    EXPECT_NEAR(sign * s.at(1, i, 3), c[static_cast<std::size_t>(i - 1)], 1e-2);
    EXPECT_EQ(s.at(1, i + 3, 1), 4);
  }
  const dsvalues f = readdataset("CPness");
  ASSERT_EQ(f.nr, 2);
  EXPECT_EQ(f.rows, (std::vector<std::string>{"core", "k3"}));
  EXPECT_EQ(f.at(1, 1, 1), 3);
  EXPECT_NEAR(f.at(1, 1, 2), 1, 1e-4);
  EXPECT_GE(f.at(1, 2, 2), 1e37);
  // The eigenvector run: K3's vector is constant, so its fit is missing too.
  const dsvalues e = readdataset("eigfits");
  ASSERT_EQ(e.nr, 2);
  EXPECT_GT(e.at(1, 1, 2), 0.9);
  EXPECT_GE(e.at(1, 2, 2), 1e37);
  EXPECT_TRUE(has(logtext(r.out, 2), "Eigenvector")) << r.out;
}

// A missing cell is no tie strength: 0, named with its dataset and count in
// the log. The star K(1,9) with the cell (5, 6) between two leaves missing:
// the leading vector is the star's, centre 1/sqrt 2 and leaves 1/sqrt 18,
// and the products c(i) c(j) (1/6 for the centre's pairs, 1/18 for the
// leaves') are a line in the ties, so the fit is 1. Taken as a number, the
// cell made nodes 5 and 6 the core.
TEST_F(multiplecpvtrun, MissingCellsAreRecodedAndNamed) {
  edges star;
  for (int j = 2; j <= 10; ++j) star.push_back({1, j});
  levels l = symmetric(10, star);
  l[0][4][5] = 1E38;
  writedataset("star10", l);
  const result r =
      runanswers("form TMultipleCP\nset \"Input Files:\" = \"star10\"\nset \"Algorithm\" = Eigenvector\npress OK\n",
                 {"TamselsmultipleCP1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "WARNING: Dataset star10 has 1 missing value. Can't compute coreness with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << log;
  const dsvalues s = readdataset("CPScores");
  ASSERT_EQ(s.nr, 10);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(s.at(1, i, 3), i == 1 ? std::sqrt(0.5) : 1 / std::sqrt(18.0), 1e-5) << i;
  const dsvalues f = readdataset("CPness");
  ASSERT_EQ(f.nr, 1);
  EXPECT_NEAR(f.at(1, 1, 2), 1, 1e-5);
}

}  // namespace
}  // namespace vt::test
