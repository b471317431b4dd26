#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernels/linalg/uminres.h"
#include "tests/kernels/densetest.h"

using namespace vt;

TEST(Minres, RankOneOffDiagonalGivesTheLoadings) {
  // x_ij = b_i b_j off the diagonal, b = (1, 2, 3, 4); the diagonal is not read.
  const double b[4] = {1, 2, 3, 4};
  tsmat a;
  smatrix s;
  a.allocsize(4, 4);
  s.allocsize(4, 4);
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) {
      const float v = i == j ? 99.0f : static_cast<float>(b[i - 1] * b[j - 1]);
      a.setvalue(i, j, v);
      s.setvalue(i, j, v);
    }
  std::vector<std::string> memo;
  tminres m(&memo);
  tevec v;
  extended e = 0;
  ASSERT_TRUE(m.execute(a, v, e));
  EXPECT_TRUE(m.converged);
  EXPECT_FALSE(m.oppsign);
  EXPECT_NEAR(static_cast<double>(e), 30, 0.01);
  const double sign = v.getvalue(1) < 0 ? -1 : 1;
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_NEAR(sign * static_cast<double>(v.getvalue(i)), b[i - 1], 0.005);
  ASSERT_GE(memo.size(), 3u);
  EXPECT_EQ(memo.front(), "Iterations:");
  EXPECT_EQ(memo[1], " 1");
  EXPECT_EQ(memo.back(), "Done!");
  EXPECT_EQ(static_cast<std::int32_t>(memo.size()), m.it + 2);

  // The first-generation fit runs the same iteration.
  evector c;
  c.allocsize(4);
  extended fit = 0;
  bool flipped = true;
  std::int32_t iter = 0;
  ASSERT_EQ(minresfit(s, c, fit, flipped, 0.0005L, 0, iter, 1000), 0);
  EXPECT_EQ(iter, m.it);
  EXPECT_EQ(fit, e);
  EXPECT_FALSE(flipped);
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(c.at(i), v.getvalue(i));
}

TEST(Minres, OneByOneStopsOnOppositeSigns) {
  tsmat a;
  test::settsmat(a, 1, 1, {5});
  tminres m;
  tevec v;
  extended e = 1;
  ASSERT_TRUE(m.execute(a, v, e));
  EXPECT_EQ(m.it, 1);
  EXPECT_TRUE(m.oppsign);
  EXPECT_TRUE(m.converged);
  EXPECT_EQ(e, 0);
  // An iteration limit reached is not convergence.
  tsmat b;
  test::settsmat(b, 3, 3, {0, 1, 2, 1, 0, 3, 2, 3, 0});
  m.maxit = 1;
  m.crit = 1E-12L;
  ASSERT_TRUE(m.execute(b, v, e));
  EXPECT_EQ(m.it, 1);
  EXPECT_FALSE(m.converged);
}

TEST(Minres, FirstGenerationFitCases) {
  struct fitcase {
    const char* what;
    std::int32_t n;
    std::vector<float> cells;
    std::int32_t maxiter;
    bool flipped;
    std::int32_t iter;  // 0: not checked
    extended fit;
    std::vector<double> c;
  };
  // Off-diagonal zeros: the start vector is 0, both half-steps give 0 and
  // the sign test holds at once. A 1 x 1 matrix: the start value -1E37,
  // empty sums, the same stop. Rank one a_i a_j (a = 1..4), tol 0.001:
  // stops within a few thousandths of a, fit near 30.
  const std::vector<fitcase> cases = {
      {"zeros", 3, {7, 0, 0, 0, 7, 0, 0, 0, 7}, 1000, true, 1, 0, {0, 0, 0}},
      {"one by one", 1, {5}, 1000, true, 1, 0, {0}},
      {"rank one",
       4,
       {9, 2, 3, 4, 2, 9, 6, 8, 3, 6, 9, 12, 4, 8, 12, 9},
       1000,
       false,
       0,
       29.994L,
       {1.0001, 2.0003, 3.0010, 3.9983}},
  };
  for (const fitcase& t : cases) {
    smatrix x;
    ASSERT_EQ(x.allocsize(t.n, t.n), 0);
    for (std::int32_t i = 1; i <= t.n; ++i)
      for (std::int32_t j = 1; j <= t.n; ++j)
        x.setvalue(i, j, t.cells[static_cast<std::size_t>((i - 1) * t.n + j - 1)]);
    evector c;
    ASSERT_EQ(c.allocsize(t.n), 0);
    for (std::int32_t i = 1; i <= t.n; ++i) c.at(i) = 123;  // entry contents play no part
    extended fit = -1;
    bool flipped = !t.flipped;
    std::int32_t iter = 0;
    ASSERT_EQ(minresfit(x, c, fit, flipped, 0.001L, 0, iter, t.maxiter), 0) << t.what;
    EXPECT_EQ(flipped, t.flipped) << t.what;
    if (t.iter > 0) {
      EXPECT_EQ(iter, t.iter) << t.what;
    }
    EXPECT_NEAR(static_cast<double>(fit), static_cast<double>(t.fit), 0.001) << t.what;
    const double sign = c.at(1) < 0 ? -1 : 1;
    for (std::int32_t i = 1; i <= t.n; ++i)
      EXPECT_NEAR(sign * static_cast<double>(c.at(i)), t.c[static_cast<std::size_t>(i - 1)], 0.0005) << t.what << i;
  }
}

TEST(Minres, FirstGenerationOneIterationAndCritFloor) {
  // maxiter 1 stops after one iteration whatever the tests say; crit 0 and
  // crit 1E-7 are the same run.
  smatrix x;
  ASSERT_EQ(x.allocsize(3, 3), 0);
  const float cells[9] = {0, 1, 2, 1, 0, 3, 2, 3, 0};
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) x.setvalue(i, j, cells[(i - 1) * 3 + j - 1]);
  evector a, b;
  a.allocsize(3);
  b.allocsize(3);
  extended fa = 0, fb = 0;
  bool pa = true, pb = true;
  std::int32_t ia = 0, ib = 0;
  ASSERT_EQ(minresfit(x, a, fa, pa, 1e-12L, 0, ia, 1), 0);
  EXPECT_EQ(ia, 1);
  ASSERT_EQ(minresfit(x, a, fa, pa, 0.001L, 0, ia, 1000), 0);
  ASSERT_EQ(minresfit(x, b, fb, pb, 0.001L, 1e-7L, ib, 1000), 0);
  EXPECT_EQ(ia, ib);
  EXPECT_EQ(fa, fb);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(a.at(i), b.at(i));
}
