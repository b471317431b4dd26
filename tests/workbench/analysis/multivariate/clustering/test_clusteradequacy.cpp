// The adequacy measures on small matrices worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/matrices/utdmat.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "tests/support/literalds.h"
#include "kernels/cluster/clusteradequacy.h"
#include "platform/system/parallel.h"

namespace vt::test {
namespace {

// Points on a line at 0, 1, 3 and 7: the cells are their distances.
const matrixrows adequacyline = {{0, 1, 3, 7}, {1, 0, 2, 6}, {3, 2, 0, 4}, {7, 6, 4, 0}};

void adequacypart(tivec& v, const std::vector<int>& p) {
  ASSERT_TRUE(v.allocsize(static_cast<std::int32_t>(p.size())));
  for (std::size_t i = 0; i < p.size(); ++i) v[static_cast<std::int32_t>(i + 1)] = p[i];
}

TEST(Clusteradequacy, MeasuresWorkedByHand) {
  // Twelve off-diagonal cells summing to T = 46 (sum of squares 230).
  // {a,b} {c} {d}: W = 2, B = 44; Row = Col = 20, 9, 17 so P = 770/2116.
  // {a,b} {c,d}:   W = 10, B = 36; Row = Col = 20, 26 so P = 1076/2116.
  // Eta: cov = W/12 - p 46/12 over sd(x) = sqrt(230/12 - (46/12)^2) and sqrt(p(1 - p)).
  struct adequacycase {
    std::vector<int> part;
    std::int32_t k;
    double eta, q, qprime, ei, s, kappa;
  };
  const double P3 = 770.0 / 2116, P2 = 1076.0 / 2116;
  const double sdx = std::sqrt(230.0 / 12 - (46.0 / 12) * (46.0 / 12));
  const std::vector<adequacycase> cases = {
      {{1, 1, 2, 3},
       3,
       (2.0 / 12 - 46.0 / 72) / (sdx * std::sqrt(5.0 / 36)),
       2.0 / 46 - P3,
       1.5 * (2.0 / 46 - P3),
       42.0 / 46,
       (5.0 / 6 * 46 - 44) / (5.0 / 6 * 46),
       (2.0 / 46 - P3) / (1 - P3)},
      {{1, 1, 2, 2},
       2,
       (10.0 / 12 - 46.0 / 36) / (sdx * std::sqrt(2.0 / 9)),
       10.0 / 46 - P2,
       2 * (10.0 / 46 - P2),
       26.0 / 46,
       (4.0 / 6 * 46 - 36) / (4.0 / 6 * 46),
       (10.0 / 46 - P2) / (1 - P2)},
  };
  tsmat data;
  fillmatrix(data, adequacyline);
  for (const auto& c : cases) {
    tivec v;
    adequacypart(v, c.part);
    const adequacymeasures m = mocastats(data, v, c.k, false);
    EXPECT_NEAR(static_cast<double>(m.eta), c.eta, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.q), c.q, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.qprime), c.qprime, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.ei), c.ei, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.s), c.s, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.kappa), c.kappa, 1e-6);
  }
}

TEST(Clusteradequacy, SimilaritiesHigherWithinGiveTheExpectedSigns) {
  // Two pairs tied strongly within (5) and weakly between (1); the diagonal
  // holds values that would reverse every sign if it were counted.
  tsmat data;
  fillmatrix(data, {{100, 5, 1, 1}, {5, 100, 1, 1}, {1, 1, 100, 5}, {1, 1, 5, 100}});
  tsvec r;
  tivec v;
  adequacypart(v, {7, 7, 3, 3});  // any codes: recoded by appearance
  ASSERT_TRUE(clusteradequacy(r, data, v, false));
  EXPECT_NEAR(r.getvalue(1), 1.0, 1e-6);  // the cells are exactly the indicator, rescaled
  EXPECT_GT(r.getvalue(2), 0);
  EXPECT_NEAR(r.getvalue(3), 2 * r.getvalue(2), 1e-6);
  EXPECT_NEAR(r.getvalue(4), (8.0 - 20.0) / 28.0, 1e-6);
  // The diagonal left out: the same as with zeros there.
  tsmat zero;
  fillmatrix(zero, {{0, 5, 1, 1}, {5, 0, 1, 1}, {1, 1, 0, 5}, {1, 1, 5, 0}});
  tsvec z;
  ASSERT_TRUE(clusteradequacy(z, zero, v, false));
  for (std::int32_t i = 1; i <= 4; ++i)
    EXPECT_FLOAT_EQ(static_cast<float>(z.getvalue(i)), static_cast<float>(r.getvalue(i)));
  EXPECT_EQ(v[1], 7);  // the caller's partition is left alone
}

TEST(Clusteradequacy, MatrixOfPartitionsWithOneClusterMissing) {
  tsmat data;
  fillmatrix(data, adequacyline);
  timat parts;
  ASSERT_TRUE(parts.allocsize(4, 3));
  ASSERT_TRUE(parts.alloclabels(1));
  const int cells[4][3] = {{1, 2, 5}, {1, 2, 5}, {2, 3, 5}, {3, 3, 5}};
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) parts.setvalue(i, j, cells[i - 1][j - 1]);
  parts.cdvn.setvalue(1, "1");
  parts.cdvn.setvalue(2, "3");
  parts.cdvn.setvalue(3, "7");
  tsmat r;
  ASSERT_TRUE(clusteradequacymatrix(r, data, parts, false));
  ASSERT_EQ(r.nr, 4);
  ASSERT_EQ(r.nc, 3);
  EXPECT_EQ(r.getrowlabel(3), "Q-prime");
  EXPECT_EQ(r.getcollabel(2), "3");
  EXPECT_EQ(r.title, "Measures of cluster adequacy");
  EXPECT_NEAR(r.getvalue(4, 1), 42.0 / 46, 1e-6);
  EXPECT_NEAR(r.getvalue(4, 2), 26.0 / 46, 1e-6);
  for (std::int32_t m = 1; m <= 4; ++m) EXPECT_TRUE(r.isna(m, 3));
}

// Asymmetric proximities of six nodes with one missing cell.
void asymmetricwithmissing(tsmat& data) {
  fillmatrix(data, {{0, 4, 1, 2, 0.5, 3},
                    {2, 0, 3, 1, 1, 2},
                    {1, 5, 0, 2, 1E38, 1},
                    {0.25, 1, 2, 0, 6, 2},
                    {1, 2, 1, 7, 0, 3},
                    {2, 1, 0, 3, 4, 0}});
}

TEST(Clusteradequacy, LevelsOfAHierarchyScoreAsEachAlone) {
  // Nested levels take over the sums of the level before; a column that is
  // not nested (4) and one after it are tallied whole. Every column must
  // score as it does alone. Asymmetric data with a missing cell.
  tsmat data;
  asymmetricwithmissing(data);
  const int levels[6][6] = {{1, 1, 2, 3, 4, 5}, {1, 1, 2, 3, 3, 4}, {1, 1, 1, 2, 2, 3},
                            {1, 2, 1, 2, 1, 2}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 1, 1, 1}};
  timat parts;
  ASSERT_TRUE(parts.allocsize(6, 6));
  for (std::int32_t p = 1; p <= 6; ++p)
    for (std::int32_t i = 1; i <= 6; ++i) parts.setvalue(i, p, levels[p - 1][i - 1]);
  tsmat r;
  ASSERT_TRUE(clusteradequacymatrix(r, data, parts, false));
  for (std::int32_t p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    tivec v;
    adequacypart(v, std::vector<int>(levels[p - 1], levels[p - 1] + 6));
    std::int32_t k = 0;
    for (int x : levels[p - 1]) k = std::max(k, x);
    const adequacymeasures m = mocastats(data, v, k, false);
    EXPECT_NEAR(r.getvalue(1, p), static_cast<double>(m.eta), 1e-6);
    EXPECT_NEAR(r.getvalue(2, p), static_cast<double>(m.q), 1e-6);
    EXPECT_NEAR(r.getvalue(3, p), static_cast<double>(m.qprime), 1e-6);
    EXPECT_NEAR(r.getvalue(4, p), static_cast<double>(m.ei), 1e-6);
  }
  EXPECT_TRUE(r.isna(1, 6));
}

TEST(Clusteradequacy, LevelRowsScoreAsPartitionColumns) {
  // The levels held as rows (the hierarchy's own layout) give the columns'
  // measures bit for bit and their labels, nested or not.
  tsmat data;
  asymmetricwithmissing(data);
  const int levels[5][6] = {
      {1, 1, 2, 3, 4, 5}, {6, 6, 2, 3, 3, 4}, {1, 2, 1, 2, 1, 2}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 1, 1, 1}};
  timat parts;
  simatrix rows;
  ASSERT_TRUE(parts.allocsize(6, 5));
  ASSERT_TRUE(parts.alloclabels(1));
  ASSERT_EQ(rows.allocsize(5, 6), 0);
  for (std::int32_t p = 1; p <= 5; ++p) {
    parts.cdvn.setvalue(p, "L" + std::to_string(p));
    for (std::int32_t i = 1; i <= 6; ++i) {
      parts.setvalue(i, p, levels[p - 1][i - 1]);
      rows.setvalue(p, i, static_cast<std::int16_t>(levels[p - 1][i - 1]));
    }
  }
  tsmat bycolumn, byrow;
  ASSERT_TRUE(clusteradequacymatrix(bycolumn, data, parts, false));
  ASSERT_TRUE(clusteradequacylevels(byrow, data, rows, 5, parts, false));
  ASSERT_EQ(byrow.nr, 4);
  ASSERT_EQ(byrow.nc, 5);
  for (std::int32_t p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(byrow.getcollabel(p), "L" + std::to_string(p));
    for (std::int32_t m = 1; m <= 4; ++m) EXPECT_EQ(byrow.getvalue(m, p), bycolumn.getvalue(m, p)) << m;
  }
  EXPECT_EQ(byrow.getrowlabel(2), "Q");
}

TEST(Clusteradequacy, ManyLevelsWithLabelsNearAndFar) {
  // 80 nodes, level p the cluster {1..p+1} and singletons: 79 nested levels,
  // more than one block of columns. Odd levels carry labels far apart
  // (node number x 100000), which recode the same as small ones.
  const std::int32_t n = 80, P = n - 1;
  tsmat data;
  ASSERT_TRUE(data.allocsize(n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) data.setvalue(i, j, static_cast<float>((i * 7 + j * 3) % 11));
  timat parts;
  ASSERT_TRUE(parts.allocsize(n, P));
  for (std::int32_t p = 1; p <= P; ++p)
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t label = std::max(i, p + 1);
      parts.setvalue(i, p, p % 2 == 1 ? label * 100000 : label);
    }
  tsmat r;
  ASSERT_TRUE(clusteradequacymatrix(r, data, parts, false));
  ASSERT_EQ(r.nc, P);
  for (std::int32_t p = 1; p <= P; ++p) {
    SCOPED_TRACE(p);
    // Recoded by appearance: the cluster first, then the singletons after it.
    std::vector<int> codes;
    for (std::int32_t i = 1; i <= n; ++i) codes.push_back(i <= p + 1 ? 1 : i - p);
    tivec v;
    adequacypart(v, codes);
    const adequacymeasures m = mocastats(data, v, n - p, false);
    EXPECT_EQ(r.getvalue(1, p), static_cast<float>(m.eta));
    EXPECT_EQ(r.getvalue(2, p), static_cast<float>(m.q));
    EXPECT_EQ(r.getvalue(4, p), static_cast<float>(m.ei));
  }
}

TEST(Clusteradequacy, NestedLevelsFromLeafOrderAsReadInPlace) {
  // Nested levels of single-precision cells are summed from copies in the
  // levels' leaf order; the same cells held in doubles are read where they
  // are, and both must agree bit for bit. Levels: singletons, {1,5},
  // {2,3,9} joined at once, a level that joins nothing, three joins in one
  // level ({1,5} with {2,3,9}, whose leaf order 1 5 2 3 9 is not node
  // order; {4,6}; {7,8}), that cluster with {4,6}, one. W runs across the
  // levels in long double, whose step near H = 1E20 is 8: with W = 3,
  // (W + H) + 3 = H but (W + 3) + H = H + 8, so reading (3,2) before (2,3)
  // at level 3, or row 5 before row 2 at level 6, leaves 8 more once -H
  // comes in. Worked through: W = 3 at level 2, 0 from level 3, 3 at level
  // 5, 8 at level 6; T = 8 (row by row the same way).
  const std::int32_t n = 9, P = 7;
  const int levels[P][n] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 1, 6, 7, 8, 9}, {1, 2, 2, 4, 1, 6, 7, 8, 2},
                            {5, 7, 7, 3, 5, 1, 2, 9, 7}, {1, 1, 1, 4, 1, 4, 7, 7, 1}, {1, 1, 1, 1, 1, 1, 7, 7, 1},
                            {2, 2, 2, 2, 2, 2, 2, 2, 2}};
  const float H = 1E20f;
  struct nestedcase {
    const char* name;
    bool symmetric;
    std::vector<std::pair<std::pair<int, int>, float>> set;  // cells (i, j); the rest 0
  };
  const std::vector<std::pair<std::pair<int, int>, float>> worked = {
      {{1, 5}, 3}, {{2, 3}, H}, {{3, 2}, 3}, {{2, 9}, -H}, {{4, 6}, 3}, {{2, 4}, 3}, {{5, 4}, H}, {{9, 4}, -H}};
  std::vector<std::pair<std::pair<int, int>, float>> missing = worked;
  missing.push_back({{7, 8}, 1E38f});
  const std::vector<nestedcase> cases = {{"asymmetric", false, worked},
                                         {"asymmetric, one missing", false, missing},
                                         {"symmetric", true, worked},
                                         {"symmetric, a missing pair", true, missing}};
  timat parts;
  simatrix rows;
  ASSERT_TRUE(parts.allocsize(n, P));
  ASSERT_EQ(rows.allocsize(P, n), 0);
  for (std::int32_t p = 1; p <= P; ++p)
    for (std::int32_t i = 1; i <= n; ++i) {
      parts.setvalue(i, p, levels[p - 1][i - 1]);
      rows.setvalue(p, i, static_cast<std::int16_t>(levels[p - 1][i - 1]));
    }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsmat single;
    tdmat held;
    ASSERT_TRUE(single.allocsize(n, n));
    ASSERT_TRUE(held.allocsize(n, n));
    for (std::int32_t i = 1; i <= n; ++i) single.setvalue(i, i, 7);  // not counted
    for (const auto& [at, x] : c.set) {
      single.setvalue(at.first, at.second, x);
      if (c.symmetric) single.setvalue(at.second, at.first, x);
    }
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) held.setvalue(i, j, single.getvalue(i, j));
    tsmat inplace, bycolumn, byrow;
    ASSERT_TRUE(clusteradequacymatrix(inplace, held, parts, false));
    ASSERT_TRUE(clusteradequacymatrix(bycolumn, single, parts, false));
    ASSERT_TRUE(clusteradequacylevels(byrow, single, rows, P, parts, false));
    for (std::int32_t p = 1; p <= P; ++p) {
      SCOPED_TRACE(p);
      for (std::int32_t m = 1; m <= 4; ++m) {
        EXPECT_EQ(bycolumn.getvalue(m, p), inplace.getvalue(m, p)) << m;
        EXPECT_EQ(byrow.getvalue(m, p), inplace.getvalue(m, p)) << m;
      }
    }
    if (!c.symmetric) {
      // E-I = (B - W) / (B + W) with T = 8: level 5 (W = 3) and 6 (W = 8).
      EXPECT_FLOAT_EQ(byrow.getvalue(4, 5), (5.0f - 3.0f) / 8.0f);
      EXPECT_FLOAT_EQ(byrow.getvalue(4, 6), -1.0f);
    }
  }
}

TEST(Clusteradequacy, LevelsOfAHierarchyTheSameOnOneAndFourThreads) {
  // 300 nodes joined two clusters a level in a scrambled order, cells of
  // uneven size (some missing, the matrix symmetric or not): the levels'
  // sums are cut into blocks by the number of threads, and every measure
  // must come out with the same bits.
  const std::int32_t n = 300, P = n - 1;
  simatrix rows;
  tsmat labels;
  ASSERT_EQ(rows.allocsize(P, n), 0);
  ASSERT_TRUE(labels.allocsize(1, P));
  ASSERT_TRUE(labels.alloclabels(0));
  std::vector<std::int32_t> label(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) label[static_cast<std::size_t>(i)] = i;
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (std::int32_t p = 1; p <= P; ++p) {
    if (p > 1) {
      // Join the clusters of two nodes of different clusters.
      std::int32_t a = 0, b = 0;
      do {
        a = label[1 + next() % n];
        b = label[1 + next() % n];
      } while (a == b);
      for (std::int32_t i = 1; i <= n; ++i)
        if (label[static_cast<std::size_t>(i)] == b) label[static_cast<std::size_t>(i)] = a;
    }
    for (std::int32_t i = 1; i <= n; ++i)
      rows.setvalue(p, i, static_cast<std::int16_t>(label[static_cast<std::size_t>(i)]));
    labels.cdvn.setvalue(p, std::to_string(p));
  }
  timat parts;  // the same levels as columns, read in place below
  ASSERT_TRUE(parts.allocsize(n, P));
  for (std::int32_t p = 1; p <= P; ++p)
    for (std::int32_t i = 1; i <= n; ++i) parts.setvalue(i, p, rows.getvalue(p, i));
  // Whole cells sum exactly in any order, and are summed in blocks; cells
  // of many magnitudes are summed in the order of a pass; the diagonal
  // counted or not.
  for (const bool whole : {true, false})
    for (const bool symmetric : {true, false})
      for (const bool diag : {false, true}) {
        SCOPED_TRACE(std::string(symmetric ? "symmetric" : "asymmetric") + (whole ? ", whole" : ", fractions") +
                     (diag ? ", diagonal counted" : ""));
        tsmat data;
        ASSERT_TRUE(data.allocsize(n, n));
        for (std::int32_t i = 1; i <= n; ++i)
          for (std::int32_t j = symmetric ? i : 1; j <= n; ++j) {
            const std::uint32_t r = next();
            const float x = r % 97 == 0 ? 1E38f
                            : whole     ? static_cast<float>(r % 1000)
                                        : static_cast<float>(r % 100000) / 7.0f * (r % 3 == 0 ? 1E-3f : 1.0f);
            data.setvalue(i, j, x);
            if (symmetric) data.setvalue(j, i, x);
          }
        tdmat held;  // read where the cells are, one pass in order
        ASSERT_TRUE(held.allocsize(n, n));
        for (std::int32_t i = 1; i <= n; ++i)
          for (std::int32_t j = 1; j <= n; ++j) held.setvalue(i, j, data.getvalue(i, j));
        tsmat one, four, inplace;
        ASSERT_TRUE(clusteradequacymatrix(inplace, held, parts, diag));
        sys::setthreadcount(1);
        const bool ok1 = clusteradequacylevels(one, data, rows, P, labels, diag);
        sys::setthreadcount(4);
        const bool ok4 = clusteradequacylevels(four, data, rows, P, labels, diag);
        sys::setthreadcount(0);
        ASSERT_TRUE(ok1);
        ASSERT_TRUE(ok4);
        for (std::int32_t p = 1; p <= P; ++p)
          for (std::int32_t m = 1; m <= 4; ++m) {
            const float x = one.getvalue(m, p), y = four.getvalue(m, p), z = inplace.getvalue(m, p);
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << m << " " << p;
            EXPECT_EQ(std::memcmp(&x, &z, sizeof x), 0) << m << " " << p;
          }
      }
}

}  // namespace
}  // namespace vt::test
