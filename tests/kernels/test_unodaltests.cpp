// The node-level permutation tests: the group sums worked by hand, the
// counting rules of the permutation loop (seed 0, one permutation, a stop,
// a repeated seed) and the regression kernel's correlation and fit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/unodaltests.h"
#include "kernels/stats/unoderegression.h"
#include "platform/system/progress.h"

namespace vt {
namespace {

const std::vector<std::int32_t> twogroups = {1, 1, 1, 2, 2, 2};
const std::vector<double> oneToSix = {1, 2, 3, 4, 5, 6};

TEST(groupsums, ByHandWithAMissingValue) {
  groupsums s;
  groupsumsof(s, twogroups, 2, oneToSix, nullptr);
  EXPECT_EQ(s.sum[1], 6);
  EXPECT_EQ(s.sum[2], 15);
  EXPECT_EQ(s.total, 21);
  EXPECT_EQ(s.ssq, 91);
  EXPECT_EQ(s.valid, 6);
  EXPECT_DOUBLE_EQ(s.q, 87);  // 36 / 3 + 225 / 3

  // A missing Y is left out where it lands: case 6 taking the value of
  // case 1 (missing) and case 1 that of case 6.
  std::vector<double> y = oneToSix;
  y[0] = 1e38;
  dslvector perm;
  perm.allocsize(6);
  perm[1] = 6;
  perm[6] = 1;
  groupsumsof(s, twogroups, 2, y, &perm);
  EXPECT_EQ(s.sum[1], 6 + 2 + 3);
  EXPECT_EQ(s.count[1], 3);
  EXPECT_EQ(s.sum[2], 4 + 5);
  EXPECT_EQ(s.count[2], 2);
  EXPECT_EQ(s.valid, 5);
  EXPECT_DOUBLE_EQ(s.q, 121.0 / 3 + 81.0 / 2);

  // A group whose every value is missing adds nothing to Q.
  std::vector<double> empty = {1, 2, 3, 1e38, 1e38, 1e38};
  groupsumsof(s, twogroups, 2, empty, nullptr);
  EXPECT_EQ(s.count[2], 0);
  EXPECT_DOUBLE_EQ(s.q, 12);
}

// The base generator draws 0 every time, so every pass leaves the order:
// each drawn arrangement is the observed one.
struct countcase {
  std::int64_t permutations;
  int stopat;  // 0: never
  std::int64_t counter;
  bool identity;  // every drawn arrangement is the observed one
};

TEST(nodalpermutationtest, CountingRules) {
  const countcase cases[] = {
      {10, 0, 10, true},        // every arrangement observed: p = P / (P + 1)
      {1, 0, 1, true},          // P = 1 draws none: p = 1 / 2
      {1000, 201, 201, true},   // stopped at the 201st check: (count + 1) / 202
      {40000, 0, 40000, true},  // past 32,767 the counts go on
  };
  for (const countcase& c : cases) {
    sys::testprogress monitor(c.stopat);
    randomgenerator rng(0);
    const nodalpermutationcounts n =
        nodalpermutationtest(twogroups, 2, oneToSix, c.permutations, rng, "Calculating ... ");
    EXPECT_EQ(n.counter, c.counter) << c.permutations;
    EXPECT_EQ(n.stopped, c.stopat != 0);
    const std::int64_t drawn = n.counter - 1;
    EXPECT_EQ(n.qlarge, drawn);
    EXPECT_EQ(n.sum1large, drawn);
    EXPECT_EQ(n.sum1small, drawn);
    EXPECT_DOUBLE_EQ(n.p(n.qlarge), static_cast<double>(n.counter) / static_cast<double>(n.counter + 1));
  }
}

// A seed repeats its draws (0 like any other); the smallest sum of group 1
// (1 + 2 + 3, as observed) is reached by a share of the arrangements near
// 1/20 of the 20.
TEST(nodalpermutationtest, SeedRepeatsAndTheDistributionIsRight) {
  for (const std::int32_t seed : {4711, 0}) {
    runtimerng a(seed);
    const nodalpermutationcounts first = nodalpermutationtest(twogroups, 2, oneToSix, 4001, a, "");
    runtimerng b(seed);
    const nodalpermutationcounts second = nodalpermutationtest(twogroups, 2, oneToSix, 4001, b, "");
    EXPECT_EQ(first.qlarge, second.qlarge) << seed;
    EXPECT_EQ(first.sum1small, second.sum1small) << seed;
    EXPECT_EQ(first.sum1large, 4000) << seed;  // nothing below the smallest sum
    // Q reaches the observed value for {1, 2, 3} and {4, 5, 6} as group 1: 2 of 20.
    EXPECT_NEAR(static_cast<double>(first.qlarge) / 4000, 0.1, 0.03) << seed;
    EXPECT_NEAR(static_cast<double>(first.sum1small) / 4000, 0.05, 0.02) << seed;
  }
}

// The counts do not follow the data's origin or unit: y = 2000 + k / 256
// ties no arrangement that k itself tells apart (uncentred, Q's rounding
// scale was 2000^2 times too large and every arrangement tied), nor does
// a unit of 1E-8 or 1E8, and the arrangements that k ties ({1, 2, 3} and
// {5, 6, 7} as group 1 give the same Q) stay tied. With a missing value,
// one moved between the groups changes S(1) by the mean's share, not by
// rounding.
TEST(nodalpermutationtest, CountsDoNotFollowTheOriginOrTheUnit) {
  const std::vector<std::int32_t> groups = {1, 1, 1, 2, 2, 2, 2};
  const std::vector<double> full = {1, 2, 3, 4, 5, 6, 7}, gapped = {1, 2, 3, 4, 5, 6, 1E38};
  struct form {
    const std::vector<double>* k;
    double origin, unit;
    double qshare, smallshare;  // of the 35 choices of group 1
  };
  const form forms[] = {
      {&full, 2000, 1.0 / 256, 2.0 / 35, 1.0 / 35},
      {&full, 2000, 1E-6, 2.0 / 35, 1.0 / 35},
      {&full, 0, 1E-8, 2.0 / 35, 1.0 / 35},
      {&full, 0, 1E8, 2.0 / 35, 1.0 / 35},
      // S(1) <= 6: {1, 2, 3}, or the missing value and two of sum 6 at most.
      {&gapped, 0, 1E-8, 0, 7.0 / 35},
      {&gapped, 0, 1E8, 0, 7.0 / 35},
  };
  for (const form& f : forms) {
    SCOPED_TRACE(testing::Message() << f.origin << " + k * " << f.unit << " of " << f.k->size() << " values");
    runtimerng base(17);
    const nodalpermutationcounts want = nodalpermutationtest(groups, 2, *f.k, 4001, base, "");
    if (f.qshare > 0) {
      EXPECT_NEAR(static_cast<double>(want.qlarge) / 4000, f.qshare, 0.02);
    }
    EXPECT_NEAR(static_cast<double>(want.sum1small) / 4000, f.smallshare, 0.02);
    std::vector<double> y = *f.k;
    for (double& v : y) {
      if (v < 1E37) v = f.origin + v * f.unit;
    }
    runtimerng rng(17);
    const nodalpermutationcounts got = nodalpermutationtest(groups, 2, y, 4001, rng, "");
    EXPECT_EQ(got.qlarge, want.qlarge);
    EXPECT_EQ(got.sum1large, want.sum1large);
    EXPECT_EQ(got.sum1small, want.sum1small);
  }
}

TEST(noderegressionkernel, CorrelationAndFit) {
  const std::vector<double> x = {1, 2, 3, 4, 5}, y = {2, 1, 4, 3, 5}, flat = {3, 3, 3, 3, 3};
  EXPECT_NEAR(static_cast<double>(nodecorrelation(x, y)), 0.8, 1e-15);
  EXPECT_EQ(nodecorrelation(x, flat), 0);
  // Read through an order: the first two values of y swapped, (1, 2, 4, 3, 5).
  const std::vector<std::int32_t> swapped = {2, 1, 3, 4, 5};
  EXPECT_NEAR(static_cast<double>(nodecorrelation(x, y, &swapped)), 0.9, 1e-15);

  // The inverse of [[1, .5], [.5, 1]] times (r1, r2) = (.7, .2).
  ematrix rinv;
  rinv.allocsize(2, 2);
  rinv.fput(1, 1, 4.0L / 3);
  rinv.fput(2, 2, 4.0L / 3);
  rinv.fput(1, 2, -2.0L / 3);
  rinv.fput(2, 1, -2.0L / 3);
  std::vector<extended> beta;
  extended r2 = 0;
  standardizedfit(rinv, {0.7L, 0.2L}, beta, r2);
  EXPECT_NEAR(static_cast<double>(beta[0]), 0.8, 1e-15);
  EXPECT_NEAR(static_cast<double>(beta[1]), -0.2, 1e-15);
  EXPECT_NEAR(static_cast<double>(r2), 0.8 * 0.7 - 0.2 * 0.2, 1e-15);
}

// A generator that draws 0 leaves the order every time, so every count
// grows with every permutation and each proportion is 1; a stop keeps the
// counts so far.
TEST(noderegressionkernel, PermutationCounts) {
  const std::vector<std::vector<double>> x = {{1, 2, 3, 4, 5}};
  const std::vector<double> y = {2, 1, 4, 3, 5};
  ematrix rinv;
  rinv.allocsize(1, 1);
  rinv.fput(1, 1, 1);
  const std::vector<extended> beta = {nodecorrelation(x[0], y)};
  const extended r2 = beta[0] * beta[0];
  randomgenerator identity(0);
  noderegressioncounts c = noderegressionpermutations(x, y, rinv, beta, r2, 50, identity, "");
  EXPECT_EQ(c.permutations, 50);
  EXPECT_EQ(c.large[0], 50);
  EXPECT_EQ(c.small[0], 50);
  EXPECT_EQ(c.extreme[0], 50);
  EXPECT_EQ(c.rsquare, 50);
  EXPECT_DOUBLE_EQ(c.p(c.large[0]), 1);

  sys::testprogress stop(11);
  runtimerng drawn(9);
  c = noderegressionpermutations(x, y, rinv, beta, r2, 50, drawn, "");
  EXPECT_TRUE(c.stopped);
  EXPECT_EQ(c.permutations, 10);
  EXPECT_LE(c.large[0], 10);
  EXPECT_EQ(c.extreme[0] <= 10 && c.small[0] <= 10, true);
}

}  // namespace
}  // namespace vt
