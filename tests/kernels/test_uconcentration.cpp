// The concentration of coreness scores, checked on hand-worked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernels/centrality/uconcentration.h"

namespace vt {
namespace {

void fillscores(evector& s, const std::vector<double>& v) {
  ASSERT_EQ(s.allocsize(static_cast<std::int32_t>(v.size())), 0);
  for (std::size_t i = 0; i < v.size(); ++i) s[static_cast<std::int32_t>(i) + 1] = v[i];
}

TEST(Concentration, FourThreeTwoOne) {
  // Shuffled 4, 3, 2, 1. Lorenz: Y = .1, .3, .6, 1 at X = .25 steps, area
  // .75, Gini .25; T = 10, Q = 30: (.3 - .25) / .75 = 1/15. N = 1, 2/3,
  // 1/3, 0. k = 1: I = (1 0 0 0), r = 1.5 / sqrt(5 x .75) = .7746, Ident =
  // 2 / (14/9 + 1) = .7826, Diff = (1/3 + 2/3) / 2 = .5; k = 2: r = 2 /
  // sqrt(5) = .8944, Ident = 2 (5/3) / (14/9 + 2) = .9375; k = 3 mirrors
  // k = 1 in r, Ident = 4 / (14/9 + 3) = .8780.
  evector s;
  fillscores(s, {2, 4, 1, 3});
  dslvector order;
  ASSERT_EQ(order.allocsize(4), 0);
  smatrix t;
  extended gini = 0, het = 0;
  ASSERT_EQ(concentrationscores(gini, het, t, s, &order), 0);
  EXPECT_NEAR(gini, 0.25, 1e-12);
  EXPECT_NEAR(het, 1.0 / 15, 1e-12);
  ASSERT_EQ(t.nr, 3);
  ASSERT_EQ(t.nc, 4);
  const double rows[3][4] = {{0.5, 0.5, 0.7746, 0.7826}, {0.5, 0.7071, 0.8944, 0.9375}, {0.5, 0.8660, 0.7746, 0.8780}};
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(t.getvalue(k, j), rows[k - 1][j - 1], 1e-4) << k << " " << j;
  const std::vector<std::string> labels = {"Diff", "nDiff", "Corr", "Ident"};
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(t.cdvn.sget(j), labels[static_cast<std::size_t>(j - 1)]);
  EXPECT_EQ(t.title, "Concentration scores for different sizes of core");
  // The scores come back normalised, descending, with the order carried.
  const double normalised[4] = {1, 2.0 / 3, 1.0 / 3, 0};
  const int ranked[4] = {2, 4, 1, 3};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(s.fget(i), normalised[i - 1], 1e-12) << i;
    EXPECT_EQ(order.iget(i), ranked[i - 1]) << i;
  }
}

TEST(Concentration, EqualScoresOneHolderAndOneNode) {
  // Equal scores: no concentration, no variance (Corr missing), N the
  // plain copy. One holder of everything among four: het 1, Gini 3/4. A
  // single node: no rows.
  evector s;
  fillscores(s, {2, 2, 2});
  smatrix t;
  extended gini = 1, het = 1;
  ASSERT_EQ(concentrationscores(gini, het, t, s, nullptr), 0);
  EXPECT_NEAR(gini, 0, 1e-12);
  EXPECT_NEAR(het, 0, 1e-12);
  EXPECT_GE(t.getvalue(1, 3), 1E37f);
  EXPECT_EQ(s.fget(1), 2);

  fillscores(s, {0, 5, 0, 0});
  EXPECT_NEAR(ginicoefficient(s), 0.75, 1e-12);
  EXPECT_NEAR(heterogeneityindex(s), 1, 1e-12);

  fillscores(s, {7});
  ASSERT_EQ(concentrationscores(gini, het, t, s, nullptr), 0);
  EXPECT_EQ(t.nr, 0);
  EXPECT_NEAR(gini, 0, 1e-12);
  EXPECT_EQ(het, 0);
}

TEST(Concentration, ScoresSummingToZeroHaveNoConcentration) {
  evector s;
  fillscores(s, {1, -1, 0});
  EXPECT_GE(ginicoefficient(s), 1E37L);
  EXPECT_GE(heterogeneityindex(s), 1E37L);
  fillscores(s, {0, 0});
  EXPECT_GE(ginicoefficient(s), 1E37L);
  EXPECT_GE(heterogeneityindex(s), 1E37L);
}

TEST(Concentration, DensitiesOfTheCoreAndPeriphery) {
  // Scores 1, 4, 2, 3 rank nodes 2, 4, 3, 1. Cells x(i, j) = 10 i + j off
  // the diagonal, one of them missing. k = 1: core {2} has no pair;
  // periphery {4, 3, 1} holds 34, 43, 31, 13, 41 (14 missing): mean 32.4.
  // k = 2: core {2, 4}: 24, 42, mean 33; periphery {3, 1}: 31, 13, mean 22.
  // k = 3: core {2, 4, 3}: 24, 42, 23, 32, 34, 43, mean 33; periphery {1}
  // has no pair.
  evector s;
  fillscores(s, {1, 4, 2, 3});
  smatrix x;
  ASSERT_EQ(x.allocsize(4, 4), 0);
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) x.setvalue(i, j, i == j ? 500.0f : static_cast<float>(10 * i + j));
  x.setvalue(1, 4, 1E38f);
  dslvector order;
  smatrix t;
  extended gini = 0, het = 0;
  ASSERT_EQ(concentrationwithdensities(gini, het, t, x, s, order), 0);
  ASSERT_EQ(t.nr, 3);
  ASSERT_EQ(t.nc, 7);
  const int ranked[4] = {2, 4, 3, 1};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(order.iget(i), ranked[i - 1]);
  // The caller's scores are untouched; the first four columns are those of
  // the scores 4, 3, 2, 1 above.
  EXPECT_EQ(s.fget(2), 4);
  EXPECT_NEAR(gini, 0.25, 1e-12);
  EXPECT_NEAR(t.getvalue(2, 3), 0.8944, 1e-4);
  EXPECT_NEAR(t.getvalue(3, 4), 0.8780, 1e-4);
  EXPECT_GE(t.getvalue(1, 5), 1E37f);
  EXPECT_NEAR(t.getvalue(1, 6), 32.4, 1e-4);
  EXPECT_NEAR(t.getvalue(2, 5), 33, 1e-4);
  EXPECT_NEAR(t.getvalue(2, 6), 22, 1e-4);
  EXPECT_NEAR(t.getvalue(2, 7), 11, 1e-4);
  EXPECT_NEAR(t.getvalue(3, 5), 33, 1e-4);
  EXPECT_GE(t.getvalue(3, 6), 1E37f);
  EXPECT_GE(t.getvalue(1, 7), 1E37f);
  EXPECT_GE(t.getvalue(3, 7), 1E37f);
  EXPECT_EQ(t.cdvn.sget(5), "CoreDen");
  EXPECT_EQ(t.cdvn.sget(7), "DenDiff");
}

}  // namespace
}  // namespace vt
