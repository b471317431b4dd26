// Join counts and the Moran/Geary pair statistic against hand-worked values.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/uautocorrelation.h"
#include "platform/system/parallel.h"

namespace vt {
namespace {

TEST(JoinCounts, RingWithAlternatingCategories) {
  tiepairs ring;
  for (std::int32_t i = 1; i < 10; ++i) ring.emplace_back(i, i - 1);
  ring.emplace_back(9, 0);
  const std::vector<std::int32_t> alternating = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  const joincountvalues c = countjoins(ring, alternating.data());
  EXPECT_EQ(c.c11, 0);
  EXPECT_EQ(c.c12, 10);
  EXPECT_EQ(c.c22, 0);
  // T = 10, m1 = m2 = 5: 10 * 5 * 4 / 90 and 2 * 10 * 25 / 90.
  const joincountexpected e = expectedjoins(10, 5, 5);
  EXPECT_NEAR(e.e11, 200.0 / 90, 1e-12);
  EXPECT_NEAR(e.e12, 500.0 / 90, 1e-12);
  EXPECT_NEAR(e.e22, 200.0 / 90, 1e-12);
  // One category only: nothing between or within a second one.
  const std::vector<std::int32_t> constant(10, 1);
  const joincountvalues k = countjoins(ring, constant.data());
  EXPECT_EQ(k.c11, 10);
  EXPECT_EQ(k.c12 + k.c22, 0);
  const joincountexpected ek = expectedjoins(10, 10, 0);
  EXPECT_NEAR(ek.e11, 10, 1e-12);
  EXPECT_EQ(ek.e12, 0);
  EXPECT_EQ(ek.e22, 0);
}

// The path 1-2-3-4 with x = 1..4 centred (-1.5, -0.5, 0.5, 1.5): the Moran
// sum is 2 (0.75 - 0.25 + 0.75) = 2.5 and the Geary sum 2 (1 + 1 + 1) = 6.
pairstatistic autocorrpath(bool moran, bool diagonal, double w11) {
  pairstatistic s;
  s.n = 4;
  s.diagonal = diagonal;
  s.w.assign(16, 0.0);
  for (std::int32_t i = 0; i < 3; ++i)
    s.w[static_cast<std::size_t>(i * 4 + i + 1)] = s.w[static_cast<std::size_t>((i + 1) * 4 + i)] = 1;
  s.w[0] = w11;
  const std::vector<std::vector<double>> x = {{-1.5}, {-0.5}, {0.5}, {1.5}};
  if (moran) moranpairs(s.m, x, 4);
  else gearypairs(s.m, x, 4);
  return s;
}

TEST(PairStatistic, PathByHand) {
  const std::int32_t identity[4] = {0, 1, 2, 3};
  EXPECT_NEAR(autocorrpath(true, false, 1).value(identity), 2.5, 1e-12);
  EXPECT_NEAR(autocorrpath(false, false, 1).value(identity), 6, 1e-12);
  // With the diagonal valid, W(1, 1) weighs x1^2 for Moran; Geary's diagonal pairs are 0.
  EXPECT_NEAR(autocorrpath(true, true, 1).value(identity), 2.5 + 2.25, 1e-12);
  EXPECT_NEAR(autocorrpath(false, true, 1).value(identity), 6, 1e-12);
  // Reversing the actors maps the path onto itself.
  const std::int32_t reversed[4] = {3, 2, 1, 0};
  EXPECT_NEAR(autocorrpath(true, false, 0).value(reversed), 2.5, 1e-12);
  // Places 0..3 take actors 2 0 3 1: the ties fall on the places 1-3, 3-0
  // and 0-2, pair values 4, 9 and 4.
  const std::int32_t scrambled[4] = {2, 0, 3, 1};
  EXPECT_NEAR(autocorrpath(false, false, 0).value(scrambled), 2 * (4 + 9 + 4), 1e-12);
  // A missing weight times a positive pair value is left out.
  pairstatistic s = autocorrpath(false, false, 0);
  s.w[1] = s.w[4] = 1E38;
  EXPECT_NEAR(s.value(identity), 4, 1e-12);
}

TEST(PermutationTest, SeedZeroIsASeedLikeAnyOtherAndTheCountsAreInclusive) {
  const pairstatistic s = autocorrpath(true, false, 0);
  auto stat = [&s](const std::int32_t* p) { return s.value(p); };
  // Uniform arrangements: the sum's expectation is S0 times the mean pair
  // value off the diagonal, 6 ((sum x)^2 - sum x^2) / 12 = 6 (0 - 5) / 12.
  for (const std::uint32_t seed : {0u, 4711u}) {
    globalseed = seed;
    const permutationresult q = permutationtest(stat, 4, 2000, nullptr);
    EXPECT_EQ(q.iterations, 2000) << seed;
    EXPECT_GE(q.large + q.small, 2000) << seed;  // ties count both ways
    EXPECT_LT(q.large, 2000) << seed;
    EXPECT_GT(q.sd, 0) << seed;
    EXPECT_NEAR(q.mean, -2.5, 0.25) << seed;
  }
}

TEST(PermutationTest, BlocksOnAnyThreadsCountAsOnePassInOrder) {
  // 150 iterations cross the blocks of drawn permutations; the reference is
  // the plain loop: draw, compute, count, one after another.
  const pairstatistic s = autocorrpath(true, false, 0);
  auto stat = [&s](const std::int32_t* p) { return s.value(p); };
  globalseed = 99;
  dslvector perm;
  ASSERT_EQ(perm.allocsize(4), 0);
  perm.n = 4;
  for (std::int32_t i = 1; i <= 4; ++i) perm[i] = i;
  std::int32_t p[4] = {0, 1, 2, 3};
  const double observed = stat(p);
  std::int64_t large = 0, small = 0;
  double sum = 0;
  for (int k = 0; k < 150; ++k) {
    randompermute(perm);
    for (std::int32_t i = 1; i <= 4; ++i) p[i - 1] = perm.iget(i) - 1;
    const double x = stat(p);
    large += x >= observed;
    small += x <= observed;
    sum += x;
  }
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    sys::setthreadcount(threads);
    globalseed = 99;
    const permutationresult r = permutationtest(stat, 4, 150, nullptr);
    EXPECT_EQ(r.iterations, 150);
    EXPECT_EQ(r.large, large);
    EXPECT_EQ(r.small, small);
    EXPECT_NEAR(r.mean, sum / 150, 1e-12);
  }
  sys::setthreadcount(0);
}

}  // namespace
}  // namespace vt
