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

}  // namespace
}  // namespace vt::test
