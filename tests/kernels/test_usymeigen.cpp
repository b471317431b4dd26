#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/general/ucommon.h"
#include "kernels/linalg/usvd.h"
#include "kernels/linalg/usymeigen.h"
#include "tests/kernels/densetest.h"

using namespace vt;

namespace {

// A symmetric Q diag(values) Q^T with Q from Householder reflections of seeded vectors.
void symmetricwith(tsmat& a, const std::vector<double>& values, unsigned seed) {
  const int n = static_cast<int>(values.size());
  std::mt19937 gen(seed);
  std::normal_distribution<double> g;
  std::vector<double> h(n);
  for (double& x : h) x = g(gen);
  double nn = 0;
  for (double x : h) nn += x * x;
  // Q = I - 2 h h^T / |h|^2
  a.allocsize(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      long double s = 0;
      for (int k = 0; k < n; ++k) {
        const double qik = (i == k) - 2 * h[i] * h[k] / nn, qjk = (j == k) - 2 * h[j] * h[k] / nn;
        s += qik * values[k] * qjk;
      }
      a.setvalue(i + 1, j + 1, static_cast<float>(s));
    }
}

}  // namespace

TEST(Numsign, ZeroCountsAsNegative) {
  EXPECT_EQ(numsign(3, 0), -3);
  EXPECT_EQ(numsign(-3, 2), 3);
}

TEST(Colnormalize, UnitNormsWithTheMajoritySignRule) {
  tsmat a;
  test::settsmat(a, 3, 1, {-3, -4, 0});
  colnormalize(a);
  EXPECT_FLOAT_EQ(a.getvalue(1, 1), 0.6f);
  EXPECT_FLOAT_EQ(a.getvalue(2, 1), 0.8f);
  EXPECT_EQ(a.getvalue(3, 1), 0);
  test::settsmat(a, 2, 2, {3, 0, -4, 0});
  colnormalize(a);
  EXPECT_FLOAT_EQ(a.getvalue(1, 1), 0.6f);
  EXPECT_FLOAT_EQ(a.getvalue(2, 1), -0.8f);
  EXPECT_EQ(a.getvalue(1, 2), 0);  // a zero column stays
}

TEST(Symeigen, TwoByTwoInDescendingOrderWithVectors) {
  tsmat a;
  test::settsmat(a, 2, 2, {2, 1, 1, 2});
  tevec d;
  d.allocsize(2);
  std::int32_t count = 0;
  ASSERT_TRUE(symeigen(a, d, count, true));
  EXPECT_NEAR(static_cast<double>(d.getvalue(1)), 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(d.getvalue(2)), 1, 1e-12);
  EXPECT_EQ(count, 2);
  const double r = std::sqrt(0.5);
  EXPECT_NEAR(std::fabs(a.getvalue(1, 1)), r, 1e-7);
  EXPECT_NEAR(a.getvalue(1, 1), a.getvalue(2, 1), 1e-7);   // (1, 1) for 3
  EXPECT_NEAR(a.getvalue(1, 2), -a.getvalue(2, 2), 1e-7);  // (1, -1) for 1

  // First generation: the same values.
  smatrix s;
  test::setcells(s, 2, 2, {2, 1, 1, 2});
  evector e;
  smallint c16 = 0;
  EXPECT_EQ(symeigensmatrix(s, e, c16, false), 0);
  EXPECT_NEAR(static_cast<double>(e[1]), 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(e[2]), 1, 1e-12);
}

TEST(Symeigen, CountsDifferBetweenGenerations) {
  // Eigenvalues 5, 0, -2: the positive ones count 1, the nonzero ones 2.
  tsmat a;
  symmetricwith(a, {5, 0, -2}, 3);
  smatrix s;
  s.allocsize(3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s.setvalue(i, j, a.getvalue(i, j));
  tevec d;
  std::int32_t count = 0;
  ASSERT_TRUE(symeigen(a, d, count, false));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(static_cast<double>(d.getvalue(3)), -2, 1e-5);
  evector e;
  smallint c16 = 0;
  EXPECT_EQ(symeigensmatrix(s, e, c16, true), 0);
  EXPECT_EQ(c16, 2);
  // The same at 1e-8: a small scale is no rank deficiency (numpy: rank 2).
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s.setvalue(i, j, a.getvalue(i, j) * 1e-8f);
  symmetricwith(a, {5e-8, 0, -2e-8}, 3);
  ASSERT_TRUE(symeigen(a, d, count, false));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(symeigensmatrix(s, e, c16, true), 0);
  EXPECT_EQ(c16, 2);
  // Fewer rows than columns is refused.
  test::randomcells(s, 2, 3, 1);
  EXPECT_EQ(symeigensmatrix(s, e, c16, true), 1);
}

TEST(Symeigen, SeededMatrixDecomposesIntoOrthonormalVectors) {
  const std::vector<double> values{9, 4, 2.5, 1, 0.5, -1, -3, 7};
  tsmat a, orig;
  symmetricwith(a, values, 17);
  orig.copyvalues(a);
  tevec d;
  std::int32_t count;
  ASSERT_TRUE(symeigen(a, d, count, true));
  std::vector<double> sorted(values);
  std::sort(sorted.rbegin(), sorted.rend());
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(static_cast<double>(d.getvalue(i)), sorted[i - 1], 2e-5);
  EXPECT_EQ(count, 6);
  // A v = d v for every column, and the columns are orthonormal.
  for (int k = 1; k <= 8; ++k) {
    for (int i = 1; i <= 8; ++i) {
      long double s = 0;
      for (int j = 1; j <= 8; ++j) s += static_cast<long double>(orig.getvalue(i, j)) * a.getvalue(j, k);
      EXPECT_NEAR(static_cast<double>(s), static_cast<double>(d.getvalue(k) * a.getvalue(i, k)), 5e-5);
    }
    for (int l = 1; l <= 8; ++l) {
      long double s = 0;
      for (int i = 1; i <= 8; ++i) s += static_cast<long double>(a.getvalue(i, k)) * a.getvalue(i, l);
      EXPECT_NEAR(static_cast<double>(s), k == l ? 1 : 0, 5e-6);
    }
  }
}

TEST(Symeigen, LeadingPairsAreTheLargestOfTheWholeDecomposition) {
  const std::vector<double> values{9, 4, 2.5, 1, 0.5, -1, -3, 7};
  tsmat whole;
  symmetricwith(whole, values, 17);
  tsmat full;
  full.copyvalues(whole);
  tevec all;
  std::int32_t count = 0;
  ASSERT_TRUE(symeigen(full, all, count, true));
  for (const std::int32_t k : {1, 3, 8}) {
    SCOPED_TRACE(k);
    tsmat a;
    a.copyvalues(whole);
    tevec d;
    ASSERT_TRUE(symeigenleading(a, d, k));
    const double largest[] = {9, 7, 4};
    for (int j = 1; j <= 8; ++j) {
      if (j > k) {
        EXPECT_EQ(d.getvalue(j), 0);
      } else if (j <= 3) {
        EXPECT_NEAR(static_cast<double>(d.getvalue(j)), largest[j - 1], 2e-5);
      }
    }
    // The values are simple, so each vector is the whole decomposition's up to sign.
    for (int j = 1; j <= k; ++j) {
      long double dot = 0;
      for (int i = 1; i <= 8; ++i) dot += static_cast<long double>(a.getvalue(i, j)) * full.getvalue(i, j);
      EXPECT_NEAR(std::fabs(static_cast<double>(dot)), 1, 5e-6) << j;
    }
  }
  tsmat a;
  a.copyvalues(whole);
  tevec d;
  EXPECT_FALSE(symeigenleading(a, d, 0));
  EXPECT_FALSE(symeigenleading(a, d, 9));
  // First generation: the path 1-2-3-4, eigenvalues 2 cos(j pi / 5), the
  // leading vector proportional to sin(i pi / 5).
  smatrix p;
  ASSERT_EQ(p.allocsize(4, 4), 0);
  p.zerofill();
  for (int i = 1; i < 4; ++i) {
    p.fput(i, i + 1, 1);
    p.fput(i + 1, i, 1);
  }
  evector e;
  ASSERT_TRUE(symeigenleading(p, e, 2));
  const double pi = std::acos(-1.0);
  EXPECT_NEAR(static_cast<double>(e[1]), 2 * std::cos(pi / 5), 1e-6);
  EXPECT_NEAR(static_cast<double>(e[2]), 2 * std::cos(2 * pi / 5), 1e-6);
  const double norm = std::sqrt(5.0 / 2);  // the sum of sin^2(i pi / 5), i = 1..4
  const double sign = p.fget(1, 1) < 0 ? -1 : 1;
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(sign * p.fget(i, 1), std::sin(i * pi / 5) / norm, 1e-6) << i;
}

TEST(Svdecompose, SecondGenerationReproducesAndSorts) {
  tsmat a, u, v;
  smatrix s;
  test::randomcells(s, 9, 4, 31);
  a.allocsize(9, 4);
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 4; ++j) a.setvalue(i, j, s.getvalue(i, j));
  u.copyvalues(a);
  v.allocsize(4, 4);
  tdvec w;
  std::int32_t count = 0;
  ASSERT_EQ(svdecompose(u, v, w, count), 0);
  EXPECT_EQ(count, 4);
  svdsortds(u, v, w);
  for (int j = 1; j < 4; ++j) EXPECT_GE(w.getvalue(j), w.getvalue(j + 1));
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 4; ++j) {
      long double x = 0;
      for (int k = 1; k <= 4; ++k) x += static_cast<long double>(u.getvalue(i, k)) * w.getvalue(k) * v.getvalue(j, k);
      EXPECT_NEAR(static_cast<double>(x), a.getvalue(i, j), 2e-6);
    }
  // The pseudo-inverse of a full-rank tall matrix is a left inverse.
  tsmat g;
  g.allocsize(4, 9);
  svdpseudoinverse(g, u, v, w);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      long double x = 0;
      for (int k = 1; k <= 9; ++k) x += static_cast<long double>(g.getvalue(i, k)) * a.getvalue(k, j);
      EXPECT_NEAR(static_cast<double>(x), i == j ? 1 : 0, 5e-6);
    }
  tsmat wide, vv;
  wide.allocsize(2, 3);
  EXPECT_EQ(svdecompose(wide, vv, w, count), svdtoofewrows);
}

// The rank and the pseudo-inverse against numpy (float32 cells, pinv with
// rcond max(m, n) FLT_EPSILON): well conditioned at 1e-8, and 1..9 of rank 2.
TEST(Svdecompose, RankAndPseudoInverseAtAnyScale) {
  struct rankcase {
    std::int32_t m, n;
    std::vector<double> cells;
    std::int32_t rank;
    std::vector<double> pinv;  // n x m, row after row
  };
  const rankcase cases[] = {
      {3,
       2,
       {2e-8, 1e-8, 1e-8, 3e-8, 0, 1e-8},
       2,
       {56666667.10974316, -13333333.61173926, -16666667.45876331, -16666667.16270383, 33333334.32540765,
        16666667.75482281}},
      {3,
       3,
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       2,
       {-0.638888889, -0.166666667, 0.305555556, -0.0555555556, 0, 0.0555555556, 0.527777778, 0.166666667,
        -0.194444444}},
  };
  for (const rankcase& c : cases) {
    tsmat a, v, g;
    a.allocsize(c.m, c.n);
    for (std::int32_t i = 1; i <= c.m; ++i)
      for (std::int32_t j = 1; j <= c.n; ++j)
        a.setvalue(i, j, static_cast<float>(c.cells[static_cast<std::size_t>((i - 1) * c.n + (j - 1))]));
    v.allocsize(c.n, c.n);
    tdvec w;
    std::int32_t count = 0;
    ASSERT_EQ(svdecompose(a, v, w, count), 0);
    EXPECT_EQ(count, c.rank) << c.m << "x" << c.n;
    g.allocsize(c.n, c.m);
    svdpseudoinverse(g, a, v, w);
    for (std::int32_t i = 1; i <= c.n; ++i)
      for (std::int32_t j = 1; j <= c.m; ++j) {
        const double want = c.pinv[static_cast<std::size_t>((i - 1) * c.m + (j - 1))];
        EXPECT_NEAR(g.getvalue(i, j), want, 1e-5 * std::fabs(c.pinv[0]) + 1e-6) << i << "," << j;
      }
  }
}

// A = 4 e f' + 2 g h' with the orthonormal e = (1, 1, 1, 1) / 2,
// g = (1, -1, 1, -1) / 2, f = (1, 1, -1, -1) / 2, h = (1, -1, -1, 1) / 2:
// singular values 4, 2, 0, 0, every cell exact.
TEST(Svdleading, TheLargestValuesWithTheirVectorsAndTheKeptCount) {
  const double e[4] = {0.5, 0.5, 0.5, 0.5}, g[4] = {0.5, -0.5, 0.5, -0.5};
  const double f[4] = {0.5, 0.5, -0.5, -0.5}, h[4] = {0.5, -0.5, -0.5, 0.5};
  tsmat a, v;
  a.allocsize(4, 4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a.setvalue(i + 1, j + 1, static_cast<float>(4 * e[i] * f[j] + 2 * g[i] * h[j]));
  tdvec w;
  std::int32_t count = -1;
  ASSERT_EQ(svdleading(a, v, w, 3, count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(w.getvalue(1), 4, 1e-12);
  EXPECT_NEAR(w.getvalue(2), 2, 1e-12);
  EXPECT_EQ(w.getvalue(3), 0);  // below the threshold of the largest
  EXPECT_EQ(v.nr, 4);
  EXPECT_EQ(v.nc, 3);
  // Each pair up to one sign for both sides.
  for (int k = 1; k <= 2; ++k) {
    const double* left = k == 1 ? e : g;
    const double* right = k == 1 ? f : h;
    const double sign = a.getvalue(1, k) < 0 ? -1 : 1;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(a.getvalue(i + 1, k), sign * left[i], 1e-6) << k << " " << i;
      EXPECT_NEAR(v.getvalue(i + 1, k), sign * right[i], 1e-6) << k << " " << i;
    }
  }

  // On a seeded 9 x 4: the same values as the whole decomposition sorted,
  // and the same vectors up to the pair's sign, for every k.
  smatrix s;
  test::randomcells(s, 9, 4, 31);
  tsmat whole, wv;
  whole.allocsize(9, 4);
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 4; ++j) whole.setvalue(i, j, s.getvalue(i, j));
  tsmat b;
  b.copyvalues(whole);
  wv.allocsize(4, 4);
  tdvec ww;
  ASSERT_EQ(svdecompose(whole, wv, ww, count), 0);
  svdsortds(whole, wv, ww);
  for (std::int32_t k = 1; k <= 4; ++k) {
    tsmat u;
    u.copyvalues(b);
    ASSERT_EQ(svdleading(u, v, w, k, count), 0);
    EXPECT_EQ(count, k);
    for (int j = 1; j <= k; ++j) {
      EXPECT_NEAR(w.getvalue(j), ww.getvalue(j), 1e-12 * ww.getvalue(1));
      const double sign = u.getvalue(1, j) * whole.getvalue(1, j) < 0 ? -1 : 1;
      for (int i = 1; i <= 9; ++i) EXPECT_NEAR(u.getvalue(i, j), sign * whole.getvalue(i, j), 1e-6);
      for (int i = 1; i <= 4; ++i) EXPECT_NEAR(v.getvalue(i, j), sign * wv.getvalue(i, j), 1e-6);
    }
  }
  tsmat wide;
  wide.allocsize(2, 3);
  EXPECT_EQ(svdleading(wide, v, w, 1, count), svdtoofewrows);
}

TEST(Svdbacksubstitute, IgnoresValuesAtTheRoundingOfTheLargest) {
  tsmat u, v;
  test::settsmat(u, 2, 2, {1, 0, 0, 1});
  test::settsmat(v, 2, 2, {1, 0, 0, 1});
  tdvec w, b, x;
  w.allocsize(2);
  // The cut is 2 FLT_EPSILON 2e-4 = 4.8e-11 (numpy's pinv at single precision).
  w.setvalue(1, 1e-11);
  w.setvalue(2, 2e-4);
  b.allocsize(2);
  b.setvalue(1, 1);
  b.setvalue(2, 1);
  svdbacksubstitute(u, v, w, x, b);
  EXPECT_EQ(x.getvalue(1), 0);
  EXPECT_NEAR(x.getvalue(2), 5000, 1e-9);
}

TEST(Firstsingularvectors, TakesThePairOfTheLargestValue) {
  // diag(1, 5): the decomposition leaves 1 first; the scores are those of 5.
  tsmat a;
  test::settsmat(a, 2, 2, {1, 0, 0, 5});
  tsvec r, c;
  EXPECT_TRUE(firstsingularvectors(r, c, a));
  EXPECT_NEAR(std::fabs(r.getvalue(2)), 1, 1e-7);
  EXPECT_EQ(r.getvalue(1), 0);
  EXPECT_NEAR(std::fabs(c.getvalue(2)), 1, 1e-7);
  // X = [1 0 0; 0 1 1] taken as its 3 x 2 transpose: the largest value
  // sqrt 2 joins row 2 of X with its columns 2 and 3, one sign for the pair
  // (negative entries would outnumber positive ones on the column side
  // alone but not on the row side).
  test::settsmat(a, 3, 2, {1, 0, 0, 1, 0, 1});
  EXPECT_TRUE(firstsingularvectors(r, c, a));
  const double h = 1 / std::sqrt(2.0);
  for (const auto& [got, want] :
       {std::pair{r.getvalue(1), 0.0}, std::pair{r.getvalue(2), h}, std::pair{r.getvalue(3), h},
        std::pair{c.getvalue(1), 0.0}, std::pair{c.getvalue(2), 1.0}})
    EXPECT_NEAR(got, want, 1e-6);
  // Nothing kept: zero scores.
  test::settsmat(a, 2, 2, {0, 0, 0, 0});
  EXPECT_TRUE(firstsingularvectors(r, c, a));
  EXPECT_EQ(r.getvalue(1), 0);
  EXPECT_EQ(c.getvalue(2), 0);
}

TEST(Symeigen, CellsThatAreNoNumbersEndWithoutSuccess) {
  tsmat a;
  test::settsmat(a, 3, 3, {1, std::nan(""), 0, std::nan(""), 2, 1, 0, 1, 3});
  tevec d;
  std::int32_t count = 0;
  EXPECT_FALSE(symeigen(a, d, count, true));
}
// The k-th value tied with those after it: a matrix of zeros (every value
// 0, and a tall one), and one arc among three nodes (values 1, 0, 0), at
// every k. The bisection returns every tied value, which must not run past
// what was allocated (valgrind and the sanitizer pass see it).
TEST(Svdleading, TiedValuesAtTheKthOfAMatrixWithoutTiesOrOfRankOne) {
  for (const auto& [m, n, arc] :
       {std::tuple{3, 3, false}, std::tuple{10, 10, false}, std::tuple{30, 3, false}, std::tuple{3, 3, true}})
    for (int k = 1; k <= n; ++k) {
      tsmat a, v;
      a.allocsize(m, n);
      for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a.setvalue(i, j, 0);
      if (arc) a.setvalue(1, 2, 1);
      tdvec w;
      std::int32_t count = -1;
      ASSERT_EQ(svdleading(a, v, w, k, count), 0) << m << " x " << n << " k " << k;
      EXPECT_EQ(count, arc ? 1 : 0);
      for (int j = 1; j <= k; ++j) EXPECT_NEAR(w.getvalue(j), arc && j == 1 ? 1 : 0, 1e-12) << j;
      if (!arc) continue;
      // The arc 1 -> 2: hub node 1, authority node 2, one sign for both.
      const double sign = a.getvalue(1, 1) < 0 ? -1 : 1;
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(sign * a.getvalue(i, 1), i == 1 ? 1 : 0, 1e-6) << i;
        EXPECT_NEAR(sign * v.getvalue(i, 1), i == 2 ? 1 : 0, 1e-6) << i;
      }
    }
}
