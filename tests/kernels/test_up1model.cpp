// The P1 fit: the fitted table reproduces the model's sufficient statistics,
// the parameters reproduce the fitted log odds, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "kernels/stats/uolsregression.h"
#include "kernels/stats/up1model.h"

namespace vt {
namespace {

std::vector<std::int32_t> p1testnetwork(std::int32_t n, const std::vector<std::pair<int, int>>& ties) {
  std::vector<std::int32_t> x(static_cast<std::size_t>(n * n), 0);
  for (const auto& [i, j] : ties) x[static_cast<std::size_t>(i * n + j)] = 1;
  return x;
}

// Out-degrees 2 3 2 2 2 2, in-degrees 2 2 2 2 2 3; mutual dyads 0-1 and 4-5.
const std::vector<std::pair<int, int>> p1sixties = {{0, 1}, {0, 2}, {1, 0}, {1, 3}, {1, 5}, {2, 3}, {2, 4},
                                                    {3, 5}, {3, 0}, {4, 5}, {4, 1}, {5, 2}, {5, 4}};

TEST(P1Model, FitReproducesDegreesTiesAndMutualDyads) {
  const std::int32_t n = 6;
  const std::vector<std::int32_t> x = p1testnetwork(n, p1sixties);
  p1table y, f;
  p1fitresult r;
  ASSERT_EQ(p1fit(x, n, y, f, r, nullptr), p1status::ok);
  EXPECT_EQ(r.levels, 2);
  EXPECT_TRUE(r.converged);
  EXPECT_GT(r.gsquare, 0);
  const double out[6] = {2, 3, 2, 2, 2, 2}, in[6] = {2, 2, 2, 2, 2, 3};
  double ties = 0, mutual = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    double o = 0, c = 0;
    for (std::int32_t j = 0; j < n; ++j) {
      if (i == j) {
        for (std::int32_t k = 0; k < 2; ++k)
          for (std::int32_t l = 0; l < 2; ++l) EXPECT_EQ(f.at(i, j, k, l), 0);
        continue;
      }
      o += f.at(i, j, 1, 0) + f.at(i, j, 1, 1);
      c += f.at(j, i, 1, 0) + f.at(j, i, 1, 1);
      if (i < j) mutual += f.at(i, j, 1, 1);
      // Each dyad's four states are a distribution.
      EXPECT_NEAR(f.at(i, j, 0, 0) + f.at(i, j, 0, 1) + f.at(i, j, 1, 0) + f.at(i, j, 1, 1), 1, 1e-4);
    }
    EXPECT_NEAR(o, out[i], 1e-3) << i;
    EXPECT_NEAR(c, in[i], 1e-3) << i;
    ties += o;
  }
  EXPECT_NEAR(ties, 13, 1e-3);
  EXPECT_NEAR(mutual, 2, 1e-3);

  p1parametervalues p;
  ASSERT_EQ(p1parameters(x, n, f, p), p1status::ok);
  // 15 pairs, 3 rows each; 5 + 5 actor columns and the two dyad columns.
  EXPECT_EQ(p.df, 45 - 12);
  double sa = 0, sb = 0;
  for (std::int32_t a = 0; a < n; ++a) {
    sa += static_cast<double>(p.alpha[static_cast<std::size_t>(a)]);
    sb += static_cast<double>(p.beta[static_cast<std::size_t>(a)]);
  }
  EXPECT_NEAR(sa, 0, 1e-9);
  EXPECT_NEAR(sb, 0, 1e-9);
  // The fitted table is log-linear, so the parameters give back its log odds.
  const auto al = [&](int a) { return static_cast<double>(p.alpha[static_cast<std::size_t>(a)]); };
  const auto be = [&](int a) { return static_cast<double>(p.beta[static_cast<std::size_t>(a)]); };
  const double theta = static_cast<double>(p.theta), rho = static_cast<double>(p.rho);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = i + 1; j < n; ++j) {
      const double none = std::log(f.at(i, j, 0, 0));
      EXPECT_NEAR(std::log(f.at(i, j, 1, 0)) - none, theta + al(i) + be(j), 2e-3) << i << " " << j;
      EXPECT_NEAR(std::log(f.at(i, j, 1, 1)) - none, 2 * theta + rho + al(i) + al(j) + be(i) + be(j), 2e-3);
    }
}

// The circulant i -> i + 1, i -> i + 3 (mod 6): every actor alike, so alpha
// and beta are 0, and the fit reproduces the dyad census (3 mutual, 6
// asymmetric, 6 null of 15): theta = ln(A / 2N) = ln(1/2), rho =
// ln(4 M N / A^2) = ln 2.
TEST(P1Model, CirculantHasClosedFormParameters) {
  std::vector<std::pair<int, int>> ties;
  for (int i = 0; i < 6; ++i) {
    ties.emplace_back(i, (i + 1) % 6);
    ties.emplace_back(i, (i + 3) % 6);
  }
  const std::vector<std::int32_t> x = p1testnetwork(6, ties);
  p1table y, f;
  p1fitresult r;
  ASSERT_EQ(p1fit(x, 6, y, f, r, nullptr), p1status::ok);
  p1parametervalues p;
  ASSERT_EQ(p1parameters(x, 6, f, p), p1status::ok);
  EXPECT_NEAR(static_cast<double>(p.theta), std::log(0.5), 1e-4);
  EXPECT_NEAR(static_cast<double>(p.rho), std::log(2.0), 1e-4);
  for (std::size_t a = 0; a < 6; ++a) {
    EXPECT_NEAR(static_cast<double>(p.alpha[a]), 0, 1e-4) << a;
    EXPECT_NEAR(static_cast<double>(p.beta[a]), 0, 1e-4) << a;
  }
}

TEST(P1Model, SparseNormalSumsEqualTheDenseOnes) {
  const std::int32_t n = 6;
  const std::vector<std::int32_t> x = p1testnetwork(n, p1sixties);
  p1table y, f;
  p1fitresult r;
  ASSERT_EQ(p1fit(x, n, y, f, r, nullptr), p1status::ok);
  p1design d;
  ASSERT_EQ(p1builddesign(x, n, f, d), p1status::ok);
  olsnormalsums sparse, dense;
  p1normalsums(d, sparse);
  dense.clear(d.columns);
  std::vector<float> row;
  for (const p1row& rw : d.rows) {
    p1denserow(d, rw, row);
    dense.add(row.data(), rw.y);
  }
  ASSERT_EQ(sparse.n, dense.n);
  for (std::size_t c = 0; c < dense.xtx.size(); ++c) EXPECT_NEAR(sparse.xtx[c], dense.xtx[c], 1e-9) << c;
  for (std::size_t c = 0; c < dense.xty.size(); ++c) EXPECT_NEAR(sparse.xty[c], dense.xty[c], 1e-9) << c;
}

TEST(P1Model, ActorsWithoutParametersAndRefusals) {
  // Actor 0 sends nothing: no alpha; everyone else keeps both.
  std::vector<std::pair<int, int>> ties;
  for (const auto& t : p1sixties)
    if (t.first != 0) ties.push_back(t);
  ties.emplace_back(2, 1);
  const std::int32_t n = 6;
  std::vector<std::int32_t> x = p1testnetwork(n, ties);
  p1table y, f;
  p1fitresult r;
  ASSERT_EQ(p1fit(x, n, y, f, r, nullptr), p1status::ok);
  p1parametervalues p;
  ASSERT_EQ(p1parameters(x, n, f, p), p1status::ok);
  EXPECT_EQ(p.alpha[0], missingvalue);
  EXPECT_NE(p.beta[0], missingvalue);

  // The last actor receiving from everyone (in-degree n - 1).
  std::vector<std::int32_t> all = p1testnetwork(n, p1sixties);
  for (std::int32_t i = 0; i < n - 1; ++i) all[static_cast<std::size_t>(i * n + n - 1)] = 1;
  ASSERT_EQ(p1fit(all, n, y, f, r, nullptr), p1status::ok);
  EXPECT_EQ(p1parameters(all, n, f, p), p1status::lastactor);

  // No tie at all: one level, and the last actor has no degree.
  const std::vector<std::int32_t> empty(36, 0);
  ASSERT_EQ(p1fit(empty, n, y, f, r, nullptr), p1status::ok);
  EXPECT_EQ(r.levels, 1);
  EXPECT_EQ(p1parameters(empty, n, f, p), p1status::lastactor);

  x[1] = 2;
  EXPECT_EQ(p1fit(x, n, y, f, r, nullptr), p1status::toomanyvalues);
}

}  // namespace
}  // namespace vt
