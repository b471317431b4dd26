// The nonsymmetric eigen-decomposition: known spectra, the layout of a
// complex pair's vectors, left vectors and the residual check.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "kernels/linalg/unonsymeigen.h"

namespace vt::test {
namespace {

TEST(nonsymeigen, DirectedCycleAndTriangle) {
  // The 3-cycle's spectrum is the cube roots of 1.
  const std::vector<double> cycle = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  nonsymeigenresult r;
  ASSERT_TRUE(nonsymmetriceigen(cycle, 3, 3, r));
  int real = -1, pair = -1;
  for (int t = 0; t < 3; ++t) {
    if (std::fabs(r.wi[t]) < 1e-12) real = t;
    if (r.wi[t] > 0) pair = t;
  }
  ASSERT_GE(real, 0);
  ASSERT_GE(pair, 0);
  EXPECT_NEAR(r.wr[real], 1, 1e-12);
  EXPECT_NEAR(r.wr[pair], -0.5, 1e-12);
  EXPECT_NEAR(r.wi[pair], std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(r.wi[pair + 1], -std::sqrt(0.75), 1e-12);
  // The eigenvector of 1 is constant; the residuals of both sides vanish,
  // the pair's vector read as (column t) + i (column t + 1).
  EXPECT_NEAR(r.vector(r.right, 0, real), r.vector(r.right, 2, real), 1e-12);
  EXPECT_LT(eigenresidual(cycle, r, false), 1e-12);
  EXPECT_LT(eigenresidual(cycle, r, true), 1e-12);
  // A wrong pair layout shows: the real parts alone are no eigenvector.
  nonsymeigenresult broken = r;
  for (int i = 0; i < 3; ++i) broken.right[static_cast<std::size_t>(i) * 3 + pair + 1] = 0;
  EXPECT_GT(eigenresidual(cycle, broken, false), 0.1);

  // Values only: the vectors are left empty.
  const std::vector<double> tri = {2, 5, 0, 3};
  ASSERT_TRUE(nonsymmetriceigen(tri, 2, 0, r));
  EXPECT_TRUE(r.right.empty());
  EXPECT_TRUE(r.left.empty());
  EXPECT_NEAR(std::min(r.wr[0], r.wr[1]), 2, 1e-12);
  EXPECT_NEAR(std::max(r.wr[0], r.wr[1]), 3, 1e-12);
}

TEST(nonsymeigen, ComplexPairOfLargestRealPart) {
  // numpy.linalg.eig: 1 + 2i, 1 - 2i, 0.5; the pair's vector is
  // (i, 1, 0) / sqrt 2, its largest entry made real.
  const std::vector<double> b = {1, -2, 0, 2, 1, 0, 0, 0, 0.5};
  nonsymeigenresult r;
  ASSERT_TRUE(nonsymmetriceigen(b, 3, 3, r));
  int pair = -1, real = -1;
  for (int t = 0; t < 3; ++t) {
    if (r.wi[t] > 0) pair = t;
    if (r.wi[t] == 0) real = t;
  }
  ASSERT_GE(pair, 0);
  ASSERT_GE(real, 0);
  EXPECT_NEAR(r.wr[pair], 1, 1e-14);
  EXPECT_NEAR(r.wi[pair], 2, 1e-14);
  EXPECT_NEAR(r.wr[real], 0.5, 1e-14);
  const double h = std::sqrt(0.5);
  const double re[] = {0, h, 0}, im[] = {h, 0, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(r.vector(r.right, i, pair), re[i], 1e-14) << i;
    EXPECT_NEAR(r.vector(r.right, i, pair + 1), im[i], 1e-14) << i;
  }
  EXPECT_LT(eigenresidual(b, r, false), 1e-14);
  EXPECT_LT(eigenresidual(b, r, true), 1e-14);
}

TEST(nonsymeigen, RefusesACellThatIsNoNumber) {
  nonsymeigenresult r;
  EXPECT_THROW(nonsymmetriceigen({1, std::nan(""), 0, 1}, 2, 3, r), std::runtime_error);
}

TEST(nonsymeigen, SelfTestPasses) {
  std::vector<std::string> lines;
  EXPECT_TRUE(nonsymeigenselftest(lines));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "All residuals below 1E-8.");
}

}  // namespace
}  // namespace vt::test
