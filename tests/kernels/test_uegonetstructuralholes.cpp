// The structural-hole kernels: the ego-network class and record, the ego
// betweenness and the whole-network pass, on graphs worked by hand and on
// graphs whose constraint and effective size networkx gives.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ucentralitymeasures.h"
#include "kernels/holes/uegonetstructuralholes.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "kernels/holes/uwholenetworkholes.h"
#include "tests/support/literalds.h"

namespace vt {
namespace {

using test::fillmatrix;
using test::matrixrows;

const double na = static_cast<double>(missingvalue);

void expectrecord(const egoholerecord& r, const std::vector<double>& want) {
  const double got[9] = {r.alters,     r.total,     r.constraint,     r.effsize,    r.efficiency,
                         r.redundancy, r.hierarchy, r.sumproportions, r.sumindirect};
  for (std::size_t k = 0; k < 9; ++k) {
    if (want[k] == na) {
      EXPECT_GE(got[k], 1E37) << "field " << k;
    } else {
      EXPECT_NEAR(got[k], want[k], 1e-9) << "field " << k;
    }
  }
}

TEST(EgoHoles, SmallEgoNetworks) {
  tsmat z;
  tegonetstructuralholes h;
  egoholerecord rec;

  // Ego alone.
  fillmatrix(z, matrixrows{{0}});
  h.run(z, 1);
  egonetholemeasures(z, 1, rec);
  expectrecord(rec, {0, na, na, na, na, na, na, na, na});
  EXPECT_EQ(h.degree, 0);
  EXPECT_GE(h.density, 1E37);
  EXPECT_EQ(h.constraint, 0);

  // Ego and one alter, a tie one way only.
  fillmatrix(z, matrixrows{{0, 1}, {0, 0}});
  h.run(z, 1);
  egonetholemeasures(z, 1, rec);
  expectrecord(rec, {1, 1, 1, 1, 1, na, na, 1, na});
  EXPECT_EQ(h.hierarchy, 1.0);
  EXPECT_EQ(h.constraint, 1.0);
  EXPECT_EQ(h.effectivesize, 1.0);
  EXPECT_GE(h.density, 1E37);

  // Three mutually tied members: P = 1/2, c_j = 3/4, constraint 9/8.
  fillmatrix(z, matrixrows{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}});
  h.run(z, 1);
  egonetholemeasures(z, 1, rec);
  expectrecord(rec, {2, 1.5, 1.125, 1, 0.5, 1, 0, 1, 0.5});
  EXPECT_NEAR(h.effectivesize, 1, 1e-12);
  EXPECT_NEAR(h.efficiency, 0.5, 1e-12);
  EXPECT_NEAR(h.constraint, 1.125, 1e-12);
  EXPECT_NEAR(h.dc[2], 0.5625, 1e-12);
  EXPECT_NEAR(h.pm[3], 0.5, 1e-12);
  EXPECT_EQ(h.pm[1], 0);
  EXPECT_EQ(h.dc[1], 0);
  EXPECT_NEAR(h.hierarchy, 0, 1e-12);
  EXPECT_NEAR(h.indirect, 0.5, 1e-12);
  EXPECT_NEAR(h.density, 1, 1e-12);
}

TEST(EgoHoles, PairValuesAddBothDirections) {
  tsmat a, b;
  fillmatrix(a, matrixrows{{0, 2, 1}, {0, 0, 1}, {1, 3, 0}});
  fillmatrix(b, matrixrows{{0, 1, 2}, {1, 0, 2}, {0, 2, 0}});
  tegonetstructuralholes ha, hb;
  ha.run(a, 1);
  hb.run(b, 1);
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(ha.P(i, j), hb.P(i, j)) << i << "," << j;
  EXPECT_DOUBLE_EQ(ha.constraint, hb.constraint);
}

TEST(EgoHoles, HierarchiesOfUnequalContributions) {
  // Ego 1 tied to 2, 3, 4; 2 - 3 tied. P(1, .) = 1/3; dc = 1/4, 1/4, 1/9
  // (constraint 11/18, as networkx gives); redundancy 1/3 for 2 and 3, so
  // effective size 7/3. The class's hierarchy over r = 3 dc / C and the
  // record's over c / mean(c) differ on purpose.
  tsmat z;
  fillmatrix(z, matrixrows{{0, 1, 1, 1}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}});
  tegonetstructuralholes h;
  h.run(z, 1);
  egoholerecord rec;
  egonetholemeasures(z, 1, rec);
  EXPECT_NEAR(h.constraint, 11.0 / 18, 1e-12);
  EXPECT_NEAR(rec.constraint, 11.0 / 18, 1e-12);
  EXPECT_NEAR(h.effectivesize, 7.0 / 3, 1e-12);
  EXPECT_NEAR(rec.effsize, 7.0 / 3, 1e-12);
  EXPECT_NEAR(h.hierarchy, 0.0522045454467525, 1e-12);
  EXPECT_NEAR(rec.hierarchy, 0.014943177678492047, 1e-12);
  EXPECT_NEAR(h.density, 2.0 / 6, 1e-12);
}

std::vector<float> egobetween(std::int32_t n, const std::vector<std::pair<int, int>>& arcs) {
  tefficientadjlist g;
  g.allocate(n, n, 1, true, true);
  for (const auto& [v, w] : arcs) g.addarc(v, w);
  tsvec b;
  EXPECT_TRUE(egonetbetweenness(b, g, nullptr));
  std::vector<float> r;
  for (std::int32_t v = 1; v <= n; ++v) r.push_back(static_cast<float>(b.getvalue(v)));
  return r;
}

TEST(EgoHoles, EgoBetweenness) {
  // A star, ego 1 and k = 4 alters, ties both ways: every ordered alter pair
  // once, k(k - 1) = 12; the alters 0.
  std::vector<std::pair<int, int>> star;
  for (int a = 2; a <= 5; ++a) {
    star.push_back({1, a});
    star.push_back({a, 1});
  }
  EXPECT_EQ(egobetween(5, star), (std::vector<float>{12, 0, 0, 0, 0}));
  // The path 1 - 2 - 3: node 2 on both ordered pairs; self-loops change nothing.
  const std::vector<std::pair<int, int>> path = {{1, 2}, {2, 1}, {2, 3}, {3, 2}};
  EXPECT_EQ(egobetween(3, path), (std::vector<float>{0, 2, 0}));
  std::vector<std::pair<int, int>> loops = path;
  loops.insert(loops.begin(), {{1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(egobetween(3, loops), (std::vector<float>{0, 2, 0}));
  EXPECT_EQ(egobetween(1, {}), (std::vector<float>{0}));
  // Two shortest paths 1 -> 4 share the credit: 2 and 3 get 1/2 each.
  EXPECT_EQ(egobetween(4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}), (std::vector<float>{0, 0.5f, 0.5f, 0}));
}

struct wholecase {
  std::int32_t node;
  double constraint, effsize;
};

void expectwhole(const tsmat& z, const std::vector<wholecase>& want) {
  wholenetworkholes h;
  ASSERT_TRUE(h.build(z));
  tsmat r, c;
  ASSERT_TRUE(h.redundancy(r));
  ASSERT_TRUE(h.constrain(c));
  for (const wholecase& w : want) {
    const auto at = static_cast<std::size_t>(w.node);
    EXPECT_NEAR(h.constraint[at], w.constraint, 2e-6) << w.node;
    EXPECT_NEAR(h.effsize[at], w.effsize, 2e-6) << w.node;
  }
}

TEST(WholeNetworkHoles, AgreesWithNetworkx) {
  // networkx constraint and effective_size, unweighted undirected.
  tsmat z;
  fillmatrix(z, matrixrows(7, std::vector<double>(7, 0)));
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {4, 5}, {5, 6}, {3, 6}}) {
    z.fput(a, b, 1);
    z.fput(b, a, 1);
  }
  expectwhole(z, {{1, 0.558641975308642, 2.3333333333333335},
                  {2, 0.8888888888888888, 1.0},
                  {3, 0.558641975308642, 2.3333333333333335},
                  {4, 0.5, 2.0},
                  {5, 0.5, 2.0},
                  {6, 0.5, 2.0},
                  {7, 0, 0}});
  // Directed, valued ties (networkx with weight: mutual weights a_ij + a_ji);
  // a missing cell is no tie.
  tsmat d;
  fillmatrix(d, matrixrows{{0, 2, 1, 0, 0}, {1, 0, 0, 0, 0}, {0, 3, 0, 2, 1E38}, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 0}});
  expectwhole(d, {{1, 0.937437641723356, 1.866666666666667},
                  {2, 0.686530612244898, 1.6666666666666667},
                  {3, 0.5883219954648525, 3.261904761904762},
                  {4, 0.7214512471655328, 1.6666666666666665},
                  {5, 1.0, 1.0}});
}

TEST(WholeNetworkHoles, TriangleAndEdgeNodes) {
  // A triangle 1-2-3, a pendant 4 on 3, an isolate 5.
  tsmat z;
  fillmatrix(z, matrixrows{{0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}});
  wholenetworkholes h;
  ASSERT_TRUE(h.build(z));
  tsmat r, c;
  ASSERT_TRUE(h.redundancy(r));
  ASSERT_TRUE(h.constrain(c));
  // Node 1: P(1, .) = 1/2; M(2, 3) = 1, so R(1, 2) = 1/2; I(1, 2) = P(1, 3)
  // P(3, 2) = 1/6; C(1, 2) = (2/3)^2.
  EXPECT_NEAR(r.fget(1, 2), 0.5, 1e-7);
  EXPECT_NEAR(c.fget(1, 2), 4.0 / 9, 1e-6);
  EXPECT_NEAR(h.indirects[1], 1.0 / 6 + 1.0 / 4, 1e-6);  // I(1, 3) = P(1, 2) P(2, 3) = 1/4
  EXPECT_NEAR(h.efficiency[1], 0.5, 1e-6);
  EXPECT_EQ(r.fget(1, 4), 0);    // no tie, no cell
  EXPECT_EQ(h.hierarchy[4], 1);  // one tie
  EXPECT_EQ(h.degree[5], 0);
  EXPECT_EQ(h.efficiency[5], 0);
  EXPECT_EQ(h.effsize[5], 0);
  EXPECT_EQ(h.constraint[5], 0);
  EXPECT_GE(h.hierarchy[5], 1E37);
  // Node 3: ties to 1, 2, 4; C = (1/3 + 1/6)^2 twice and (1/3)^2: 11/18.
  EXPECT_NEAR(h.constraint[3], 11.0 / 18, 1e-6);
  EXPECT_NEAR(h.hierarchy[3], 0.0522045454467525, 1e-5);
}

TEST(WholeNetworkHoles, RingPastEightCells) {
  // A ring of 20 (ties across the 8-cell blocks the scan skips by, and the
  // wrap 20-1): each node has two alters that are not tied, so P = 1/2, no
  // redundancy, effective size 2, constraint 2 (1/2)^2 = 1/2, hierarchy 0.
  // Cells that make no tie: 1 -> 10 and 10 -> 1 cancel, a negative zero, a
  // missing cell.
  const std::int32_t n = 20;
  tsmat z;
  fillmatrix(z, matrixrows(n, std::vector<double>(n, 0)));
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t j = i % n + 1;
    z.fput(i, j, 1);
    z.fput(j, i, 1);
  }
  z.fput(1, 10, -1);
  z.fput(10, 1, 1);
  z.fput(3, 12, -0.0);
  z.fput(5, 15, 1E38);
  wholenetworkholes h;
  ASSERT_TRUE(h.build(z));
  tsmat r, c;
  ASSERT_TRUE(h.redundancy(r));
  ASSERT_TRUE(h.constrain(c));
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    EXPECT_EQ(h.degree[at], 2) << i;
    EXPECT_EQ(h.effsize[at], 2) << i;
    EXPECT_NEAR(h.constraint[at], 0.5, 1e-7) << i;
    EXPECT_NEAR(h.hierarchy[at], 0, 1e-7) << i;
    EXPECT_NEAR(c.fget(i, i % n + 1), 0.25, 1e-7) << i;
  }
  EXPECT_EQ(c.fget(1, 10), 0);
}

}  // namespace
}  // namespace vt
