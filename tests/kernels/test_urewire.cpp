// Rewiring towards clustering and distance objectives on hand-worked graphs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/uglobalrandom.h"
#include "kernels/cohesion/urewire.h"
#include "platform/system/progress.h"

namespace vt {
namespace {

rewiregraph rwgraph(std::int32_t n, const std::vector<std::pair<int, int>>& edges) {
  rewiregraph g(n);
  for (const auto& [i, j] : edges) {
    g.set(i, j, true);
    g.set(j, i, true);
  }
  return g;
}

rewiregraph rwcycle(std::int32_t n) {
  std::vector<std::pair<int, int>> e;
  for (int i = 1; i <= n; ++i) e.emplace_back(i, i % n + 1);
  return rwgraph(n, e);
}

bool rwsymmetric(const rewiregraph& g) {
  for (int i = 1; i <= g.n; ++i)
    for (int j = 1; j <= g.n; ++j)
      if (g.tie(i, j) != g.tie(j, i)) return false;
  return true;
}

TEST(rewire, MeasuresOnHandWorkedGraphs) {
  // The 4-cycle: no neighbours tied; from each node distances 1, 1, 2.
  const rewiregraph c4 = rwcycle(4);
  EXPECT_EQ(rewireclustering(c4, true), 0);
  EXPECT_EQ(rewiretotaldistance(c4), 16);
  // The 4-cycle with 1-2 moved to 1-3: node 1 {3, 4} and node 4 {1, 3}
  // closed (density 1, one pair each), node 3 {1, 2, 4} one tie of three
  // pairs, node 2 a single neighbour. Weighted (1 + 1 + 1) / 5, unweighted
  // (1 + 1 + 1/3) / 3.
  const rewiregraph chord = rwgraph(4, {{2, 3}, {3, 4}, {4, 1}, {1, 3}});
  EXPECT_DOUBLE_EQ(rewireclustering(chord, true), 0.6);
  EXPECT_DOUBLE_EQ(rewireclustering(chord, false), 7.0 / 9.0);
  // Disconnected: both undefined.
  const rewiregraph split = rwgraph(4, {{1, 2}, {3, 4}});
  EXPECT_GE(rewireclustering(split, true), 1E37);
  EXPECT_GE(rewiretotaldistance(split), 1E37);
}

TEST(rewire, MovesLimitsAndInvariants) {
  globalseed = 12345;
  // Complete and empty: one list is empty, nothing is tried.
  rewiregraph k4 = rwgraph(4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}});
  EXPECT_EQ(rewire(k4, {}).candidates, 0);
  rewiregraph none(4);
  EXPECT_EQ(rewire(none, {}).candidates, 0);

  // A limit of 1 ends at the first accepted move; every move from the
  // 4-cycle to a chord raises the coefficient from 0 to 0.6.
  rewiregraph c4 = rwcycle(4);
  rewireoptions one;
  one.maxchanges = 1;
  rewireoutcome r = rewire(c4, one);
  EXPECT_EQ(r.accepted, 1);
  EXPECT_EQ(r.candidates, 1);
  EXPECT_DOUBLE_EQ(r.cc, 0.6);
  EXPECT_EQ(c4.ties(), 8);

  // Maximising on a longer cycle: ties kept, symmetric, never disconnected,
  // and the coefficient reached is the one of the network left.
  rewiregraph c8 = rwcycle(8);
  r = rewire(c8, {});
  EXPECT_GT(r.accepted, 0);
  EXPECT_EQ(c8.ties(), 16);
  EXPECT_TRUE(rwsymmetric(c8));
  EXPECT_LT(rewiretotaldistance(c8), 1E37);
  EXPECT_DOUBLE_EQ(rewireclustering(c8, true), r.cc);
  EXPECT_GT(r.cc, 0);

  // Towards a random graph from a ring lattice (each node tied to two on
  // either side): a long chord for a local tie lowers both measures, and a
  // two-objective move is kept only when both fall.
  std::vector<std::pair<int, int>> lattice;
  for (int i = 1; i <= 12; ++i) {
    lattice.emplace_back(i, i % 12 + 1);
    lattice.emplace_back(i, (i + 1) % 12 + 1);
  }
  rewiregraph ring = rwgraph(12, lattice);
  const double cc0 = rewireclustering(ring, true), d0 = rewiretotaldistance(ring);
  rewireoptions down;
  down.objective = 5;
  r = rewire(ring, down);
  EXPECT_GT(r.accepted, 0);
  EXPECT_EQ(ring.ties(), 48);
  EXPECT_LT(r.cc, cc0);
  EXPECT_LT(r.distance, d0);
  EXPECT_DOUBLE_EQ(rewiretotaldistance(ring), r.distance);
}

TEST(rewire, StopIsAskedPerCandidate) {
  globalseed = 7;
  rewiregraph c8 = rwcycle(8);
  sys::testprogress stop(5);
  const rewireoutcome r = rewire(c8, {});
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.candidates, 4);
  EXPECT_EQ(c8.ties(), 16);
}

}  // namespace
}  // namespace vt
