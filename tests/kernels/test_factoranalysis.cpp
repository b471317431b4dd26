// Factor analysis kernels on correlation matrices whose factors are known
// by hand: a 2 x 2 R (eigenvalues 1 +- r) and an exact one-factor R.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/linalg/factoranalysis.h"
#include "tests/kernels/densetest.h"

namespace vt::test {
namespace {

TEST(FactorAnalysis, PrincipalFactorsOfTwoVariables) {
  // R = [1 .6; .6 1]: eigenvalues 1.6 and .4, eigenvectors (1, +-1)/sqrt 2,
  // so the loadings are sqrt(.8) and sqrt(.2) in absolute value.
  smatrix l;
  setcells(l, 2, 2, {1, 0.6, 0.6, 1});
  evector e;
  e.allocsize(2);
  ASSERT_EQ(principalfactors(l, e), 2);
  EXPECT_NEAR(static_cast<double>(e.fget(1)), 1.6, 1e-6);
  EXPECT_NEAR(static_cast<double>(e.fget(2)), 0.4, 1e-6);
  for (std::int32_t i = 1; i <= 2; ++i) {
    EXPECT_NEAR(std::fabs(l.getvalue(i, 1)), std::sqrt(0.8), 1e-6);
    EXPECT_NEAR(std::fabs(l.getvalue(i, 2)), std::sqrt(0.2), 1e-6);
  }
  // Unrotated components: coefficients are loadings over eigenvalues.
  smatrix c, r;
  setcells(r, 2, 2, {1, 0.6, 0.6, 1});
  c.allocsize(2, 2);
  ASSERT_TRUE(factorscorecoefficients(r, l, e, 1, 2, true, c));
  EXPECT_NEAR(c.getvalue(1, 1), l.getvalue(1, 1) / 1.6, 1e-6);
  EXPECT_EQ(c.getvalue(1, 2), 0.0f);
}

// R = l l' off the diagonal for l = (.9, .8, .7): minimum residuals finds l
// (sum of squares 1.94), which a minimum eigenvalue of 2 refuses.
TEST(FactorAnalysis, MinimumResidualsOfAnExactOneFactorMatrix) {
  struct ask {
    std::int32_t factors;
    double mineigen;
    std::int32_t extracted;
    minresend end;
  };
  const ask cases[] = {
      {1, 1.0, 1, minresend::asked},
      {1, 2.0, 0, minresend::small},
  };
  for (const ask& a : cases) {
    smatrix r, l;
    setcells(r, 3, 3, {1, 0.72, 0.63, 0.72, 1, 0.56, 0.63, 0.56, 1});
    l.allocsize(3, 3);
    evector e;
    e.allocsize(3);
    minresend end = minresend::asked;
    ASSERT_EQ(minresfactors(r, a.factors, 0.0005L, 50, a.mineigen, l, e, end), a.extracted) << a.factors;
    EXPECT_EQ(end, a.end) << a.factors << " " << a.mineigen;
    if (a.extracted == 1) {
      EXPECT_NEAR(static_cast<double>(e.fget(1)), 1.94, 1e-3);
      const double want[3] = {0.9, 0.8, 0.7};
      for (std::int32_t i = 1; i <= 3; ++i) EXPECT_NEAR(std::fabs(l.getvalue(i, 1)), want[i - 1], 2e-3);
    }
  }
}

TEST(FactorAnalysis, CorrelationsRefuseAConstantVariableAndScoresKeepMissing) {
  smatrix x, r;
  setcells(x, 3, 2, {1, 5, 2, 5, 3, 5});
  r.allocsize(2, 2);
  std::vector<std::int32_t> none;
  EXPECT_FALSE(standardizedcorrelations(x, r, none));
  EXPECT_EQ(none, std::vector<std::int32_t>{2});
  EXPECT_EQ(x.getvalue(1, 1), 1.0f);  // nothing standardised

  setcells(x, 3, 2, {1, 3, 2, 5, 3, 7});  // the second is 2 x + 1
  ASSERT_TRUE(standardizedcorrelations(x, r, none));
  EXPECT_NEAR(x.getvalue(1, 1) + x.getvalue(3, 1), 0, 1e-6);
  EXPECT_NEAR(r.getvalue(1, 2), r.getvalue(2, 1), 1e-7);
  EXPECT_NEAR(r.getvalue(1, 1), 1, 1e-7);

  smatrix z, c, sc;
  setcells(z, 2, 2, {1, 2, 1E38, 1});
  setcells(c, 2, 1, {0.5, 0.25});
  sc.allocsize(2, 1);
  factorscores(z, c, sc);
  EXPECT_NEAR(sc.getvalue(1, 1), 1.0, 1e-7);
  EXPECT_GE(sc.getvalue(2, 1), 1E37f);
}

}  // namespace
}  // namespace vt::test
