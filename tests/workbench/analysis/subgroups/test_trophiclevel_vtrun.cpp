// Continuous trophic level end to end through the test driver (the clock is
// fixed, so the random start repeats).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class trophiclevelvtrun : public groupsvtrun {};

std::string trophicanswers(const std::string& in, const std::string& out, const std::string& negf = "YES",
                           const std::string& type = "Positive") {
  return "form TAskTrophicLevel\nset \"Input dataset:\" = " + in + "\nset \"Positive or Negative Data:\" = " + type +
         "\nset \"Prevent Negatives:\" = " + negf + "\nset \"Output dataset:\" = " + out + "\npress OK\n";
}

TEST_F(trophiclevelvtrun, LevelsAreUnitLengthAndNonNegative) {
  // A chain of differences: 1 -> 2 by 1, 2 -> 3 by 1, 1 -> 3 by 2, and the
  // mirror of 1 -> 2 missing (filled from it).
  writedataset("chain", {{{0, 1, 2}, {1e38, 0, 1}, {2, 1, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(trophicanswers("wide", "w") + trophicanswers("chain", "levels") +
                     trophicanswers("chain", "centred", "NO", "Negative"),
                 {"ContinuousTrophicLevel1Click", "ContinuousTrophicLevel1Click", "ContinuousTrophicLevel1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Correlation: ")) << log;
  EXPECT_TRUE(has(log, "Coreness scores saved as dataset        levels (")) << log;
  // The printed X shows the filled mirror cell: row b starts with 1.
  EXPECT_TRUE(has(log, "Expected Values")) << log;
  const dsvalues l = readdataset("levels");
  ASSERT_EQ(l.nr, 3);
  EXPECT_EQ(l.cols, (std::vector<std::string>{"Level"}));
  double q = 0;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_GE(l.at(1, i, 1), 0);
    q += l.at(1, i, 1) * l.at(1, i, 1);
  }
  EXPECT_NEAR(q, 1, 1e-5);
  // Negative data: centred, so the levels sum to 0.
  const dsvalues c = readdataset("centred");
  EXPECT_NEAR(c.at(1, 1, 1) + c.at(1, 2, 1) + c.at(1, 3, 1), 0, 1e-5);
  // Expected values of the last run: L(i) - L(j).
  const dsvalues e = readdataset("expected");
  EXPECT_NEAR(e.at(1, 1, 2), c.at(1, 1, 1) - c.at(1, 2, 1), 1e-5);
}

TEST_F(trophiclevelvtrun, NoValidCellKeepsTheStart) {
  writedataset("blank", {{{0, 1e38}, {1e38, 0}}});
  const result r = runanswers(trophicanswers("blank", "blanklevels"), {"ContinuousTrophicLevel1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues l = readdataset("blanklevels");
  EXPECT_EQ(l.at(1, 1, 1), 0);
  EXPECT_EQ(l.at(1, 2, 1), 0);
  EXPECT_TRUE(has(logtext(r.out, 1), "Correlation: 0.000")) << r.out;
}

}  // namespace
}  // namespace vt::test
