#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
  // Of two identical regressors the second is not defined; the first takes
  // the slope.
  test::settsmat(x, 4, 3, {1, 1, 1, 2, 2, 1, 3, 3, 1, 4, 4, 1});
  olstesty(y, {3, 5, 7, 9});
  olsregression(rsq, b, x, y);
  EXPECT_NEAR(b.getvalue(1), 2, 1E-9);
  EXPECT_EQ(b.getvalue(2), 0);
  EXPECT_NEAR(b.getvalue(3), 1, 1E-9);
  EXPECT_NEAR(rsq, 1, 1E-12);
  EXPECT_LE(rsq, 1);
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

// The same line with x moved to 2001..2004 and y to 1e6 + y: the slope and
// its variance stay, the intercept becomes 1e6 - 2000 * 1.1 with variance
// s^2 (1/4 + 2002.5^2 / 5), to the digits of the data themselves.
TEST(Olsregression, AFarOriginMovesOnlyTheIntercept) {
  tsmat x;
  tdvec y, b, v;
  double rsq = 0;
  test::settsmat(x, 4, 2, {2001, 1, 2002, 1, 2003, 1, 2004, 1});
  olstesty(y, {1e6 + 1, 1e6 + 3, 1e6 + 2, 1e6 + 5});
  olsregressionvar(rsq, b, v, x, y);
  EXPECT_NEAR(b.getvalue(1), 1.1, 1E-9);
  EXPECT_NEAR(b.getvalue(2), 1e6 - 2200, 1E-6);
  EXPECT_NEAR(v.getvalue(1), 1.35 / 5, 1E-9);
  EXPECT_NEAR(v.getvalue(2), 1.35 * (0.25 + 2002.5 * 2002.5 / 5), 1E-9 * 1.35 * 2002.5 * 2002.5 / 5);
  EXPECT_NEAR(rsq, 1 - 2.7 / 8.75, 1E-9);
}

namespace {

olsnormalsums olstestsums(const tsmat& x, const tdvec& y) {
  olsnormalsums s;
  s.clear(x.nc);
  for (std::int32_t i = 1; i <= y.n; ++i) s.add(x.row(i), y.getvalue(i));
  return s;
}

}  // namespace

TEST(Olsregression, AgreesWithLeastSquaresWhateverTheUnits) {
  // Expected values from numpy lstsq on the float cells (an intercept last).
  const std::vector<double> year = {1985, 1992, 2003, 1998, 2011, 2007, 1990, 2016, 2001, 1995, 2009, 1988};
  const std::vector<double> yy = {3.1, 1.2, 4.4, 0.5, 2.8, 5.0, 1.9, 3.3, 2.2, 0.7, 4.1, 2.6};
  const std::vector<double> small = {0.0,    0.0001, 0.0002, 0.0003, 0.0004, 0.0005,
                                     0.0006, 0.0007, 0.0008, 0.0009, 0.001,  0.00035};
  const std::vector<double> noise = {0.1, -0.2, 0.05, 0.3, -0.1, 0.0, 0.2, -0.3, 0.1, -0.05, 0.15, -0.1};
  struct fitcase {
    const char* name;
    std::vector<double> x, y;
    double scale;  // the regressor in units this many times larger
    double slope, intercept, rsquare, slopevar, interceptvar;
  };
  std::vector<double> ysmall(12), yexact(12);
  for (std::size_t i = 0; i < 12; ++i) {
    ysmall[i] = 3000 * small[i] + noise[i];
    yexact[i] = 0.5 * year[i] - 990;
  }
  const std::vector<fitcase> cases = {
      {"year", year, yy, 1, 6.81111197E-02, -1.33543860E+02, 0.2207667092646275, 1.63745719E-03, 6.54724689E+03},
      {"small units", small, ysmall, 1, 3.02398214E+03, 8.08699724E-04, 0.9692617330973848, 2.89999170E+04,
       9.60018097E-03},
      {"small units times 10", small, ysmall, 10, 3.02398214E+02, 8.08699724E-04, 0.9692617330973848, 2.89999170E+02,
       9.60018097E-03},
      {"exact fit", year, yexact, 1, 0.5, -990, 1, 0, 0},  // no variances to compare
  };
  for (const auto& c : cases) {
    tsmat x;
    tdvec y, b, v;
    x.allocsize(12, 2);
    y.allocsize(12);
    for (std::int32_t i = 1; i <= 12; ++i) {
      // Scaled in float as a stored dataset in other units would be.
      const float cell = static_cast<float>(c.x[static_cast<std::size_t>(i - 1)]);
      x.setvalue(i, 1, static_cast<float>(c.scale) * cell);
      x.setvalue(i, 2, 1);
      y.setvalue(i, c.y[static_cast<std::size_t>(i - 1)]);
    }
    double rsq = 0;
    olsregressionvar(rsq, b, v, x, y);
    // Within a millionth of the value or of its standard error: the cells
    // scaled in float are not quite numpy's.
    EXPECT_NEAR(b.getvalue(1), c.slope, 1E-6 * (std::fabs(c.slope) + std::sqrt(c.slopevar))) << c.name;
    EXPECT_NEAR(b.getvalue(2), c.intercept, 1E-6 * (std::fabs(c.intercept) + std::sqrt(c.interceptvar))) << c.name;
    EXPECT_NEAR(rsq, c.rsquare, 1E-7) << c.name;
    EXPECT_LE(rsq, 1) << c.name;
    if (c.slopevar > 0) {
      EXPECT_NEAR(v.getvalue(1), c.slopevar, 1E-5 * c.slopevar) << c.name;
      EXPECT_NEAR(v.getvalue(2), c.interceptvar, 1E-5 * c.interceptvar) << c.name;
    }
    EXPECT_TRUE(olsundefinedcolumns(olstestsums(x, y)).empty()) << c.name;
    // The first-generation form is the same fit.
    smatrix sx;
    svector sy;
    sx.allocsize(12, 2);
    sy.allocsize(12);
    for (std::int32_t i = 1; i <= 12; ++i) {
      sx.setvalue(i, 1, x.getvalue(i, 1));
      sx.setvalue(i, 2, 1);
      sy.at(i) = static_cast<float>(y.getvalue(i));
    }
    evector eb;
    eb.allocsize(2);
    extended ersq = 0;
    ASSERT_EQ(smatrixregression(sx, sy, eb, ersq), 0);
    EXPECT_NEAR(static_cast<double>(eb.at(1)), c.slope, 1E-5 * std::fabs(c.slope)) << c.name;
    EXPECT_LE(static_cast<double>(ersq), 1) << c.name;
  }
}

TEST(Olsregression, ACollinearColumnIsNotDefined) {
  // x3 = x1 + x2: x3 is left out, and x1, x2 and the intercept are numpy's
  // lstsq fit on x1, x2 alone.
  const double x1[] = {1, 2, 3, 4, 5, 6, 7, 8}, x2[] = {2, 1, 4, 3, 6, 5, 8, 9};
  tsmat x;
  tdvec y, b, v;
  x.allocsize(8, 4);
  olstesty(y, {1, 3, 2, 5, 4, 6, 8, 7});
  for (std::int32_t i = 1; i <= 8; ++i) {
    x.setvalue(i, 1, static_cast<float>(x1[i - 1]));
    x.setvalue(i, 2, static_cast<float>(x2[i - 1]));
    x.setvalue(i, 3, static_cast<float>(x1[i - 1] + x2[i - 1]));
    x.setvalue(i, 4, 1);
  }
  double rsq = 0;
  olsregressionvar(rsq, b, v, x, y);
  EXPECT_NEAR(b.getvalue(1), 1.48529412, 1E-7);
  EXPECT_NEAR(b.getvalue(2), -0.51960784, 1E-7);
  EXPECT_EQ(b.getvalue(3), 0);
  EXPECT_NEAR(b.getvalue(4), 0.28431373, 1E-7);
  EXPECT_NEAR(rsq, 0.9090802987861811, 1E-9);
  EXPECT_EQ(v.getvalue(3), 1E38);
  EXPECT_LT(v.getvalue(1), 1E37);
  EXPECT_EQ(olsundefinedcolumns(olstestsums(x, y)), std::vector<std::int32_t>{3});
}
