// Transform > Matrix Operations > Within dataset: aggregations broken out by
// rows, columns and matrices, and the chain of cellwise functions, checked
// against values worked by hand, end to end through the test driver.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_withindataset.h"

namespace vt::test {
namespace {

using wlevels = std::vector<std::vector<std::vector<double>>>;
const double wmiss = static_cast<double>(static_cast<float>(1e38));

void wstack(const wlevels& l, tsmat3& x) {
  const auto nm = static_cast<std::int32_t>(l.size()), nr = static_cast<std::int32_t>(l[0].size()),
             nc = static_cast<std::int32_t>(l[0][0].size());
  ASSERT_TRUE(x.allocate(nr, nc, nm, true, true));
  for (std::int32_t k = 1; k <= nm; ++k) {
    x.mdvn.safesetvalue(k, "m" + std::to_string(k));
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        x.setvalue(
            k, i, j,
            static_cast<float>(
                l[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]));
  }
}

std::vector<std::vector<double>> wcells(const tsmat& m) {
  std::vector<std::vector<double>> g(static_cast<std::size_t>(m.nr),
                                     std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      g[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = static_cast<double>(m.fget(i, j));
  return g;
}

TEST(withinaggregations, BreakOutsAndOperations) {
  enum { sum, average, minimum, maximum, stddev };
  const wlevels square = {{{1, 1, 0}, {0, 1, 1}, {1, 0, 1}}};
  const wlevels holes = {{{5, 1, 3}, {1e38, 7, 1e38}, {2, 4, 9}}};
  // Three 2 x 3 matrices: not square, so every cell counts.
  const wlevels three = {{{1, 1, 1}, {1, 1, 1}}, {{2, 2, 2}, {2, 2, 2}}, {{1, 2, 3}, {4, 5, 6}}};
  struct tcase {
    const char* what;
    wlevels x;
    std::int32_t breakout, op;
    bool diagonal;
    std::vector<std::vector<double>> want;
  };
  const std::vector<tcase> cases = {
      {"nothing, sum, diagonal not valid: the ties", square, 0, sum, false, {{3}}},
      {"nothing, sum, diagonal valid", square, 0, sum, true, {{6}}},
      {"rows, average off the diagonal; an all-missing row", holes, 1, average, false, {{2}, {wmiss}, {3}}},
      {"cols, minimum", holes, 2, minimum, false, {{2, 1, 3}}},
      {"maximum of -3 and -1", {{{-3, -1}}}, 0, maximum, false, {{-1}}},
      {"maximum of zeros", {{{0, 0}}}, 0, maximum, false, {{0}}},
      {"std deviation of 1 and 3, divisor n", {{{1, 3}}}, 0, stddev, false, {{1}}},
      {"average of no valid cell", {{{1e38}}}, 0, average, false, {{wmiss}}},
      {"sum of no valid cell", {{{1e38}}}, 0, sum, false, {{0}}},
      {"3-way nothing", three, 0, sum, false, {{39}}},
      {"3-way rows", three, 1, sum, false, {{15}, {24}}},
      {"3-way cols", three, 2, sum, false, {{11, 13, 15}}},
      {"levels", three, 3, sum, false, {{6}, {12}, {21}}},
      {"rows & cols, average", three, 4, average, false, {{4.0 / 3, 5.0 / 3, 2}, {7.0 / 3, 8.0 / 3, 3}}},
      {"rows & levels", three, 5, sum, false, {{3, 6, 6}, {3, 6, 15}}},
      {"cols & levels, maximum", three, 6, maximum, false, {{1, 2, 4}, {1, 2, 5}, {1, 2, 6}}},
      {"rows & cols of a square stack: the diagonal left 0",
       {{{5, 1}, {2, 5}}, {{5, 3}, {4, 5}}},
       4,
       sum,
       false,
       {{0, 4}, {6, 0}}},
  };
  for (const tcase& c : cases) {
    tsmat3 x;
    wstack(c.x, x);
    tsmat out;
    aggregatecells(x, c.breakout, c.op, c.diagonal, "in", out);
    const auto got = wcells(out);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].size(), c.want[i].size()) << c.what;
      for (std::size_t j = 0; j < got[i].size(); ++j)
        if (c.want[i][j] >= 1e37) {
          EXPECT_GE(got[i][j], 1e37) << c.what;
        } else {
          EXPECT_NEAR(got[i][j], c.want[i][j], 1e-6) << c.what << " " << i << "," << j;
        }
    }
  }
  // The labels follow the break-out.
  tsmat3 x;
  wstack(three, x);
  tsmat out;
  aggregatecells(x, 3, sum, false, "in", out);
  EXPECT_EQ(out.getrowlabel(3), "m3");
  EXPECT_EQ(out.getcollabel(1), "Sum");
  aggregatecells(x, 0, stddev, false, "in", out);
  EXPECT_EQ(out.getrowlabel(1), "in");
  EXPECT_EQ(out.getcollabel(1), "StdDev");
}

TEST(withincellwise, ChainsInListOrder) {
  enum { power, square, root, loge, log10, absolute, negative, reciprocal, multiply, add, reverse };
  struct tcase {
    const char* what;
    double x;
    std::vector<int> on;
    double want;
  };
  const std::vector<tcase> cases = {
      {"square, then square root", -2, {square, root}, 2},
      {"square root leaves a negative", -2, {root}, -2},
      {"log e of 0 is missing", 0, {loge}, 1e38},
      {"log 10", 100, {log10}, 2},
      {"multiply by 2 then add 1", 3, {multiply, add}, 7},
      {"power 3", 2, {power}, 8},
      {"reciprocal of 0 is left", 0, {reciprocal}, 0},
      {"reciprocal", 4, {reciprocal}, 0.25},
      {"absolute, then negative", -5, {absolute, negative}, -5},
      // Range 1..5: 1 -> 5, 2 -> 4; 2 + 1 (added first) -> 3.
      {"reverse the low end", 1, {reverse}, 5},
      {"reverse", 2, {reverse}, 4},
      {"add, then reverse", 2, {add, reverse}, 3},
      // A missing value, given or made on the way, stays missing.
      {"log e of 0, then negative", 0, {loge, negative}, 1e38},
      {"log 10 of -1, then reciprocal", -1, {log10, reciprocal}, 1e38},
      {"log e of 0, then multiply and reverse", 0, {loge, multiply, reverse}, 1e38},
      {"a missing cell through negative", 1e38, {negative}, 1e38},
      {"a missing cell through reciprocal", 1e38, {reciprocal}, 1e38},
      {"a missing cell through reverse", 1e38, {reverse}, 1e38},
      {"a missing cell through absolute and add", 1e38, {absolute, add}, 1e38},
  };
  for (const tcase& c : cases) {
    std::vector<bool> checked(11, false);
    for (int k : c.on) checked[static_cast<std::size_t>(k)] = true;
    EXPECT_NEAR(cellwisevalue(c.x, checked, 2, 1, 3, 1, 5), c.want, 1e-9) << c.what;
  }
  // A fractional power of a negative number has no real value (numpy:
  // power(-8.0, 0.5) is nan): missing, and so after Negative too; 8^0.5 = 2.8284271.
  std::vector<bool> pw(11, false);
  pw[power] = true;
  EXPECT_EQ(cellwisevalue(-8, pw, 1, 0, 0.5, 0, 0), 1e38);
  EXPECT_NEAR(cellwisevalue(8, pw, 1, 0, 0.5, 0, 0), 2.8284271247, 1e-9);
  EXPECT_EQ(cellwisevalue(-8, pw, 1, 0, 3, 0, 0), -512);
  pw[negative] = true;
  EXPECT_EQ(cellwisevalue(-8, pw, 1, 0, 0.5, 0, 0), 1e38);
  // Square after a root that left -2.
  std::vector<bool> sq(11, false);
  sq[square] = true;
  EXPECT_EQ(cellwisevalue(cellwisevalue(-2, std::vector<bool>(11, false), 1, 0, 1, 0, 0), sq, 1, 0, 1, 0, 0), 4);
  // The range of the input, diagonal included; a missing cell and, when
  // ignored, the diagonal stay.
  tsmat3 x;
  wstack({{{-3, -1, 1e38}, {-2, 9, -1}, {-1, -3, 0}}}, x);
  std::vector<bool> rev(11, false);
  rev[reverse] = true;
  transformcells(x, rev, false, 1, 0, 1);
  EXPECT_EQ(x.getvalue(1, 1, 1), -3);
  EXPECT_EQ(x.getvalue(1, 2, 2), 9);
  EXPECT_EQ(x.getvalue(1, 1, 2), 7);  // 9 + -3 - -1
  EXPECT_EQ(x.getvalue(1, 3, 2), 9);  // -3 -> 9 over the range -3..9
  EXPECT_GE(x.getvalue(1, 1, 3), 1e37F);
}

using withinvtrun = dmvtrun;

TEST_F(withinvtrun, AggregationsEndToEnd) {
  writedataset("net", graph(3, {{1, 2}, {2, 3}, {3, 1}, {1, 3}}), {"a", "b", "c"}, {"a", "b", "c"});
  writedataset("stack", {{{1, 1, 1}, {1, 1, 1}}, {{2, 2, 2}, {2, 2, 2}}, {{1, 2, 3}, {4, 5, 6}}}, {"r1", "r2"},
               {"x", "y", "z"}, {"one", "two", "three"});
  result r = runanswers(R"(form Twithindatasetaggregations
set InputFn = net
set WhichDim = 0
set pOperation = Sum
press OK

form Twithindatasetaggregations
set InputFn = stack
set WhichDim = 3
set Output = perlevel
press OK

form Twithindatasetaggregations
set InputFn = nosuch
set Output = never
press OK
message OK
)",
                        {"Aggregations1Click", "Aggregations1Click", "Aggregations1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues one = readdataset("net-wda");
  EXPECT_EQ(one.cells[0], (std::vector<std::vector<double>>{{4}}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Aggregate value is: 4.000000")) << r.out;
  dsvalues lev = readdataset("perlevel");
  EXPECT_EQ(lev.cells[0], (std::vector<std::vector<double>>{{6}, {12}, {21}}));
  EXPECT_EQ(lev.rows, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(has(logtext(r.out, 2), "Break-out by: levels")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Unable to open nosuch")) << r.out;
  EXPECT_FALSE(exists("never"));
}

TEST_F(withinvtrun, CellwiseEndToEnd) {
  writedataset("vals", {{{1, 2, 3}, {4, 5, 1e38}, {0, 2, 3}}});
  result r =
      runanswers(R"(form Twithindatasettransformations
set InputFn = vals
set CheckListBox1 = "Multiply by Constant 1, Add Constant 2"
set constant1 = 2
set constant2 = 1
press OK

form Twithindatasettransformations
set InputFn = vals
set Output = logs
set CheckListBox1 = "Log E"
set RadioGroup1 = "Diagonal valid"
press OK

form Twithindatasettransformations
set InputFn = nosuch
set Output = never
press OK
message OK

form Twithindatasettransformations
set InputFn = vals
set Output = cancelled
press Cancel
)",
                 {"ransformations1Click", "ransformations1Click", "ransformations1Click", "ransformations1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues lin = readdataset("vals-wdt");
  // The diagonal ignored by default; the missing cell stays.
  EXPECT_EQ(lin.at(1, 1, 1), 1);
  EXPECT_EQ(lin.at(1, 1, 3), 7);
  EXPECT_EQ(lin.at(1, 3, 1), 1);
  EXPECT_EQ(lin.at(1, 2, 3), wmiss);
  EXPECT_TRUE(has(logtext(r.out, 1), "Multiplicative constant: 2")) << r.out;
  dsvalues logs = readdataset("logs");
  EXPECT_EQ(logs.at(1, 1, 1), 0);
  EXPECT_EQ(logs.at(1, 3, 1), wmiss);
  EXPECT_NEAR(logs.at(1, 2, 2), std::log(5.0), 1e-6);
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to open file nosuch")) << r.out;
  EXPECT_FALSE(exists("never"));
  EXPECT_FALSE(exists("cancelled"));
}

}  // namespace
}  // namespace vt::test
