#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utdvec.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utadjlist.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"

using namespace vt;

namespace {

using arcs = std::vector<std::pair<int, int>>;

// A graph worked by hand: n nodes, its ties, and whether they are arcs only.
struct graph {
  const char* name;
  int n;
  arcs ties;
  bool directed;
};

const graph pathabc{"path a-b-c", 3, {{1, 2}, {2, 3}}, false};
const graph directedpath{"directed path", 3, {{1, 2}, {2, 3}}, true};
const graph star{"star, centre 1", 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, false};
const graph cycle4{"4-cycle", 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, false};
// Triangles 1-2-3 and 4-5-6 joined by the bridge 3-4.
const graph bridge{"two triangles and a bridge", 6, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 6}}, false};
// 1 -> 2 -> 4, 1 -> 3 -> 4, 4 -> 5: two geodesics from 1 to 4 and to 5.
const graph diamond{"directed diamond", 5, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, true};
const graph pair{"2 nodes", 2, {{1, 2}}, false};

void fill(simatrix& m, const graph& g) {
  m.allocsize(g.n, g.n);
  for (auto [i, j] : g.ties) {
    m.setvalue(i, j, 1);
    if (!g.directed) m.setvalue(j, i, 1);
  }
}

void fill(tadjlist& l, const graph& g) {
  l.allocate(g.n, g.n, 1, true, true);
  for (auto [i, j] : g.ties) {
    l.addarc(i, j);
    if (!g.directed) l.addarc(j, i);
  }
}

int2way listsof(const graph& g) {
  int2way l(static_cast<std::size_t>(g.n) + 1, std::vector<std::int32_t>(1, 0));
  for (auto [i, j] : g.ties) {
    l[i].push_back(j);
    if (!g.directed) l[j].push_back(i);
  }
  for (auto& r : l) r[0] = static_cast<std::int32_t>(r.size()) - 1;
  return l;
}

constexpr float na = 1E38f;

}  // namespace

// ---- node tables ---------------------------------------------------------------------

// Column 1 the raw score, undirected pairs counted once; column 2 100 x raw
// (ordered pairs) / ((n - 1)(n - 2)).
TEST(NodeBetweenness, TablesOfHandWorkedGraphs) {
  struct row {
    graph g;
    std::vector<float> col1, col2;
  };
  const std::vector<row> cases{
      // b lies on a-c: 1 unordered pair, 2 ordered of 2.
      {pathabc, {0, 1, 0}, {0, 100, 0}},
      {directedpath, {0, 1, 0}, {0, 50, 0}},
      // The centre lies on the 6 pairs of leaves, 12 of 4 x 3 ordered.
      {star, {6, 0, 0, 0, 0}, {100, 0, 0, 0, 0}},
      // Each node carries half of the two geodesics between its neighbours.
      {cycle4, {0.5f, 0.5f, 0.5f, 0.5f}, {100.0f / 6, 100.0f / 6, 100.0f / 6, 100.0f / 6}},
      // 3 joins {1, 2} to {4, 5, 6}: 6 pairs; 4 joins {1, 2, 3} to {5, 6}: 6.
      {bridge, {0, 0, 6, 6, 0, 0}, {0, 0, 60, 60, 0, 0}},
      // 2 and 3 each take half of 1-4 and 1-5; 4 lies on 1-5, 2-5, 3-5.
      {diamond, {0, 1, 1, 3, 0}, {0, 100.0f / 12, 100.0f / 12, 25, 0}},
      {pair, {0, 0}, {na, na}},
  };
  for (const row& c : cases) {
    simatrix m;
    fill(m, c.g);
    smatrix table, e, table2, e3, table3;
    EXPECT_TRUE(nodebetweenness(m, table));
    EXPECT_TRUE(edgebetweenness(m, e, table2));
    EXPECT_TRUE(edgebetweennesstables(m, e3, table3));
    ASSERT_EQ(table.nr, c.g.n) << c.g.name;
    for (int i = 1; i <= c.g.n; ++i) {
      const std::string at = std::string(c.g.name) + ", node " + std::to_string(i);
      for (const smatrix* t : {&table, &table2, &table3}) {
        EXPECT_NEAR(t->getvalue(i, 1), c.col1[i - 1], 1e-5) << at;
        EXPECT_FLOAT_EQ(t->getvalue(i, 2), c.col2[i - 1]) << at;
      }
    }
  }
}

// ---- arc betweenness ---------------------------------------------------------------------

TEST(EdgeBetweenness, EachArcCarriesThePathsAlongItsDirection) {
  struct cell {
    int i, j;
    float value;
  };
  struct row {
    graph g;
    std::vector<cell> cells;  // every other cell 0
  };
  const std::vector<row> cases{
      {pathabc, {{1, 2, 2}, {2, 1, 2}, {2, 3, 2}, {3, 2, 2}}},
      // 3 -> 4 carries the 9 ordered pairs from {1, 2, 3} to {4, 5, 6};
      // 1 -> 3 the paths from 1 to 3, 4, 5, 6.
      {bridge,
       {{3, 4, 9},
        {4, 3, 9},
        {1, 3, 4},
        {3, 1, 4},
        {2, 3, 4},
        {3, 2, 4},
        {4, 5, 4},
        {5, 4, 4},
        {4, 6, 4},
        {6, 4, 4},
        {1, 2, 1},
        {2, 1, 1},
        {5, 6, 1},
        {6, 5, 1}}},
      // 1 -> 2 carries half of 1-4 and 1-5 and all of 1-2: 2; 2 -> 4
      // carries 2-4, 2-5 and half of 1-4 and 1-5: 3; 4 -> 5 every path to 5: 4.
      {diamond, {{1, 2, 2}, {1, 3, 2}, {2, 4, 3}, {3, 4, 3}, {4, 5, 4}}},
  };
  for (const row& c : cases) {
    simatrix m;
    fill(m, c.g);
    smatrix e1, e2, table;
    std::vector<double> bet;
    edgebetweennesskernel(listsof(c.g), e1, bet, c.g.n);
    edgebetweennesstables(m, e2, table);
    tadjlist l;
    fill(l, c.g);
    tsmat e3;
    tdvec b3;
    edgebetweennessmatrix(l, e3, b3);
    for (int i = 1; i <= c.g.n; ++i)
      for (int j = 1; j <= c.g.n; ++j) {
        float want = 0;
        for (const cell& x : c.cells)
          if (x.i == i && x.j == j) want = x.value;
        const std::string at = std::string(c.g.name) + " (" + std::to_string(i) + "," + std::to_string(j) + ")";
        EXPECT_FLOAT_EQ(e1.getvalue(i, j), want) << at;
        EXPECT_FLOAT_EQ(e2.getvalue(i, j), want) << at;
        EXPECT_FLOAT_EQ(e3.getvalue(i, j), want) << at;
      }
  }
  // The node results beside them: raw, ordered pairs.
  std::vector<double> bet;
  smatrix e;
  edgebetweennesskernel(listsof(bridge), e, bet, 6);
  EXPECT_EQ(bet, (std::vector<double>{0, 0, 0, 12, 12, 0, 0}));
}

// Lists that name nodes the graph lacks, or claim more entries than they
// hold, give the scores of their sound part.
TEST(NodeBetweenness, ListEntriesOutsideTheGraphArePassedOver) {
  int2way l = listsof(pathabc);
  l[1] = {3, 2, 0, 99};  // 0 and 99 are no nodes
  l[3] = {5, 2};         // claims 5, holds 1
  std::vector<double> bet;
  nodebetweennesskernel(l, bet, 3);
  EXPECT_EQ(bet, (std::vector<double>{0, 0, 2, 0}));
  nodebetweennesskernel(l, bet, 10);  // more nodes than lists: the lists count
  EXPECT_EQ(bet, (std::vector<double>{0, 0, 2, 0}));
}

// ---- proximal betweenness and distance sums -----------------------------------------------

// The last intermediary of each shortest path, by hand: on 1 -> 2 -> 3 node
// 2 (of 1 to 3). On the diamond 1 -> {2, 3} -> 4 -> 5 with a tail 5 -> 6:
// 1 to 4 ends through 2 and 3, half each; 1, 2 and 3 to 5 through 4; 1, 2,
// 3 and 4 to 6 through 5. The first intermediary would credit 2 and 3 with
// 1.5 each (every path from 1), 4 with 4 and 5 with 1.
TEST(ProximalBetweenness, SharesOfTheLastIntermediary) {
  tadjlist l;
  tsvec r;
  fill(l, directedpath);
  EXPECT_TRUE(proximalbetweenness(r, l));
  ASSERT_EQ(r.n, 3);
  EXPECT_FLOAT_EQ(r.getvalue(1), 0);
  EXPECT_FLOAT_EQ(r.getvalue(2), 1);
  EXPECT_FLOAT_EQ(r.getvalue(3), 0);
  const graph tailed{"diamond with a tail", 6, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 6}}, true};
  const struct {
    const graph& g;
    std::vector<float> want;
  } cases[] = {{diamond, {0, 0.5F, 0.5F, 3, 0}}, {tailed, {0, 0.5F, 0.5F, 3, 4, 0}}};
  for (const auto& c : cases) {
    fill(l, c.g);
    r = tsvec();
    ASSERT_TRUE(proximalbetweenness(r, l));
    for (int i = 1; i <= c.g.n; ++i) EXPECT_FLOAT_EQ(r.getvalue(i), c.want[static_cast<std::size_t>(i - 1)]) << i;
  }
}

TEST(DistanceSums, FarnessAndReciprocalSumsWithTheUnreachedValue) {
  tadjlist l;
  fill(l, directedpath);
  tsvec bet, far;
  tdvec rcl;
  EXPECT_TRUE(betweennessanddistancesums(l, bet, far, rcl, nullptr, 0));
  const std::vector<float> b{0, 1, 0}, f0{3, 1, 0}, r{1.5f, 1, 0};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(bet.getvalue(i), b[i - 1]);
    EXPECT_FLOAT_EQ(far.getvalue(i), f0[i - 1]);
    EXPECT_DOUBLE_EQ(rcl.getvalue(i), r[i - 1]);
  }
  betweennessanddistancesums(l, bet, far, rcl, nullptr, 10);
  EXPECT_FLOAT_EQ(far.getvalue(2), 11);  // 1 step to 3, node 1 unreached
  EXPECT_FLOAT_EQ(far.getvalue(3), 20);

  // The bar: its minimum, every 500th source, its maximum.
  const int n = 1200;
  l.allocate(n, n, 1, true, true);
  for (int i = 1; i < n; ++i) l.addedge(i, i + 1);
  sys::testprogress bar;
  betweennessanddistancesums(l, bet, far, rcl, &bar, 0);
  EXPECT_EQ(bar.positions, (std::vector<std::int64_t>{0, 500, 1000, 1200}));
  // The middle of a path of n nodes lies on (n/2 - 1) x n/2 x 2 ordered pairs.
  EXPECT_FLOAT_EQ(bet.getvalue(n / 2), 2.0f * (n / 2 - 1) * (n / 2));
  EXPECT_FLOAT_EQ(far.getvalue(1), n * (n - 1) / 2.0f);

  // A stop asked through the running monitor is answered, not left unsaid.
  sys::testprogress stop(1);
  sys::progressscope scope("Distances", n);
  EXPECT_FALSE(betweennessanddistancesums(l, bet, far, rcl, nullptr, 0));
}

// ---- geodesic counts and the cube ---------------------------------------------------------

TEST(GeodesicCounts, DistancesAndNumbersOfGeodesics) {
  tadjlist l;
  fill(l, cycle4);
  timat dist, count;
  dist.allocsize(4, 4);
  count.allocsize(4, 4);
  geodesiccounts(l, dist, count);
  EXPECT_EQ(dist.getvalue(1, 3), 2);
  EXPECT_EQ(count.getvalue(1, 3), 2);
  EXPECT_EQ(dist.getvalue(1, 2), 1);
  EXPECT_EQ(count.getvalue(1, 2), 1);
  EXPECT_EQ(dist.getvalue(2, 2), 0);
  EXPECT_EQ(count.getvalue(2, 2), 1);

  fill(l, directedpath);
  geodesictable t;
  ASSERT_TRUE(geodesiccounts(l, t));
  EXPECT_EQ(t.distance(3, 1), -1);
  EXPECT_EQ(t.geodesics(3, 1), 0);
  EXPECT_EQ(t.distance(1, 3), 2);
  EXPECT_EQ(t.geodesics(1, 3), 1);
}

// Corner to corner of a k x k grid there are C(2k - 2, k - 1) geodesics:
// for k = 18, C(34, 17) = 2333606220, more than 32-bit integers hold.
TEST(GeodesicCounts, AnEighteenByEighteenGridPassesThirtyTwoBits) {
  const int k = 18, n = k * k;
  auto id = [k](int r, int c) { return (r - 1) * k + c; };
  tadjlist l;
  l.allocate(n, n, 1, true, true);
  for (int r = 1; r <= k; ++r)
    for (int c = 1; c <= k; ++c) {
      if (c < k) l.addedge(id(r, c), id(r, c + 1));
      if (r < k) l.addedge(id(r, c), id(r + 1, c));
    }
  geodesictable t;
  ASSERT_TRUE(geodesiccounts(l, t));
  EXPECT_EQ(t.distance(1, n), 34);
  EXPECT_EQ(t.geodesics(1, n), 2333606220.0);
  EXPECT_EQ(t.geodesics(id(1, k), id(k, 1)), 2333606220.0);
  EXPECT_EQ(t.geodesics(1, id(3, 3)), 6.0);  // C(4, 2)
  // A 32-bit matrix marks the count it cannot hold as missing, never wraps.
  timat dist, count;
  dist.allocsize(n, n);
  count.allocsize(n, n);
  geodesiccounts(l, dist, count);
  EXPECT_EQ(count.getvalue(1, n), intmissing);
  EXPECT_EQ(count.getvalue(1, id(3, 3)), 6);
  EXPECT_EQ(dist.getvalue(1, n), 34);
}

TEST(GeodesicCube, SharesOfTheGeodesicsThroughEachNode) {
  tadjlist l;
  fill(l, cycle4);
  l.rdvn.allocsize(4, false);
  l.cdvn.allocsize(4, false);
  for (int i = 1; i <= 4; ++i) {
    l.rdvn.setvalue(i, "r" + std::to_string(i));
    l.cdvn.setvalue(i, "c" + std::to_string(i));
  }
  tsmat3 cube;
  ASSERT_TRUE(geodesiccube(l, cube));
  ASSERT_EQ(cube.nr, 4);
  ASSERT_EQ(cube.nc, 4);
  ASSERT_EQ(cube.nm, 4);
  // Only the opposite corners have geodesics with a node between; each of
  // their two geodesics runs through one of the two other nodes.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      for (int k = 1; k <= 4; ++k) {
        const bool opposite = (j - k == 2 || k - j == 2) && i != j && i != k;
        EXPECT_FLOAT_EQ(cube.getvalue(i, j, k), opposite ? 0.5f : 0) << i << "," << j << "," << k;
      }
  EXPECT_FLOAT_EQ(cube.getvalue(2, 1, 3), 0.5f);
  EXPECT_FLOAT_EQ(cube.getvalue(4, 1, 3), 0.5f);
  EXPECT_EQ(cube.rdvn.lget(2), "r2");
  EXPECT_EQ(cube.mdvn.lget(3), "r3");
  EXPECT_EQ(cube.cdvn.lget(4), "c4");

  // On the diamond, 4 carries every geodesic from 1 to 5 (1 x 2 / 2).
  fill(l, diamond);
  ASSERT_TRUE(geodesiccube(l, cube));
  EXPECT_FLOAT_EQ(cube.getvalue(4, 1, 5), 1);
  EXPECT_FLOAT_EQ(cube.getvalue(2, 1, 5), 0.5f);
  EXPECT_FLOAT_EQ(cube.getvalue(2, 1, 4), 0.5f);
  EXPECT_FLOAT_EQ(cube.getvalue(4, 5, 1), 0);
}

TEST(GeodesicCube, RefusesACubeTooLargeBeforeAllocating) {
  tadjlist l;
  fill(l, star);  // 5 x 5 x 5 cells of 4 bytes: 500 bytes
  const std::int64_t keep = geodesiccubelimit;
  geodesiccubelimit = 499;
  sys::scriptedhandler().clear();
  tsmat3 cube;
  std::string refusal;
  EXPECT_FALSE(geodesiccube(l, cube, &refusal));
  geodesiccubelimit = keep;
  EXPECT_EQ(cube.allocnr, 0);
  EXPECT_TRUE(sys::scriptedhandler().shown.empty());  // the command shows it
  EXPECT_EQ(refusal, "ERROR: Cannot build the geodesic cube of 5 nodes: its 5 x 5 x 5 cells need more than 499 bytes.");
  geodesiccubelimit = 500;
  EXPECT_TRUE(geodesiccube(l, cube));
  geodesiccubelimit = keep;
  EXPECT_FLOAT_EQ(cube.getvalue(1, 2, 3), 1);
}
