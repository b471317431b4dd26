// The fit criteria of the tabu clustering, priced whole and by moves, and
// the level labels and ultrametric of the hierarchical clustering.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"
#include "workbench/analysis/multivariate/clustering/xhierarchical.h"
#include "workbench/analysis/multivariate/clustering/xtabucluster.h"

namespace vt::test {
namespace {

void kernelmatrix(smatrix& m, const std::vector<std::vector<float>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size());
  ASSERT_EQ(m.allocsize(n, n), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      m.setvalue(i, j, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

void kernelpart(sivector& p, const std::vector<int>& v) {
  ASSERT_EQ(p.allocsize(static_cast<std::int32_t>(v.size())), 0);
  for (std::size_t i = 0; i < v.size(); ++i) p[static_cast<std::int32_t>(i + 1)] = static_cast<smallint>(v[i]);
}

// Two planted groups of five: 0.9 within, 0.1 between.
void plantedmatrix(smatrix& m) {
  std::vector<std::vector<float>> rows(10, std::vector<float>(10));
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) rows[i][j] = i == j ? 0 : ((i < 5) == (j < 5) ? 0.9f : 0.1f);
  kernelmatrix(m, rows);
}

TEST(Tabufit, CriteriaWorkedByHand) {
  smatrix planted;
  plantedmatrix(planted);
  sivector groups;
  kernelpart(groups, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
  // The planted groups fit perfectly: r = 1; block sums 18, 2.5, 2.5, 18
  // against the identity also correlate 1. Density: 0.1 - 0.9.
  struct fitcase {
    smallint criterion;
    bool sim;
    double want;
  };
  for (const fitcase& c : {fitcase{1, true, 0.0}, fitcase{2, true, 0.0}, fitcase{3, true, -0.8}, fitcase{1, false, 1.0},
                           fitcase{3, false, 40 * 0.9}}) {
    SCOPED_TRACE(c.criterion);
    tabufit f(planted, 2, c.criterion, c.sim, false);
    EXPECT_NEAR(static_cast<double>(f.cost(groups)), c.want, 1e-5);
  }
  // Points at 0, 1, 3, 7 as distances, {a,b} {c,d}: within sum 2 (1 + 4) = 10;
  // r = (10/12 - 46/36) / (sqrt(2/9) sd), sd^2 = 230/12 - (46/12)^2.
  smatrix line;
  kernelmatrix(line, {{0, 1, 3, 7}, {1, 0, 2, 6}, {3, 2, 0, 4}, {7, 6, 4, 0}});
  sivector pairs;
  kernelpart(pairs, {1, 1, 2, 2});
  tabufit density(line, 2, 3, false, false);
  EXPECT_NEAR(static_cast<double>(density.cost(pairs)), 10.0, 1e-9);
  tabufit corr(line, 2, 1, false, false);
  const double sd = std::sqrt(230.0 / 12 - (46.0 / 12) * (46.0 / 12));
  EXPECT_NEAR(static_cast<double>(corr.cost(pairs)), (10.0 / 12 - 46.0 / 36) / (std::sqrt(2.0 / 9) * sd), 1e-9);
  EXPECT_NEAR(static_cast<double>(tabursquare(line, pairs, false)),
              std::pow((10.0 / 12 - 46.0 / 36) / (std::sqrt(2.0 / 9) * sd), 2), 1e-6);
  // The diagonal valid: the four zeros count as within cells too.
  tabufit withdiag(line, 2, 3, false, true);
  EXPECT_NEAR(static_cast<double>(withdiag.cost(pairs)), 10.0, 1e-9);
}

TEST(Tabufit, MovesCostWhatTheWholePartitionCosts) {
  // An asymmetric matrix with a missing cell and a diagonal, every
  // criterion and both kinds of data: each move priced from the current
  // sums equals the moved partition priced whole, bit for bit. The last
  // matrix is too wide for exact sums and is priced whole.
  std::vector<std::vector<float>> rows = {{2, 0.3f, 1.25f, 0, 7, 1}, {0.5f, 1, 3, 2, 0.1f, 4}, {1, 1, 0, 1E38f, 2, 2},
                                          {6, 0.7f, 2, 3, 1, 0},     {0, 5, 1.5f, 2, 0.2f, 1}, {3, 3, 0.25f, 1, 4, 9}};
  for (int wide = 0; wide < 2; ++wide) {
    if (wide == 1) rows[0][1] = 1E30f, rows[1][0] = 1E-30f;
    smatrix m;
    kernelmatrix(m, rows);
    for (smallint criterion = 1; criterion <= 3; ++criterion)
      for (bool sim : {true, false})
        for (bool diag : {false, true}) {
          SCOPED_TRACE(std::to_string(wide) + " " + std::to_string(criterion) + " " + std::to_string(sim) + " " +
                       std::to_string(diag));
          tabufit f(m, 3, criterion, sim, diag);
          EXPECT_EQ(f.incremental(), wide == 0);
          sivector p;
          kernelpart(p, {1, 2, 3, 1, 2, 3});
          for (std::int32_t step = 0; step < 12; ++step) {
            const std::int32_t item = 1 + step % 6;
            const auto group = static_cast<smallint>(1 + (step * 5 + 1) % 3);
            const extended priced = f.movecost(p, item, group);
            p[item] = group;
            EXPECT_EQ(priced, f.cost(p));
          }
        }
  }
}

TEST(Tabufit, CriterionWords) {
  EXPECT_EQ(tabucriterioncode("correlation"), 1);
  EXPECT_EQ(tabucriterioncode("PseudoCorrelation"), 2);
  EXPECT_EQ(tabucriterioncode("f"), 2);
  EXPECT_EQ(tabucriterioncode("Density"), 3);
  EXPECT_EQ(tabucriterioncode("xyz"), 0);
  EXPECT_EQ(tabucriterionword(2), "pseudocorrelation");
}

TEST(Hierarchical, LevelDecimals) {
  struct decimalcase {
    std::vector<float> levels;
    std::int32_t want;
  };
  for (const decimalcase& c : {decimalcase{{1, 2, 4}, 0}, decimalcase{{0.25f, 3}, 4}, decimalcase{{1, 2.5f, 5.667f}, 3},
                               decimalcase{{12.5f, 30}, 2}, decimalcase{{150.5f}, 1}, decimalcase{{1500.5f}, 0},
                               decimalcase{{-0.17f, 0.36f}, 4}, decimalcase{{3E9f, 2}, 0}}) {
    svector v;
    ASSERT_EQ(v.allocsize(static_cast<std::int32_t>(c.levels.size())), 0);
    for (std::size_t k = 0; k < c.levels.size(); ++k) v[static_cast<std::int32_t>(k + 1)] = c.levels[k];
    EXPECT_EQ(hierleveldecimals(v, static_cast<std::int32_t>(c.levels.size())), c.want) << c.levels[0];
  }
}

TEST(Hierarchical, UltrametricOfSingleLink) {
  // Points at 0, 1, 3, 7: single link joins at 1, 2 and 4.
  smatrix line;
  kernelmatrix(line, {{0, 1, 3, 7}, {1, 0, 2, 6}, {3, 2, 0, 4}, {7, 6, 4, 0}});
  simatrix p;
  svector levels;
  std::int32_t K = 0;
  ASSERT_EQ(hiercluster(p, line, false, levels, K, singlelink), 0);
  ASSERT_EQ(K, 3);
  smatrix u;
  ASSERT_EQ(hierultrametric(p, K, levels, u), 0);
  const float want[4][4] = {{0, 1, 2, 4}, {1, 0, 2, 4}, {2, 2, 0, 4}, {4, 4, 4, 0}};
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) EXPECT_EQ(u.getvalue(i, j), want[i - 1][j - 1]) << i << "," << j;
}

TEST(Hierarchical, UltrametricOfLevelsGiven) {
  // Labels level by level (rows), the ultrametric cells below the diagonal
  // worked by hand. Nested: three clusters join at once at level 2; two
  // clusters that never join keep 0 between them; labels that change
  // without a merge change nothing. Not nested (level 2 splits {1,2} of
  // level 1): a pair takes the lowest level from which on it shares a
  // cluster, 0 when it does not share the last.
  struct ultracase {
    const char* name;
    std::vector<std::vector<int>> levels;
    std::vector<float> values;
    std::vector<std::vector<float>> lower;  // rows 2..n, columns 1..i-1
  };
  const std::vector<ultracase> cases = {
      {"three join at once",
       {{2, 2, 3, 5, 5}, {5, 5, 5, 5, 5}},
       {0.5f, 3},
       {{0.5f}, {3, 3}, {3, 3, 3}, {3, 3, 3, 0.5f}}},
      {"nested, two clusters at the last level",
       {{1, 2, 1, 4, 4}, {1, 2, 1, 2, 2}},
       {1, 5},
       {{0}, {1, 0}, {0, 5, 0}, {0, 5, 0, 1}}},
      {"labels swapped between levels, then one cluster",
       {{1, 1, 2, 2}, {2, 2, 1, 1}, {3, 3, 3, 3}},
       {1, 2, 6},
       {{1}, {6, 6}, {6, 6, 1}}},
      {"not nested", {{2, 2, 3}, {1, 3, 3}}, {1, 2}, {{0}, {0, 2}}},
      {"not nested, shared again", {{2, 2, 3}, {1, 3, 3}, {3, 3, 3}}, {1, 2, 4}, {{4}, {4, 2}}},
  };
  for (const ultracase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto K = static_cast<std::int32_t>(c.levels.size());
    const auto n = static_cast<std::int32_t>(c.levels[0].size());
    simatrix p;
    ASSERT_EQ(p.allocsize(K, n), 0);
    svector levels;
    ASSERT_EQ(levels.allocsize(K), 0);
    for (std::int32_t k = 1; k <= K; ++k) {
      levels[k] = c.values[static_cast<std::size_t>(k - 1)];
      for (std::int32_t i = 1; i <= n; ++i)
        p.setvalue(
            k, i,
            static_cast<std::int16_t>(c.levels[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1)]));
    }
    smatrix u;
    ASSERT_EQ(hierultrametric(p, K, levels, u), 0);
    for (std::int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(u.getvalue(i, i), 0) << i;
      for (std::int32_t j = 1; j < i; ++j) {
        const float want = c.lower[static_cast<std::size_t>(i - 2)][static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(u.getvalue(i, j), want) << i << "," << j;
        EXPECT_EQ(u.getvalue(j, i), want) << j << "," << i;
      }
    }
  }
}

}  // namespace
}  // namespace vt::test
