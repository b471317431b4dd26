// End to end: Transform > Dichotomize through the test driver, the results
// checked against values worked by hand.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_dichotomize.h"
#include "workbench/analysis/datamanagement/vt_dichotomizeform.h"

namespace vt::test {
namespace {

using dichotomizevtrun = dmvtrun;

TEST(dichotomize, ProposedNameAndValueTexts) {
  EXPECT_EQ(dichotomizeoutputname("data/friends.##h", 0, "0.5"), "friends_GT_0p5");
  EXPECT_EQ(dichotomizeoutputname("friends", 5, "1"), "friends_NE_1");
  dichotomizesettings s;
  s.cutoff = "abc";
  s.thenvalue = "NA";
  s.elsevalue = "x";
  extended c = 9, t = 9, e = 9;
  dichotomizevalues(s, c, t, e);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(t, missingvalue);
  EXPECT_EQ(e, 0);
  s.thenvalue = "zz";
  s.elsevalue = ".";
  dichotomizevalues(s, c, t, e);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(e, missingvalue);
}

TEST_F(dichotomizevtrun, RulesDiagonalAndStatistics) {
  // 1 -> 2, 2 -> 1, 2 -> 3, and a loop on 1.
  levels friends = graph(3, {{1, 2}, {2, 1}, {2, 3}, {1, 1}});
  writedataset("friends", friends);
  writedataset("rect", {{{0, 2, missingvalue}, {-1, 0.5, 3}}});
  writedataset("near", {{{0.9999, 0.999}}});
  writedataset("big", {std::vector<std::vector<double>>(300, std::vector<double>(300, 1))});
  result r = runanswers(
      R"(form TDichotomize
set InputFn = nosuch
press OK
message OK
set InputFn = friends
set CutoffValue = 0.5
set OutputFn = ""
press OK
message OK
set OutputFn = friends_GT_0p5
press OK

form TDichotomize
set InputFn = rect
set CutoffValue = abc
set ThenValue = NA
set OutputFn = rectout
press OK
message OK
set CutoffValue = 0
set OutputFn = rectout
press OK

form TDichotomize
set InputFn = near
set CutoffOperator = "Equal to"
set CutoffValue = 1
set ThenValue = 1
set yDiagonals = "Follow dichotomization rule"
press OK

form TDichotomize
set InputFn = big
set CutoffOperator = "Greater Than"
set CutoffValue = 0
press OK

form TDichotomize
press Cancel
)",
      {"Dichotomize1Click", "Dichotomize1Click", "Dichotomize1Click", "Dichotomize1Click", "Dichotomize1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(has(r.out, "=== message Input dataset does not exist.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Please enter a name for the output dataset.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Cutoff value: not a number: abc")) << r.out;

  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "Dichotomization operator:               Greater Than")) << first;
  EXPECT_TRUE(has(first, "Diagonals option:                       Set to \"else\" value")) << first;
  EXPECT_TRUE(has(first, "Number of 1s: 3\nNumber of cells: 6\nDensity: 0.5\n")) << first;
  dsvalues f = readdataset("friends_GT_0p5");
  ASSERT_EQ(f.nm, 1);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(f.at(1, i, j), i == j ? 0 : friends[0][i - 1][j - 1]) << i << j;

  // Cutoff "abc" is refused and 0 typed; "NA" writes missing where x > 0; the missing cell
  // fails the rule and takes the else value; no diagonal in a 2 x 3 matrix.
  dsvalues rc = readdataset("rectout");
  ASSERT_EQ(rc.nm, 1);
  const double m = static_cast<double>(static_cast<float>(missingvalue));
  const double want[2][3] = {{0, m, 0}, {0, m, m}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(rc.at(1, i, j), want[i - 1][j - 1]) << i << j;
  EXPECT_TRUE(has(logtext(r.out, 2), "Number of 1s: 0\nNumber of cells: 3\n")) << logtext(r.out, 2);
  EXPECT_TRUE(has(logtext(r.out, 2), "Density: 0\n1 missing cell took the else value.\n")) << logtext(r.out, 2);
  EXPECT_FALSE(has(first, "took the else value")) << first;

  dsvalues nr = readdataset("near_EQ_1");
  ASSERT_EQ(nr.nm, 1);
  EXPECT_EQ(nr.at(1, 1, 1), 1);
  EXPECT_EQ(nr.at(1, 1, 2), 0);

  // 300 nodes: no table, the three lines all the same.
  const std::string big = logtext(r.out, 4);
  EXPECT_TRUE(has(big, "Number of 1s: 89700\nNumber of cells: 89700\nDensity: 1\n")) << big.substr(0, 2000);
  EXPECT_LT(big.size(), 3000u);
  EXPECT_TRUE(logtext(r.out, 5).empty());
}

TEST_F(dichotomizevtrun, EveryMatrixOfAStackWithItsHeading) {
  writedataset("two", {{{0, 3}, {1, 0}}, {{0, 0}, {5, 0}}}, {}, {}, {"a", "b"});
  result r = runanswers("form TDichotomize\nset InputFn = two\nset CutoffValue = 2\npress OK\n", {"Dichotomize1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Matrix: a")) << log;
  EXPECT_TRUE(has(log, "Matrix: b")) << log;
  dsvalues d = readdataset("two_GT_2");
  ASSERT_EQ(d.nm, 2);
  EXPECT_EQ(d.mats, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.at(1, 1, 2), 1);
  EXPECT_EQ(d.at(1, 2, 1), 0);
  EXPECT_EQ(d.at(2, 2, 1), 1);
}

}  // namespace
}  // namespace vt::test
