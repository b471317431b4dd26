// The prestige criteria on hand-worked vectors, and the fit's edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kernels/centrality/uprestige.h"

using namespace vt;

namespace {

TEST(Prestige, LeastSquaresCriterion) {
  // X = [1 1; 0 1] (1 chooses 2). x = (1, 1): s = sqrt 2, p = (1, 2)/sqrt 2,
  // residuals 2 - 1 and 2 - 2 over sqrt 2: 1/2. x = (1, -1): p = (1, 2)/sqrt
  // 2 against (2, -2)/sqrt 2: (1 + 16)/2 doubled for the negative entry.
  const std::vector<double> X{1, 1, 0, 1};
  EXPECT_NEAR(prestigecriterion({1, 1}, X, 2, 1), 0.5, 1e-12);
  EXPECT_NEAR(prestigecriterion({1, -1}, X, 2, 1), 17, 1e-12);
  EXPECT_EQ(prestigecriterion({0, 0}, X, 2, 1), 99);
}

TEST(Prestige, CorrelationCriterion) {
  // x = (1, 2, 3) on X = I: z = x / s, r = 1, value 1. A negative entry is
  // set to 0 first: (0, 2, 3) against itself scaled, still 1.
  const std::vector<double> I{1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_NEAR(prestigecriterion({1, 2, 3}, I, 3, 2), 1, 1e-12);
  EXPECT_NEAR(prestigecriterion({-1, 2, 3}, I, 3, 2), 1, 1e-12);
  // Too short a vector, or all entries alike: no correlation, the worst value.
  EXPECT_EQ(prestigecriterion({0, 0, 0}, I, 3, 2), 3);
  EXPECT_EQ(prestigecriterion({1, 1, 1}, I, 3, 2), 3);
}

TEST(Prestige, NoTiesStayZero) {
  const prestigeresult r = prestigefit(std::vector<double>(9, 0), 3, 5000, 1, [] { return 0.5; });
  EXPECT_EQ(r.fit, 99);
  for (double s : r.score) EXPECT_EQ(s, 0);
}

TEST(Prestige, IterationLimitHolds) {
  // A directed 4-cycle with a chord; each minimisation ends at its limit of 1.
  const std::vector<double> X{0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
  double u = 0.3;
  const prestigeresult r = prestigefit(X, 4, 1, 1, [&u] { return u += 0.1; });
  EXPECT_LE(r.iterations, 1 + 4);  // one counted step, which may try a few points
  double ssq = 0;
  for (double s : r.score) ssq += s * s;
  EXPECT_NEAR(std::sqrt(ssq), 1, 1e-6);
}

}  // namespace
