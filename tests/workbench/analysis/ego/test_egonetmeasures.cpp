// Egonet basic measures on hand-worked ego networks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "workbench/analysis/ego/xegonetmeasures.h"

namespace vt {
namespace {

constexpr double NA = 1E38;

void egotestgraph(bmatrix& m, std::int32_t n, const std::vector<std::pair<int, int>>& arcs, bool both) {
  m.allocsize(n, n);
  m.zerofill();
  for (const auto& [a, b] : arcs) {
    m.iput(a, b, 1);
    if (both) m.iput(b, a, 1);
  }
}

void expectegorow(const smatrix& t, std::int32_t i, const std::vector<double>& want) {
  for (std::int32_t j = 1; j <= 14; ++j) {
    const double got = static_cast<double>(t.fget(i, j));
    const double w = want[static_cast<std::size_t>(j - 1)];
    if (w == NA) {
      EXPECT_GE(got, 1E37) << "row " << i << " column " << j;
    } else {
      EXPECT_NEAR(got, w, 1e-5) << "row " << i << " column " << j;
    }
  }
}

TEST(EgonetMeasures, HandWorkedEgos) {
  // 1 - 2 a pair, 3 alone, 4 a star centre with 5, 6, 7 unconnected.
  // Columns: Size Ties Pairs Density AvgDist Diameter nWeakComp pWeakComp
  // 2StepReach ReachEffic Broker nBroker EgoBetween nEgoBetween.
  bmatrix m;
  egotestgraph(m, 7, {{1, 2}, {4, 5}, {4, 6}, {4, 7}}, true);
  smatrix t;
  egonetmeasurestable(m, "UNDIRECTED.", t);
  ASSERT_EQ(t.nr, 7);
  ASSERT_EQ(t.nc, 14);
  EXPECT_EQ(t.cdvn.sget(1), "Size");
  EXPECT_EQ(t.cdvn.sget(14), "nEgoBetween");
  // One alter: its reach is itself (ego left out): 100 / 6; its one
  // neighbour is ego, so the degree sum is 0 and ReachEffic missing.
  expectegorow(t, 1, {1, 0, 0, NA, 0, 0, 1, 100, 100.0 / 6, NA, 0, NA, 0, NA});
  expectegorow(t, 3, std::vector<double>(14, 0));
  // k = 3 unconnected alters: Broker k(k - 1)/2 = 3, nBroker 1, ego
  // betweenness 3 (halved), normalised 100 x 6 / 6.
  expectegorow(t, 4, {3, 0, 6, 0, NA, NA, 3, 100, 50, NA, 3, 1, 3, 100});
}

TEST(EgonetMeasures, DirectionsAndReach) {
  // Ego 1 -> 2, 1 -> 3, 2 -> 3 one way, 3 -> 4.
  bmatrix m;
  egotestgraph(m, 4, {{1, 2}, {1, 3}, {2, 3}, {3, 4}}, false);
  smatrix t;
  egonetmeasurestable(m, "out", t);
  // Alters 2 and 3 tied one way: one weak component, 3 cannot reach 2, so
  // AvgDist and Diameter are missing. Ties 1, Pairs 2, Density 50, Broker
  // 1/2. Reach {2, 3, 4}: 100; neighbours other than ego: 2 has 3; 3 has
  // 2 and 4: 3 in all, ReachEffic 100 x 3 / (2 + 3). Ego's betweenness in
  // 1 -> 2, 1 -> 3, 2 -> 3: none (not symmetric, no pair through 1).
  expectegorow(t, 1, {2, 1, 2, 50, NA, NA, 1, 50, 100, 60, 0.5, 0.5, 0, 0});
  // In-neighbourhood of 3: alters 1 and 2, tied 1 -> 2: AvgDist missing again.
  egonetmeasurestable(m, "IN-NEIGHBORHOOD", t);
  EXPECT_EQ(t.fget(3, 1), 2);
  EXPECT_GE(static_cast<double>(t.fget(3, 5)), 1E37);
  // Another first letter: nobody has alters.
  egonetmeasurestable(m, "X", t);
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(t.fget(i, 1), 0);
}

TEST(EgonetMeasures, ConnectedAltersHaveDistances) {
  // Ego 1 with alters 2, 3, 4 on a path 2 - 3 - 4 (both ways): distances
  // 1, 2, 1 each way: AvgDist 8/6, Diameter 2; ego lies between 2 and 4
  // only as one of two geodesics: 2 x 1/2 halved = 1/2.
  bmatrix m;
  egotestgraph(m, 4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {3, 4}}, true);
  smatrix t;
  egonetmeasurestable(m, "U", t);
  EXPECT_NEAR(static_cast<double>(t.fget(1, 5)), 8.0 / 6, 1e-6);
  EXPECT_EQ(t.fget(1, 6), 2);
  EXPECT_EQ(t.fget(1, 7), 1);
  EXPECT_NEAR(static_cast<double>(t.fget(1, 13)), 0.5, 1e-6);
  EXPECT_NEAR(static_cast<double>(t.fget(1, 4)), 100 * 4.0 / 6, 1e-4);
}

}  // namespace
}  // namespace vt
