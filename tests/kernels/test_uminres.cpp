#include <gtest/gtest.h>

#include <cmath>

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
