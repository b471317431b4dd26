// The older QAP correlation's test on small matrices worked by hand: the
// five measures, the permutation counts, STOP and the degenerate cases.
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "platform/system/progress.h"
#include "workbench/analysis/statistics/qap/xqapcorrold.h"

namespace vt {
namespace {

void setold(smatrix& m, const std::vector<std::vector<float>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size());
  ASSERT_EQ(m.allocsize(n, n), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.fput(i, j, rows[i - 1][j - 1]);
}

struct oldtable {
  ematrix t;
  oldtable() { t.allocsize(5, 7); }
  double at(std::int32_t i, std::int32_t j) const { return static_cast<double>(t.fget(i, j)); }
};

constexpr std::int32_t value = 1, signif = 2, avg = 3, sd = 4, plarge = 5, psmall = 6, nperm = 7;

TEST(qapcorrold, MeasuresWorkedByHandAndSeedZero) {
  // Pairs (structure, observed) over the 12 off-diagonal cells: 8 equal,
  // 4 unequal; a = 5 both non-zero, 1 structure only, 3 observed only (one
  // of them 0.0001, which counts as non-zero), 3 neither.
  smatrix o, s;
  setold(o, {{0, 1, 0, 0.0001f}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}});
  setold(s, {{0, 1, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}});
  oldtable r;
  ASSERT_TRUE(qapcorroldtest(s, o, false, 50, 0, r.t));
  // r: cov 5/12 - (6/12)(7.0001/12), var 1/4 and 7.0001/12 - (7.0001/12)^2.
  const double mo = 7.0001 / 12, cov = 5.0 / 12 - 0.5 * mo;
  EXPECT_NEAR(r.at(1, value), cov / std::sqrt(0.25 * (mo - mo * mo)), 1e-5);
  EXPECT_NEAR(r.at(2, value), 8.0 / 12, 1e-12);
  EXPECT_NEAR(r.at(3, value), 5.0 / 9, 1e-12);
  EXPECT_NEAR(r.at(4, value), (15.0 - 3) / (15 + 3), 1e-12);
  EXPECT_EQ(r.at(5, value), 4);
  // Seed 0 is a seed like any other: the nodes move, so every measure
  // varies and is not both as large and as small every time.
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(r.at(k, nperm), 50) << k;
    EXPECT_LT(std::min(r.at(k, plarge), r.at(k, psmall)), 1) << k;
    EXPECT_GT(r.at(k, sd), 1e-3) << k;
  }

  // With the diagonal valid, four more pairs (0, 0): 12 of 16 equal.
  ASSERT_TRUE(qapcorroldtest(s, o, true, 1, 0, r.t));
  EXPECT_NEAR(r.at(2, value), 12.0 / 16, 1e-12);
  // Fewer than 2 permutations: no distribution, so missing.
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(r.at(k, nperm), 1) << k;
    for (std::int32_t j : {signif, avg, sd, plarge, psmall}) EXPECT_GE(r.at(k, j), 1E37) << k << " " << j;
  }
}

TEST(qapcorrold, HammingConstantsAndCounts) {
  // Two 10-node matrices differing in 12 off-diagonal cells.
  std::vector<std::vector<float>> a(10, std::vector<float>(10, 0));
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) a[i][j] = static_cast<float>((i * 3 + j * 7) % 4);
  std::vector<std::vector<float>> b = a;
  int changed = 0;
  for (int i = 0; i < 10 && changed < 12; ++i)
    for (int j = 0; j < 10 && changed < 12; ++j)
      if (i != j && (i + j) % 3 == 0) b[i][j] += 1, ++changed;
  smatrix ma, mb, c1, c2;
  setold(ma, a);
  setold(mb, b);
  oldtable r;
  ASSERT_TRUE(qapcorroldtest(ma, mb, false, 2500, 77, r.t));
  EXPECT_EQ(r.at(5, value), 12);
  // 2499 random permutations and the observed value; every measure is
  // always defined here.
  for (std::int32_t k = 1; k <= 5; ++k) EXPECT_EQ(r.at(k, nperm), 2500) << k;
  // The distance's significance is P(Small) whatever its sign.
  EXPECT_EQ(r.at(5, signif), r.at(5, psmall));
  // The same seed repeats the table.
  oldtable again;
  ASSERT_TRUE(qapcorroldtest(ma, mb, false, 2500, 77, again.t));
  for (std::int32_t k = 1; k <= 5; ++k)
    for (std::int32_t j = 1; j <= 7; ++j) EXPECT_EQ(r.at(k, j), again.at(k, j)) << k << " " << j;

  // A constant structure matrix: r = 0 against a varying one, 1 against a
  // constant one.
  setold(c1, std::vector<std::vector<float>>(10, std::vector<float>(10, 2)));
  setold(c2, std::vector<std::vector<float>>(10, std::vector<float>(10, 5)));
  ASSERT_TRUE(qapcorroldtest(c1, ma, false, 10, 3, r.t));
  EXPECT_EQ(r.at(1, value), 0);
  ASSERT_TRUE(qapcorroldtest(c1, c2, false, 10, 3, r.t));
  EXPECT_EQ(r.at(1, value), 1);
}

TEST(qapcorrold, StopKeepsThePermutationsDone) {
  smatrix o, s;
  setold(o, {{0, 1, 0, 2}, {1, 0, 3, 0}, {0, 1, 0, 1}, {2, 0, 1, 0}});
  setold(s, {{0, 1, 1, 0}, {1, 0, 0, 2}, {0, 1, 0, 1}, {0, 3, 1, 0}});
  // 3000 random permutations report every 300th: STOP at the first check.
  sys::testprogress stop(1);
  oldtable r;
  qapcorroldtest(s, o, false, 3001, 5, r.t);
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(r.at(k, nperm), 301) << k;
    // Proportions over 301: whole multiples of 1/301.
    const double x = r.at(k, plarge) * 301;
    EXPECT_NEAR(x, std::round(x), 1e-6) << k;
  }
}

}  // namespace
}  // namespace vt
