// The node bootstrap of density on small networks worked by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/udensitybootstrap.h"

namespace vt::test {
namespace {

void fill(smatrix& m, const std::vector<std::vector<float>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size());
  ASSERT_EQ(m.allocsize(n, static_cast<std::int32_t>(rows[0].size())), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) m.setvalue(i, j, rows[i - 1][j - 1]);
}

TEST(DensityBootstrap, CellDensity) {
  // 3 ties among 6 off-diagonal cells; the diagonal's 9s are left out.
  smatrix x;
  fill(x, {{9, 1, 0}, {1, 9, 0}, {1, 0, 9}});
  extended d = 0, v = 0;
  celldensity(x, false, d, v);
  EXPECT_NEAR(static_cast<double>(d), 0.5, 1E-12);
  // Three ones and three zeros around 0.5: 6 (0.25) / 5.
  EXPECT_NEAR(static_cast<double>(v), 0.3, 1E-12);
  // Missing cells are skipped; a non-square matrix counts every cell.
  smatrix r;
  fill(r, {{1, 0, 1E38f}, {0, 1, 1}});
  celldensity(r, false, d, v);
  EXPECT_NEAR(static_cast<double>(d), 0.6, 1E-12);
}

TEST(DensityBootstrap, ResamplesOnGivenDraws) {
  smatrix x, y, y2;
  fill(x, {{0, 1, 2, 3}, {4, 0, 5, 6}, {7, 8, 0, 9}, {10, 11, 12, 0}});
  ASSERT_EQ(y.allocsize(4, 4), 0);
  ASSERT_EQ(y2.allocsize(4, 4), 0);
  dslvector s;
  ASSERT_EQ(s.allocsize(4), 0);
  // Every node once: the network off the diagonal, an off-diagonal value on it.
  for (std::int32_t i = 1; i <= 4; ++i) s.at(i) = i;
  randintseed = -11;
  bootstrapnetwork(x, y, s);
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) {
      if (i != j) EXPECT_EQ(y.getvalue(i, j), x.getvalue(i, j)) << i << "," << j;
      else EXPECT_GT(y.getvalue(i, i), 0) << i;
    }
  // Drawn nodes 3 3 1 2: row 1 reads x's row 3 at columns 1 and 2.
  s.at(1) = 3;
  s.at(2) = 3;
  s.at(3) = 1;
  s.at(4) = 2;
  bootstrapnetwork(x, y, s);
  EXPECT_EQ(y.getvalue(1, 3), 7);
  EXPECT_EQ(y.getvalue(1, 4), 8);
  EXPECT_EQ(y.getvalue(3, 4), 1);
  EXPECT_GT(y.getvalue(1, 2), 0);  // the node drawn twice: some off-diagonal dyad

  // Symmetric data: the single and the paired resample agree on the same draws.
  smatrix sx, p1, p2;
  fill(sx, {{0, 1, 0, 2}, {1, 0, 3, 0}, {0, 3, 0, 4}, {2, 0, 4, 0}});
  ASSERT_EQ(p1.allocsize(4, 4), 0);
  ASSERT_EQ(p2.allocsize(4, 4), 0);
  randintseed = -5;
  bootstrapnetwork(sx, y, s);
  randintseed = -5;
  bootstrappairednetworks(sx, sx, p1, s, p2);
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) {
      EXPECT_EQ(y.getvalue(i, j), p1.getvalue(i, j)) << i << "," << j;
      EXPECT_EQ(p1.getvalue(i, j), p2.getvalue(i, j)) << i << "," << j;
    }
}

TEST(DensityBootstrap, TestsOfIdenticalNetworks) {
  smatrix x;
  fill(x, {{0, 1, 0}, {1, 0, 1}, {0, 0, 0}});
  densitypairedresult r;
  ASSERT_TRUE(densitypairedtest(x, x, 40, r));
  EXPECT_EQ(r.samples, 40);
  EXPECT_EQ(r.diff, 0);
  EXPECT_EQ(r.ad.mean, 0);
  EXPECT_EQ(r.ad.estsd, 0);
  EXPECT_EQ(r.greater, 40);
  EXPECT_EQ(r.smaller, 40);
  EXPECT_EQ(r.absolute, 40);
  // Against its own density the centred resamples sit at d: all count both ways.
  densityparameterresult q;
  ASSERT_TRUE(densityparametertest(x, 0.5, 0, q));
  EXPECT_EQ(q.samples, 0);
  EXPECT_NEAR(static_cast<double>(q.diff), 0.5 - 0.5, 1E-12);
  EXPECT_FALSE(densitybootstrapable(smatrix()));
}

// The same cells as 2000 + v / 4096 (exact in single precision, the
// spread below a single's step at 2000 once averaged) and the same draws:
// every count is the one of v. Summed about 0, the densities' rounding and
// the scale of a tie followed the origin and every draw tied.
TEST(DensityBootstrap, CountsDoNotFollowTheOrigin) {
  const std::vector<std::vector<float>> a = {
      {0, 3, 1, 4, 1}, {5, 0, 2, 6, 5}, {3, 5, 0, 8, 9}, {7, 9, 3, 0, 2}, {3, 8, 4, 6, 0}};
  // b: a transposed with one cell 2 larger, a density 0.1 above a's.
  std::vector<std::vector<float>> b = a;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < a.size(); ++j) b[i][j] = a[j][i];
  b[0][1] += 2;
  auto shifted = [](std::vector<std::vector<float>> m) {
    for (auto& row : m)
      for (float& v : row) v = 2000 + v / 4096;
    return m;
  };
  smatrix x1, x2, s1, s2;
  fill(x1, a);
  fill(x2, b);
  fill(s1, shifted(a));
  fill(s2, shifted(b));
  constexpr std::int32_t samples = 400;
  densitypairedresult p, ps;
  randintseed = -29;
  ASSERT_TRUE(densitypairedtest(x1, x2, samples, p));
  randintseed = -29;
  ASSERT_TRUE(densitypairedtest(s1, s2, samples, ps));
  EXPECT_NEAR(static_cast<double>(ps.diff) * 4096, static_cast<double>(p.diff), 1E-9);
  EXPECT_GT(p.greater, 0);
  EXPECT_LT(p.greater, samples);
  EXPECT_EQ(ps.greater, p.greater);
  EXPECT_EQ(ps.smaller, p.smaller);
  EXPECT_EQ(ps.absolute, p.absolute);
  // Against a value a little off the density: 2000 + h / 4096 for the shift.
  densityparameterresult q, qs;
  const extended h = p.d1 - 0.5L;
  randintseed = -29;
  ASSERT_TRUE(densityparametertest(x1, h, samples, q));
  randintseed = -29;
  ASSERT_TRUE(densityparametertest(s1, 2000 + h / 4096, samples, qs));
  EXPECT_GT(q.absolute, 0);
  EXPECT_LT(q.absolute, samples);
  EXPECT_EQ(qs.greater, q.greater);
  EXPECT_EQ(qs.smaller, q.smaller);
  EXPECT_EQ(qs.absolute, q.absolute);
  EXPECT_NEAR(static_cast<double>(qs.a.mean - 2000) * 4096, static_cast<double>(q.a.mean), 1E-6);
}

}  // namespace
}  // namespace vt::test
