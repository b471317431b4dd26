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
#include "platform/system/progress.h"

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
    const permutationresult q = permutationtest(stat, 4, 2000, 2 * s.termbound(), nullptr);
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
    const permutationresult r = permutationtest(stat, 4, 150, 2 * s.termbound(), nullptr);
    EXPECT_EQ(r.iterations, 150);
    EXPECT_EQ(r.large, large);
    EXPECT_EQ(r.small, small);
    EXPECT_NEAR(r.mean, sum / 150, 1e-12);
  }
  sys::setthreadcount(0);
}

// Networks on which every permutation gives the observed statistic, so both
// proportions must count every draw: the complete graph (any attribute:
// every arrangement meets the same pairs) and a regular graph with one actor
// of value 1 and the rest 0 (centred, Moran's sum is -d / n and Geary's 2 d
// wherever the 1 stands). 0.37 per actor and the centred 0.99 / -0.01 are
// not exact in binary, so another summation order rounds differently. The
// cell loop (30 actors), the indexed weights (40 actors of degree 4) and
// the blocked products (100 actors) all count the ties.
TEST(PermutationTest, EveryPermutationTiedCountsBothWays) {
  struct tiedcase {
    const char* name;
    std::int32_t n, degree;  // degree n - 1: the complete graph
    bool onehot;
  };
  const tiedcase cases[] = {{"complete 30", 30, 29, false},
                            {"complete 100", 100, 99, false},
                            {"ring of 40, degree 4, one actor 1", 40, 4, true},
                            {"ring of 100, degree 10, one actor 1", 100, 10, true}};
  for (const tiedcase& c : cases)
    for (const bool geary : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (geary ? " Geary" : " Moran"));
      const auto un = static_cast<std::size_t>(c.n);
      pairstatistic s;
      s.n = c.n;
      s.w.assign(un * un, 0.0);
      // Ties to the degree / 2 nearest on either side around the ring.
      for (std::size_t i = 0; i < un; ++i)
        for (std::size_t j = 0; j < un; ++j) {
          const std::size_t d = std::min((i + un - j) % un, (j + un - i) % un);
          if (d > 0 && (c.degree == c.n - 1 || d <= static_cast<std::size_t>(c.degree) / 2)) s.w[i * un + j] = 1;
        }
      std::vector<std::vector<double>> x(un);
      for (std::size_t i = 0; i < un; ++i) {
        const double v = c.onehot ? (i == 3 ? 1.0 : 0.0) : 0.37 * static_cast<double>(i * i % 17);
        x[i] = {v - (c.onehot ? 1.0 / static_cast<double>(un) : 0.0)};
      }
      s.setpairs(x, geary);
      s.index();
      EXPECT_EQ(s.blocked(), c.n >= 64);
      EXPECT_EQ(s.indexed(), c.degree == 4);
      for (int threads : {1, 3}) {
        sys::setthreadcount(threads);
        globalseed = 77;
        const permutationresult r = permutationtest(s, 400, nullptr);
        EXPECT_EQ(r.iterations, 400) << threads;
        EXPECT_EQ(r.large, 400) << threads;
        EXPECT_EQ(r.small, 400) << threads;
        EXPECT_EQ(r.abslarge, 400) << threads;
        if (c.onehot) {
          EXPECT_NEAR(r.observed, geary ? 2.0 * c.degree : -c.degree / static_cast<double>(c.n), 1e-12);
        }
      }
      sys::setthreadcount(0);
    }
}

// A weighted network: weights of mixed sign and magnitude (so that another
// summation order rounds differently), some missing (1E38), some -0, the
// diagonal partly weighted; attribute columns with 5% of the values
// missing or none.
struct randomnetwork {
  std::int32_t n;
  std::uint64_t seed;
  double odd, weighted;  // the parts missing and -0 (each odd / 2), and weighted in all
  int decades, lowest;   // weights of magnitude 10^lowest .. 10^(lowest + decades)
  bool missingx;
};
pairstatistic autocorrnetwork(const randomnetwork& r, bool geary, bool diagonal, std::size_t columns) {
  std::mt19937_64 g(r.seed);
  std::uniform_real_distribution<double> u(0, 1);
  pairstatistic s;
  s.n = r.n;
  s.diagonal = diagonal;
  const auto un = static_cast<std::size_t>(r.n);
  s.w.assign(un * un, 0.0);
  for (double& v : s.w) {
    const double t = u(g);
    if (t < r.odd / 2) v = 1E38;
    else if (t < r.odd) v = -0.0;
    else if (t < r.weighted) v = (u(g) * 5 - 1) * std::pow(10.0, std::floor(u(g) * r.decades) + r.lowest);
  }
  std::vector<std::vector<double>> x(un, std::vector<double>(columns));
  for (auto& row : x)
    for (double& v : row) v = r.missingx && u(g) < 0.05 ? 1E38 : u(g) * 20 - 10;
  s.setpairs(x, geary);
  return s;
}

// 60 actors, about 12% of the cells nonzero, values missing.
pairstatistic autocorrrandom(bool geary, bool diagonal, std::size_t columns) {
  return autocorrnetwork({60, 20261219, 0.01, 0.12, 7, -3, true}, geary, diagonal, columns);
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
      const permutationresult a = permutationtest(cells, 60, 200, 2 * s.termbound(), nullptr);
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

// The hand-worked path sums again through the blocked products: the loop
// at 1, the diagonal, missing weights and a missing attribute, each with
// its sum from PathByHand (every term there is exact in binary).
TEST(PairStatistic, BlockedPathByHand) {
  struct row {
    bool moran, diagonal;
    double w11, expected;
    bool missingweight, missingx;
  };
  const row rows[] = {
      {true, false, 1, 2.5, false, false}, {false, false, 1, 6, false, false}, {true, true, 1, 4.75, false, false},
      {false, true, 1, 6, false, false},   {false, false, 0, 4, true, false},  {true, false, 0, 1.5, false, true},
      {false, false, 0, 2, false, true},   {false, true, 1, 2, false, true},
  };
  const std::int32_t identity[4] = {0, 1, 2, 3}, scrambled[4] = {2, 0, 3, 1};
  for (const row& c : rows) {
    SCOPED_TRACE(testing::Message() << "moran " << c.moran << " diagonal " << c.diagonal << " expected " << c.expected);
    pairstatistic s = autocorrpath(c.moran, c.diagonal, c.w11);
    if (c.missingweight) s.w[1] = s.w[4] = 1E38;
    if (c.missingx) s.setpairs({{-1.5}, {-0.5}, {1E38}, {1.5}}, !c.moran);
    ASSERT_TRUE(s.block());
    pairstatistic::blockscratch work;
    double v = 0;
    s.blockvalues(identity, 1, &v, work);
    EXPECT_EQ(v, c.expected);
    s.blockvalues(scrambled, 1, &v, work);
    EXPECT_EQ(v, s.value(scrambled));
  }
}

// A product that could reach 1E37 would be left out of the cell sum: the
// blocked form refuses such data, and index() falls back to the cells.
TEST(PairStatistic, BlockedFormRefusesWhatItCannotSumExactly) {
  pairstatistic big = autocorrrandom(false, false, 1);
  big.w[7] = 1E36;  // times pair values up to 100
  EXPECT_FALSE(big.block());
  EXPECT_FALSE(big.blocked());
  pairstatistic infinite = autocorrrandom(true, false, 1);
  infinite.w[7] = -HUGE_VAL;
  EXPECT_FALSE(infinite.block());
  pairstatistic nox = autocorrrandom(true, false, 1);
  nox.x.clear();
  EXPECT_FALSE(nox.block());
  EXPECT_TRUE(autocorrrandom(true, false, 1).block());
}

// 100 actors, about 30% of the cells weighted, with missing attribute
// values or none. index()
// takes the blocked form; its sums agree with the cell sums to rounding, a
// permutation gives the same double wherever it stands in a block and
// whatever the block's width, and the
// test repeats the cell loop's counts on one thread and on four.
pairstatistic autocorrdense(bool geary, bool diagonal, std::size_t columns, bool missing) {
  return autocorrnetwork({100, 7 + columns, 0.02, 0.3, 5, -2, missing}, geary, diagonal, columns);
}

TEST(PairStatistic, BlockedProductsAgreeWithTheCellSums) {
  struct shape {
    bool geary, diagonal;
    std::size_t columns;
    bool missing;
  };
  for (const shape c : {shape{false, false, 1, false}, shape{false, true, 2, true}, shape{true, false, 1, false},
                        shape{true, true, 2, true}, shape{true, false, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "geary " << c.geary << " diagonal " << c.diagonal << " columns " << c.columns
                                    << " missing " << c.missing);
    pairstatistic s = autocorrdense(c.geary, c.diagonal, c.columns, c.missing);
    s.index();
    ASSERT_TRUE(s.blocked());
    ASSERT_FALSE(s.indexed());
    const std::int32_t width = s.blockwidth();
    // A full block: the identity at 0 and at the end, between them three
    // shuffles over and over, so that each stands at every kind of place.
    std::vector<std::int32_t> p(100 * static_cast<std::size_t>(width));
    std::mt19937 g(5);
    for (std::int32_t t = 0; t < width; ++t) {
      const auto at = p.begin() + t * 100;
      std::iota(at, at + 100, 0);
      if (t >= 4 && t < width - 1) std::copy_n(p.begin() + (t - 3) * 100, 100, at);
      else if (t > 0 && t < width - 1) std::shuffle(at, at + 100, g);
    }
    std::vector<double> values(static_cast<std::size_t>(width));
    pairstatistic::blockscratch work;
    s.blockvalues(p.data(), width, values.data(), work);
    for (std::int32_t t = 0; t < width; ++t) {
      const std::int32_t* q = p.data() + t * 100;
      // The rounding bound: the sum of the terms' magnitudes times a few
      // hundred units in the last place.
      double magnitude = 0;
      for (std::size_t i = 0; i < 100; ++i)
        for (std::size_t j = 0; j < 100; ++j) {
          const double wv = s.w[static_cast<std::size_t>(q[i]) * 100 + static_cast<std::size_t>(q[j])];
          const double mv = s.m[i * 100 + j];
          if ((i != j || c.diagonal) && wv < 1E37 && !std::isnan(mv)) magnitude += std::fabs(wv * mv);
        }
      EXPECT_NEAR(values[static_cast<std::size_t>(t)], s.value(q), 1e-13 * magnitude) << t;
      double alone = 0;
      s.blockvalues(q, 1, &alone, work);
      EXPECT_EQ(bits(alone), bits(values[static_cast<std::size_t>(t)])) << t;
      // Nor on the block's width, which follows the number of draws: the
      // first of 8, or of an odd 3, is the same double.
      for (const std::int32_t few : {8, 3}) {
        std::vector<double> narrow(static_cast<std::size_t>(few));
        const std::int32_t from = std::min(t, width - few);
        s.blockvalues(p.data() + from * 100, few, narrow.data(), work);
        EXPECT_EQ(bits(narrow[static_cast<std::size_t>(t - from)]), bits(alone)) << t << " of " << few;
      }
      if (t >= 4 && t < width - 1) {
        EXPECT_EQ(bits(values[static_cast<std::size_t>(t - 3)]), bits(alone)) << t;
      }
    }
    EXPECT_EQ(bits(values[0]), bits(values[static_cast<std::size_t>(width - 1)]));
    // 300 draws cross blocks and batches; no two values fall within
    // rounding of each other here, so the counts are the cell loop's.
    auto cells = [&s](const std::int32_t* q) { return s.value(q); };
    globalseed = 31;
    const permutationresult a = permutationtest(cells, 100, 300, 2 * s.termbound(), nullptr);
    std::uint64_t first[4] = {};
    for (int threads : {1, 4}) {
      SCOPED_TRACE(threads);
      sys::setthreadcount(threads);
      globalseed = 31;
      const permutationresult b = permutationtest(s, 300, nullptr);
      EXPECT_EQ(b.iterations, 300);
      EXPECT_NEAR(b.observed, a.observed, 1e-12 * std::fabs(a.observed));
      EXPECT_EQ(b.large, a.large);
      EXPECT_EQ(b.small, a.small);
      EXPECT_EQ(b.abslarge, a.abslarge);
      EXPECT_NEAR(b.mean, a.mean, 1e-9 * a.sd);
      EXPECT_NEAR(b.sd, a.sd, 1e-9 * a.sd);
      const std::uint64_t these[4] = {bits(b.observed), bits(b.mean), bits(b.sd), static_cast<std::uint64_t>(b.large)};
      if (threads == 1) {
        std::copy(these, these + 4, first);
      } else {
        EXPECT_TRUE(std::equal(these, these + 4, first));
      }
    }
    sys::setthreadcount(0);
  }
}

// A stop asked at the third report (every 30 of 300) ends the blocked test
// after 90 permutations, its counts those of the first 90 draws, though
// whole blocks beyond them were drawn and computed.
TEST(PairStatistic, BlockedTestStopsWhereAsked) {
  pairstatistic s = autocorrdense(false, false, 1, false);
  s.index();
  ASSERT_TRUE(s.blocked());
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    sys::setthreadcount(threads);
    sys::testprogress stop(3);
    stop.start("Calculating ...", 300, 10);
    globalseed = 31;
    const permutationresult r = permutationtest(s, 300, &stop);
    globalseed = 31;
    const permutationresult first = permutationtest(s, 90, nullptr);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.iterations, 90);
    EXPECT_EQ(r.large, first.large);
    EXPECT_EQ(r.small, first.small);
    EXPECT_EQ(bits(r.mean), bits(first.mean));
  }
  sys::setthreadcount(0);
}

}  // namespace
}  // namespace vt
