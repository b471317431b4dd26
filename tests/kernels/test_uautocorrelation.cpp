// Join counts and the Moran/Geary pair statistic against hand-worked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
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
  s.setpairs(x, !moran);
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
  // So is one times a negative pair value: Moran's tie 2-3 (-0.25) goes,
  // 2 (0.75 + 0.75) = 3 stays.
  pairstatistic neg = autocorrpath(true, false, 0);
  neg.w[6] = neg.w[9] = 1E38;
  EXPECT_NEAR(neg.value(identity), 3, 1e-12);
  // A missing attribute leaves its pairs out whatever their partner's sign:
  // with x3 missing only the tie 1-2 counts, Moran 2 (0.75) and Geary 2 (1).
  const std::vector<std::vector<double>> x = {{-1.5}, {-0.5}, {1E38}, {1.5}};
  for (const bool moran : {true, false}) {
    pairstatistic m = autocorrpath(moran, false, 0);
    m.setpairs(x, !moran);
    EXPECT_NEAR(m.value(identity), moran ? 1.5 : 2, 1e-12) << moran;
  }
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

// A weighted network of 60 actors, about 12% of the cells nonzero: weights
// of mixed sign and magnitude (so that another summation order rounds
// differently), some missing (1E38), some -0, the diagonal partly weighted;
// two attribute columns with missing values.
pairstatistic autocorrrandom(bool geary, bool diagonal, std::size_t columns) {
  std::mt19937_64 g(20261219);
  std::uniform_real_distribution<double> u(0, 1);
  pairstatistic s;
  s.n = 60;
  s.diagonal = diagonal;
  s.w.assign(60 * 60, 0.0);
  for (double& v : s.w) {
    const double r = u(g);
    if (r < 0.005) v = 1E38;
    else if (r < 0.01) v = -0.0;
    else if (r < 0.12) v = (u(g) * 5 - 1) * std::pow(10.0, std::floor(u(g) * 7) - 3);
  }
  std::vector<std::vector<double>> x(60, std::vector<double>(columns));
  for (auto& row : x)
    for (double& v : row) v = u(g) < 0.05 ? 1E38 : u(g) * 20 - 10;
  s.setpairs(x, geary);
  return s;
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(PairStatistic, IndexedWeightsSumToTheCellSumBitForBit) {
  struct shape {
    bool geary, diagonal;
    std::size_t columns;
  };
  for (const shape c : {shape{false, false, 1}, shape{false, true, 2}, shape{true, false, 2}, shape{true, true, 1}}) {
    SCOPED_TRACE(testing::Message() << "geary " << c.geary << " diagonal " << c.diagonal << " columns " << c.columns);
    pairstatistic s = autocorrrandom(c.geary, c.diagonal, c.columns);
    s.index();
    ASSERT_TRUE(s.indexed());
    pairstatistic fromm = s;  // pair values read from m, not formed again from x
    fromm.x.clear();
    pairstatistic::scratch work;
    std::vector<std::int32_t> p(60);
    std::iota(p.begin(), p.end(), 0);
    std::mt19937 g(5);
    for (int k = 0; k < 300; ++k) {
      const double dense = s.value(p.data());
      ASSERT_EQ(bits(s.sparsevalue(p.data(), work)), bits(dense)) << k;
      ASSERT_EQ(bits(fromm.sparsevalue(p.data(), work)), bits(dense)) << k;
      std::shuffle(p.begin(), p.end(), g);
    }
    // The whole test, on one thread and on four, against the cell sums.
    auto cells = [&s](const std::int32_t* q) { return s.value(q); };
    for (int threads : {1, 4}) {
      SCOPED_TRACE(threads);
      sys::setthreadcount(threads);
      globalseed = 31;
      const permutationresult a = permutationtest(cells, 60, 200, nullptr);
      globalseed = 31;
      const permutationresult b = permutationtest(s, 200, nullptr);
      EXPECT_EQ(bits(b.observed), bits(a.observed));
      EXPECT_EQ(b.large, a.large);
      EXPECT_EQ(b.small, a.small);
      EXPECT_EQ(b.abslarge, a.abslarge);
      EXPECT_EQ(bits(b.mean), bits(a.mean));
      EXPECT_EQ(bits(b.sd), bits(a.sd));
    }
    sys::setthreadcount(0);
  }
  // More than a quarter of the cells weighted: no index, every cell summed.
  pairstatistic path = autocorrpath(true, false, 0);
  path.index();
  EXPECT_FALSE(path.indexed());
}

}  // namespace
}  // namespace vt
