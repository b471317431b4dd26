// Fragmentation kernels on hand-worked graphs: the ordered-pair counts of the
// node-list kernels and the components and distance weights of the
// adjacency-list kernels, with and without a removed node.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/matrices/utsmat.h"
#include "kernels/centrality/ufragmentation.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"
#include "tests/kernels/graphs.h"

using namespace vt;

namespace {

constexpr double fragNA = 1E38;

void expectvalue(double got, double want, const std::string& what) {
  if (want == fragNA) EXPECT_GE(got, 1E37) << what;
  else EXPECT_NEAR(got, want, 1e-6) << what;
}

void fragmatrix(tsmat& x, std::int32_t n, const test::edges& e, bool undirected) {
  ASSERT_TRUE(x.allocsize(n, n));
  x.zerofill(true);
  for (auto [i, j] : e) {
    x.fput(i, j, 1);
    if (undirected) x.fput(j, i, 1);
  }
}

struct fragcase {
  std::string name;
  std::int32_t n;
  test::edges e;
  bool undirected;
  double frag, dwfrag;        // networkfragmentation
  double f, dwf;              // whole-network F and DWF
  std::vector<double> pif;    // nodefragmentation column 3
  std::vector<double> dwpif;  // nodedwfragmentation column 2
};

}  // namespace

TEST(Fragmentation, WholeNetworkAndNodeLevelCases) {
  const std::vector<fragcase> cases = {
      // Path 1-2-3: 6 pairs at distances 1, 1, 1, 1, 2, 2. Without node 2 no
      // pair is left (D 1); without 1 the pair 2-3 remains (D 0).
      {"path", 3, {{1, 2}, {2, 3}}, true, 0, 1.0 / 6, 0, 1.0 / 6, {fragNA, fragNA, fragNA}, {-0.2, 1, -0.2}},
      // No ties: every pair is unreachable; 1 - D is 0, so DW-PIF is missing.
      {"empty", 3, {}, true, 1, 1, 1, 1, {0, 0, 0}, {fragNA, fragNA, fragNA}},
      // K4: all pairs adjacent, with or without any node.
      {"complete",
       4,
       {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},
       true,
       0,
       0,
       0,
       0,
       {fragNA, fragNA, fragNA, fragNA},
       {0, 0, 0, 0}},
      // Two pairs: 8 of 12 ordered pairs apart, F = 1 - 4/12; without node 1
      // F_v = 1 - 2/12, so PIF = (10/12 - 8/12) / (8/12) = 1/4.
      {"twopairs",
       4,
       {{1, 2}, {3, 4}},
       true,
       8.0 / 12,
       8.0 / 12,
       1 - 4.0 / 12,
       8.0 / 12,
       {0.25, 0.25, 0.25, 0.25},
       {0, 0, 0, 0}},
      // One node: no pair at all.
      {"single", 1, {}, true, fragNA, fragNA, fragNA, 0, {fragNA}, {0}},
  };
  for (const fragcase& c : cases) {
    SCOPED_TRACE(c.name);
    tnodelist g;
    test::build(g, c.n, c.e, c.undirected);
    const fragmentationvalues v = networkfragmentation(g);
    expectvalue(v.frag, c.frag, "Frag");
    expectvalue(v.dwfrag, c.dwfrag, "DwFrag");

    tsmat x, y3, y2;
    fragmatrix(x, c.n, c.e, c.undirected);
    ASSERT_TRUE(y3.allocsize(c.n, 3));
    ASSERT_TRUE(y2.allocsize(c.n, 2));
    expectvalue(nodefragmentation(x, y3), c.f, "F");
    expectvalue(nodedwfragmentation(x, y2), c.dwf, "DWF");
    for (std::int32_t i = 1; i <= c.n; ++i) {
      expectvalue(y3.fget(i, 3), c.pif[static_cast<std::size_t>(i - 1)], "PIF " + std::to_string(i));
      expectvalue(y2.fget(i, 2), c.dwpif[static_cast<std::size_t>(i - 1)], "DW-PIF " + std::to_string(i));
    }
  }
}

TEST(Fragmentation, RemovedNodeCountsAndBlocksPaths) {
  // Two pairs: removing node 1 leaves components {2} and {3, 4}.
  tadjlist two;
  test::build(two, 4, {{1, 2}, {3, 4}}, true);
  const componentresult r = componentfragmentation(two, {1});
  EXPECT_EQ(r.k, 2);
  EXPECT_NEAR(r.f, 1 - 2.0 / 12, 1e-9);
  // Node 2 of the path blocks the only route between 1 and 3.
  tadjlist path;
  test::build(path, 3, {{1, 2}, {2, 3}}, true);
  EXPECT_NEAR(dwfragmentation(path, {2}), 1, 1e-9);
  EXPECT_NEAR(dwfragmentation(path, {}), 1.0 / 6, 1e-9);
  // Numbers outside the nodes remove nothing.
  EXPECT_EQ(componentfragmentation(path, {0, 9}).k, 1);
  // Everybody removed: no pair, DWF 0.
  EXPECT_EQ(dwfragmentation(path, {1, 2, 3}), 0);
  tadjlist one;
  test::build(one, 1, {}, true);
  EXPECT_GE(componentfragmentation(one, {}).f, 1E37);
}

TEST(Fragmentation, DirectedComponentsFollowTheStartNode) {
  // 1 -> 2 -> 3: node 1 reaches everybody, one component; 3 -> 2 -> 1: each
  // start reaches only nodes already taken, three components.
  tadjlist down, up;
  test::build(down, 3, {{1, 2}, {2, 3}}, false);
  test::build(up, 3, {{3, 2}, {2, 1}}, false);
  EXPECT_EQ(componentfragmentation(down, {}).k, 1);
  EXPECT_NEAR(componentfragmentation(down, {}).f, 0, 1e-9);
  EXPECT_EQ(componentfragmentation(up, {}).k, 3);
  EXPECT_NEAR(componentfragmentation(up, {}).f, 1, 1e-9);
  // Reached pairs (1,2), (2,3) at 1 and (1,3) at 2 of 6: 1 - 2.5/6.
  EXPECT_NEAR(dwfragmentation(down, {}), 1 - 2.5 / 6, 1e-9);
  tnodelist g;
  test::build(g, 3, {{1, 2}, {2, 3}}, false);
  EXPECT_NEAR(networkfragmentation(g).frag, 3.0 / 6, 1e-9);
}

TEST(Fragmentation, WithoutANodeLeavesItsPairsOut) {
  // Path 1-2-3 with node 3 isolated: given v = 3 only the pairs (1,2) and
  // (2,1) count, both adjacent; with v = 0 the four pairs of 3 are unreachable.
  tnodelist g;
  test::build(g, 3, {{1, 2}, {2, 3}}, true);
  g.isolatenode(3);
  const fragmentationvalues out = networkfragmentationwithout(g, 3);
  EXPECT_NEAR(out.frag, 0, 1e-9);
  EXPECT_NEAR(out.dwfrag, 0, 1e-9);
  const fragmentationvalues kept = networkfragmentationwithout(g, 0);
  EXPECT_NEAR(kept.frag, 4.0 / 6, 1e-9);
  EXPECT_NEAR(kept.dwfrag, 1 - 2.0 / 6, 1e-9);
  // Out of range: nothing left out. Two nodes without one: no pair remains.
  EXPECT_NEAR(networkfragmentationwithout(g, 7).frag, 4.0 / 6, 1e-9);
  tnodelist pair;
  test::build(pair, 2, {{1, 2}}, true);
  EXPECT_GE(networkfragmentationwithout(pair, 1).frag, 1E37);
}
