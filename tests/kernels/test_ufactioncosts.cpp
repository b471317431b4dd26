// The faction and blockmodel costs against hand-worked tables, and the
// priced moves against a full count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/groups/ufactioncosts.h"
#include "kernels/stats/ustats.h"

using namespace vt;

namespace {

void fcfill(smatrix& m, const std::vector<std::vector<double>>& rows) {
  const auto nr = static_cast<std::int32_t>(rows.size()), nc = static_cast<std::int32_t>(rows[0].size());
  m.allocsize(nr, nc);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      m.setvalue(i, j, static_cast<float>(rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]));
}

void fcsetpart(sivector& v, const std::vector<int>& g) {
  v.allocsize(static_cast<std::int32_t>(g.size()));
  for (std::size_t i = 0; i < g.size(); ++i) v[static_cast<std::int32_t>(i + 1)] = static_cast<smallint>(g[i]);
}

// A partition to hand on in one expression.
struct fcpart {
  sivector v;
  explicit fcpart(const std::vector<int>& g) { fcsetpart(v, g); }
  operator const sivector&() const { return v; }
};

// Two disjoint complete graphs on 1-5 and 6-10.
void fctwok5(smatrix& m) {
  std::vector<std::vector<double>> r(10, std::vector<double>(10, 0));
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      if (i != j && (i < 5) == (j < 5)) r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
  fcfill(m, r);
}

struct fccase {
  const char* name;
  factionmeasure measure;
  std::vector<int> part;
  std::int32_t k;
  double cost;
};

TEST(factioncosts, HandWorkedTables) {
  smatrix twok5, valued;
  fctwok5(twok5);
  // 1 -> 2 is 2, 2 -> 1 and 1 -> 3 are 1; groups {1, 2} and {3}.
  fcfill(valued, {{0, 2, 1}, {1, 0, 0}, {0, 0, 0}});
  const std::vector<int> split = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, one(10, 1);
  const std::vector<fccase> k5cases = {
      {"hamming perfect", factionmeasure::hamming, split, 2, 0},
      {"phi perfect", factionmeasure::phi, split, 2, 0},
      // Q = 2 (20/40 - (20/40)^2) = 0.5.
      {"modularity perfect", factionmeasure::modularity, split, 2, 0.5},
      // One faction: the 50 absent ordered pairs are the errors.
      {"hamming k = 1", factionmeasure::hamming, one, 1, 50},
      // No pair between groups: an empty margin, phi 0.
      {"phi empty margin", factionmeasure::phi, one, 1, 1},
  };
  for (const fccase& c : k5cases) {
    SCOPED_TRACE(c.name);
    factionfit f(twok5, c.k, c.measure);
    EXPECT_NEAR(static_cast<double>(f.cost(fcpart(c.part))), c.cost, 1E-12);
  }
  const std::vector<fccase> valuedcases = {
      // Only 1 -> 3 (a 1 between groups) is an error; the 2 inside is none.
      {"hamming valued", factionmeasure::hamming, {1, 1, 2}, 2, 1},
      // d = 1, c = 1, b = 1, a = 3: phi = (3 - 1) / sqrt(2 4 2 4) = 0.25.
      {"phi valued", factionmeasure::phi, {1, 1, 2}, 2, 0.75},
      // m = 3, e(1, 1) = 2, row totals 3 and 0: Q = 2/3 - 1.
      {"modularity valued", factionmeasure::modularity, {1, 1, 2}, 2, 1 + 1.0 / 3},
  };
  for (const fccase& c : valuedcases) {
    SCOPED_TRACE(c.name);
    factionfit f(valued, c.k, c.measure);
    EXPECT_NEAR(static_cast<double>(f.cost(fcpart(c.part))), c.cost, 1E-12);
  }
}

TEST(factioncosts, PricedMovesEqualFullCounts) {
  globalseed = 7;
  const std::int32_t n = 12, k = 3;
  std::vector<std::vector<double>> r(n, std::vector<double>(n, 0));
  for (auto& row : r)
    for (double& v : row) v = static_cast<double>(randombelow(4)) * 0.5;  // 0, 0.5, 1, 1.5
  smatrix x;
  fcfill(x, r);
  for (const factionmeasure m : {factionmeasure::hamming, factionmeasure::phi, factionmeasure::modularity}) {
    factionfit f(x, k, m);
    std::vector<int> g(n);
    for (int& v : g) v = 1 + static_cast<int>(randombelow(k));
    sivector part;
    fcsetpart(part, g);
    f.cost(part);
    for (std::int32_t item = 1; item <= n; ++item)
      for (std::int32_t group = 1; group <= k; ++group) {
        const extended priced = f.movecost(part, item, group);
        sivector moved;
        fcsetpart(moved, g);
        moved[item] = static_cast<smallint>(group);
        factionfit whole(x, k, m);
        EXPECT_EQ(priced, whole.cost(moved)) << static_cast<int>(m) << " " << item << " " << group;
      }
  }
}

TEST(blockmodelcosts, ErrorsRsquareAndDistances) {
  // The complete bipartite graph 1-3 against 4-6.
  std::vector<std::vector<double>> r(6, std::vector<double>(6, 0));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if ((i < 3) != (j < 3)) r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
  smatrix x;
  fcfill(x, r);
  extended corr = 0;
  EXPECT_EQ(sbmerrors(x, fcpart({1, 1, 1, 2, 2, 2}), 2), 0);
  EXPECT_NEAR(static_cast<double>(sbmrsquare(x, fcpart({1, 1, 1, 2, 2, 2}), 2, false, true, corr)), 1, 1E-12);
  // Node 3 misplaced: min(6, 2) twice between the blocks and min(6, 6) in
  // the block {3, 4, 5, 6}.
  std::vector<std::int64_t> perblock;
  EXPECT_EQ(sbmerrors(x, fcpart({1, 1, 2, 2, 2, 2}), 2, &perblock), 10);
  EXPECT_EQ(perblock, (std::vector<std::int64_t>{0, 2, 2, 6}));
  // A missing cell inside a block is no tie: one error there, in the
  // tables and in the priced fit alike.
  smatrix gap;
  r[0][1] = 1E38;
  fcfill(gap, r);
  EXPECT_EQ(sbmerrors(gap, fcpart({1, 1, 1, 2, 2, 2}), 2), 0);
  r[0][1] = 0;
  r[0][3] = 1E38;
  fcfill(gap, r);
  EXPECT_EQ(sbmerrors(gap, fcpart({1, 1, 1, 2, 2, 2}), 2), 1);
  EXPECT_EQ(sbmbinaryfit(gap, 2).cost(fcpart({1, 1, 1, 2, 2, 2})), 1);
  r[0][3] = 1;

  // Identical rows (all ties): one image value, no correlation.
  smatrix full, path;
  fcfill(full, {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}});
  EXPECT_EQ(sbmrsquare(full, fcpart({1, 1, 2}), 2, false, true, corr), 0);
  EXPECT_GE(corr, 1E37L);

  // A path 1 -> 2 -> 3: D(2, 1) = 1, D(3, 1) = 2, D(3, 2) = 1.
  fcfill(path, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}});
  smatrix d;
  ASSERT_EQ(sbmdistances(path, d, false), 0);
  EXPECT_EQ(d.getvalue(2, 1), 1);
  EXPECT_EQ(d.getvalue(3, 1), 2);
  EXPECT_EQ(d.getvalue(1, 3), 2);
  EXPECT_EQ(d.getvalue(3, 2), 1);
  // With 1 -> 2 unknown, the differences it enters are left out: D(3, 1)
  // keeps only (x(2, 3) - x(2, 1))^2 = 1 and D(3, 2) nothing.
  path.setvalue(1, 2, 1E38f);
  ASSERT_EQ(sbmdistances(path, d, false), 0);
  EXPECT_EQ(d.getvalue(2, 1), 1);
  EXPECT_EQ(d.getvalue(3, 1), 1);
  EXPECT_EQ(d.getvalue(3, 2), 0);
}

TEST(twomodefactions, FitnessAndStart) {
  // 1 where row and column share a faction (rows and columns 1-3 and 4-6).
  std::vector<std::vector<double>> r(6, std::vector<double>(6, 0));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if ((i < 3) == (j < 3)) r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
  smatrix x, flat, m;
  fcfill(x, r);
  EXPECT_NEAR(static_cast<double>(twomodefactionfitness(x, fcpart({1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}))), 1, 1E-12);
  // Anti-aligned: the correlation is -1, held at 0.
  EXPECT_EQ(twomodefactionfitness(x, fcpart({1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1})), 0);
  // Two rows in faction 1: fewer than three.
  EXPECT_EQ(twomodefactionfitness(x, fcpart({1, 1, 2, 2, 2, 2, 1, 1, 1, 2, 2, 2})), 0);
  // All cells equal: undefined, not perfect.
  fcfill(flat, std::vector<std::vector<double>>(6, std::vector<double>(6, 1)));
  EXPECT_EQ(twomodefactionfitness(flat, fcpart({1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2})), 0);

  // Row totals 5, 4, 3, 2, 1 and column totals 2, 1, 3, 9: the 2 rows and
  // the 2 columns of largest total start in faction 1, the larger half in 2.
  fcfill(m, {{1, 1, 1, 2}, {1, 0, 1, 2}, {0, 0, 1, 2}, {0, 0, 0, 2}, {0, 0, 0, 1}});
  sivector g;
  fcsetpart(g, std::vector<int>(9, 0));
  twomodefactionstart(m, g);
  std::vector<int> got;
  for (std::int32_t i = 1; i <= 9; ++i) got.push_back(g[i]);
  EXPECT_EQ(got, (std::vector<int>{1, 1, 2, 2, 2, 2, 2, 1, 1}));
}

TEST(twomodefactions, KeptFitnessEqualsTheCellByCellCorrelation) {
  // The correlation of every cell with its ideal, accumulated as the
  // estimator does; the kept fitness must give the very same value. Valued,
  // 0/1, with missing cells and with too-small factions.
  const auto reference = [](const smatrix& x, const sivector& g) -> extended {
    std::int32_t a = 0, b = 0;
    for (std::int32_t i = 1; i <= x.nr; ++i) a += g[i] == 1 ? 1 : 0;
    for (std::int32_t j = 1; j <= x.nc; ++j) b += g[x.nr + j] == 1 ? 1 : 0;
    if (a < 3 || a > x.nr - 3 || b < 3 || b > x.nc - 3) return 0;
    bestimator e;
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) e.addcase(x.getvalue(i, j), g[i] == g[x.nr + j] ? 1 : 0);
    e.calc();
    if (!(e.corr < missingthreshold) || !std::isfinite(static_cast<double>(e.corr))) return 0;
    return std::max<extended>(0, e.corr);
  };
  globalseed = 41;
  struct fccase {
    std::int32_t nr, nc, kind;  // 0: 0/1, 1: valued, 2: 0/1 with missing cells
  };
  for (const fccase& c : {fccase{7, 9, 0}, fccase{12, 8, 1}, fccase{10, 10, 2}, fccase{30, 25, 0}}) {
    smatrix x;
    x.allocsize(c.nr, c.nc);
    for (std::int32_t i = 1; i <= c.nr; ++i)
      for (std::int32_t j = 1; j <= c.nc; ++j) {
        float v = vt::random() < 0.4 ? 1.0F : 0.0F;
        if (c.kind == 1) v = static_cast<float>(randombelow(7)) * 0.37F;
        if (c.kind == 2 && randombelow(9) == 0) v = 1E38F;
        x.setvalue(i, j, v);
      }
    const twomodefactionfit fit(x);
    sivector g;
    g.allocsize(c.nr + c.nc);
    for (int trial = 0; trial < 40; ++trial) {
      for (std::int32_t k = 1; k <= c.nr + c.nc; ++k) g[k] = static_cast<smallint>(1 + randombelow(2));
      EXPECT_EQ(fit.fitness(g), reference(x, g)) << c.nr << " x " << c.nc << " trial " << trial;
      EXPECT_EQ(twomodefactionfitness(x, g), reference(x, g));
    }
  }
}

}  // namespace

namespace {

TEST(blockmodelcosts, PricedMovesAndSwapsEqualFullCounts) {
  globalseed = 99;
  const std::int32_t n = 11, k = 3;
  std::vector<std::vector<double>> r(n, std::vector<double>(n, 0));
  for (auto& row : r)
    for (double& v : row) v = randombelow(3) == 0 ? 1 : 0;
  smatrix x;
  fcfill(x, r);
  std::vector<int> g(n);
  for (int& v : g) v = 1 + static_cast<int>(randombelow(k));
  sivector part;
  fcsetpart(part, g);
  sbmbinaryfit fit(x, k);
  EXPECT_EQ(fit.cost(part), sbmerrors(x, part, k));
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t group = 1; group <= k; ++group) {
      sivector moved;
      fcsetpart(moved, g);
      moved[i] = static_cast<smallint>(group);
      EXPECT_EQ(fit.movecost(part, i, group), sbmerrors(x, moved, k)) << i << " " << group;
    }
    for (std::int32_t j = 1; j <= n; ++j) {
      sivector swapped;
      fcsetpart(swapped, g);
      std::swap(swapped[i], swapped[j]);
      EXPECT_EQ(fit.swapcost(part, i, j), sbmerrors(x, swapped, k)) << i << " " << j;
    }
  }
}

}  // namespace
