#include <gtest/gtest.h>

#include <cmath>

#include "kernels/linalg/upowereigen.h"
#include "tests/kernels/densetest.h"

using namespace vt;

TEST(Powereigenvector, TriangleZeroAndStar) {
  smatrix x;
  evector v;
  extended lambda = 0;
  std::int32_t it = 0;
  test::setcells(x, 3, 3, {0, 1, 1, 1, 0, 1, 1, 1, 0});
  EXPECT_EQ(powereigenvector(x, v, lambda, 250, it), 0);
  EXPECT_EQ(it, 2);
  EXPECT_NEAR(static_cast<double>(lambda), 2, 1E-12);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_NEAR(static_cast<double>(v.at(i)), 1 / std::sqrt(3.0), 1E-12);

  test::setcells(x, 3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(powereigenvector(x, v, lambda, 250, it), 1);
  EXPECT_EQ(it, 1);
  EXPECT_EQ(lambda, 0);
  EXPECT_EQ(v.at(2), 0);

  // A bipartite star: the iterate alternates between two vectors.
  test::setcells(x, 4, 4, {0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ(powereigenvector(x, v, lambda, 250, it), 1);
  EXPECT_EQ(it, 250);

  test::setcells(x, 2, 3, {0, 1, 1, 1, 0, 1});
  EXPECT_EQ(powereigenvector(x, v, lambda, 250, it), 1);
}

TEST(Iterativesvd, RankOneAndZero) {
  // [1 2; 2 4; 3 6] = a b' with |a| = sqrt 14, |b| = sqrt 5.
  smatrix x;
  svector u, v;
  std::int32_t it = 0;
  float sigma = 0;
  test::setcells(x, 3, 2, {1, 2, 2, 4, 3, 6});
  iterativesvd(x, u, v, 25, it, sigma);
  EXPECT_NEAR(sigma, std::sqrt(70.0), 1E-5);
  EXPECT_NEAR(v.at(1), 1 / std::sqrt(5.0), 1E-6);
  EXPECT_NEAR(u.at(3), 3 / std::sqrt(14.0), 1E-6);
  EXPECT_LE(it, 3);

  test::setcells(x, 2, 2, {0, 0, 0, 0});
  iterativesvd(x, u, v, 25, it, sigma);
  EXPECT_EQ(it, 1);
  EXPECT_EQ(sigma, 0);
}
