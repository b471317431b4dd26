#include <gtest/gtest.h>

#include "kernels/stats/uolsregression.h"
#include "tests/kernels/densetest.h"

using namespace vt;

namespace {

void olstesty(tdvec& y, std::initializer_list<double> v) {
  y.allocsize(static_cast<std::int32_t>(v.size()));
  std::int32_t i = 0;
  for (double e : v) y.setvalue(++i, e);
}

}  // namespace

TEST(Olsregression, ExactLineWithIntercept) {
  tsmat x;
  tdvec y, b;
  // y = 2 x + 1; a fifth case row beyond y is not read.
  test::settsmat(x, 5, 2, {1, 1, 2, 1, 3, 1, 4, 1, 100, 1});
  olstesty(y, {3, 5, 7, 9});
  double rsq = 0;
  olsregression(rsq, b, x, y);
  ASSERT_EQ(b.n, 2);
  EXPECT_NEAR(b.getvalue(1), 2, 1E-5);
  EXPECT_NEAR(b.getvalue(2), 1, 1E-5);
  EXPECT_NEAR(rsq, 1, 1E-6);

  svector sy;
  sy.allocsize(4);
  for (std::int32_t i = 1; i <= 4; ++i) sy.at(i) = static_cast<float>(y.getvalue(i));
  smatrix sx;
  test::setcells(sx, 4, 2, {1, 1, 2, 1, 3, 1, 4, 1});
  evector eb;
  eb.allocsize(2);
  extended ersq = 0;
  ASSERT_EQ(smatrixregression(sx, sy, eb, ersq), 0);
  EXPECT_NEAR(static_cast<double>(eb.at(1)), 2, 1E-4);
  EXPECT_NEAR(static_cast<double>(eb.at(2)), 1, 1E-4);
  EXPECT_NEAR(static_cast<double>(ersq), 1, 1E-6);
}

TEST(Olsregression, SingularAndDegenerateSystems) {
  tsmat x;
  tdvec y, b;
  double rsq = 0;
  // Two identical regressors share the slope (minimum-norm solution).
  test::settsmat(x, 4, 3, {1, 1, 1, 2, 2, 1, 3, 3, 1, 4, 4, 1});
  olstesty(y, {3, 5, 7, 9});
  olsregression(rsq, b, x, y);
  EXPECT_NEAR(b.getvalue(1), 1, 1E-4);
  EXPECT_NEAR(b.getvalue(2), 1, 1E-4);
  EXPECT_NEAR(b.getvalue(3), 1, 1E-4);
  EXPECT_NEAR(rsq, 1, 1E-5);
  // A constant y has no R-square.
  test::settsmat(x, 3, 2, {1, 1, 2, 1, 3, 1});
  olstesty(y, {4, 4, 4});
  olsregression(rsq, b, x, y);
  EXPECT_EQ(rsq, 1E38);
  EXPECT_NEAR(b.getvalue(2), 4, 1E-4);
  // No constant column: b = sum xy / sum x^2 = -0.5, SSE 29, centred SST 5.
  test::settsmat(x, 4, 1, {1, -1, 1, -1});
  olstesty(y, {1, 2, 3, 4});
  olsregression(rsq, b, x, y);
  EXPECT_NEAR(b.getvalue(1), -0.5, 1E-6);
  EXPECT_NEAR(rsq, 1 - 29.0 / 5, 1E-6);
}

TEST(Olsregression, CoefficientVariances) {
  // Slope 1.1, intercept 0, SSE 2.7, s^2 1.35, Sxx 5, mean x 2.5.
  tsmat x;
  tdvec y, b, v;
  double rsq = 0;
  test::settsmat(x, 4, 2, {1, 1, 2, 1, 3, 1, 4, 1});
  olstesty(y, {1, 3, 2, 5});
  olsregressionvar(rsq, b, v, x, y);
  EXPECT_NEAR(b.getvalue(1), 1.1, 1E-5);
  EXPECT_NEAR(b.getvalue(2), 0, 1E-4);
  EXPECT_NEAR(v.getvalue(1), 1.35 / 5, 1E-5);
  EXPECT_NEAR(v.getvalue(2), 1.35 * (0.25 + 6.25 / 5), 1E-4);
  EXPECT_NEAR(rsq, 1 - 2.7 / 8.75, 1E-6);
  // As many cases as regressors: no degrees of freedom, missing variances.
  test::settsmat(x, 2, 2, {1, 1, 2, 1});
  olstesty(y, {1, 3});
  olsregressionvar(rsq, b, v, x, y);
  EXPECT_NEAR(b.getvalue(1), 2, 1E-4);
  EXPECT_EQ(v.getvalue(1), 1E38);
  EXPECT_EQ(v.getvalue(2), 1E38);
}
