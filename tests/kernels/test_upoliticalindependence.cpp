// Political independence on hand-worked graphs: the star of the definition,
// the distance limit, isolates, the count method and its failed powers, and
// the positive scores over paths that run through negative ties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "kernels/centrality/upoliticalindependence.h"

using namespace vt;

namespace {

// An undirected network of n nodes from (i, j, value) ties (1-based); arcs
// wherever a value is set.
politicalindependenceinput pligraph(std::int32_t n, const std::vector<std::tuple<int, int, double>>& ties) {
  politicalindependenceinput in;
  in.n = n;
  in.value.assign(static_cast<std::size_t>(n * n), 0);
  in.arcs.assign(static_cast<std::size_t>(n), {});
  for (const auto& [i, j, v] : ties) {
    in.value[static_cast<std::size_t>((i - 1) * n + j - 1)] = v;
    in.value[static_cast<std::size_t>((j - 1) * n + i - 1)] = v;
    in.arcs[static_cast<std::size_t>(i - 1)].push_back(j - 1);
    in.arcs[static_cast<std::size_t>(j - 1)].push_back(i - 1);
  }
  in.maxdist = n - 1;
  return in;
}

politicalindependenceinput plistar(std::int32_t leaves, double value) {
  std::vector<std::tuple<int, int, double>> ties;
  for (int k = 2; k <= leaves + 1; ++k) ties.emplace_back(1, k, value);
  return pligraph(leaves + 1, ties);
}

TEST(PoliticalIndependence, StarScoresByMethodAndDistanceLimit) {
  // Centre: every tie at d = 0. A leaf: its own tie at 0, the k - 1 others
  // at 1. Method 2 raises each value to x: 2^0.5 per tie.
  struct plicase {
    int method;
    double value, x;
    std::int32_t maxdist;
    double centre, leaf;
  } cases[] = {
      {1, 1, 1, 4, 4, 1 - 0.8 * 3}, {2, 2, 0.5, 4, 4 * std::sqrt(2.0), std::sqrt(2.0) * (1 - 0.8 * 3)},
      {1, 1, 1, 0, 4, 1},           {2, 2, 0.5, 0, 4 * std::sqrt(2.0), std::sqrt(2.0)},
      {3, 1, 1, 0, 0, 0},
  };
  for (const plicase& c : cases) {
    politicalindependenceinput in = plistar(4, c.value);
    in.beta = -0.8;
    in.method = c.method;
    in.x = c.x;
    in.maxdist = c.maxdist;
    const politicalindependenceresult r = politicalindependence(in, nullptr);
    EXPECT_NEAR(r.score[0], c.centre, 1e-9) << "method " << c.method << " maxdist " << c.maxdist;
    for (std::size_t leaf = 1; leaf < 5; ++leaf) EXPECT_NEAR(r.score[leaf], c.leaf, 1e-9) << "method " << c.method;
    EXPECT_TRUE(r.faults.empty());
  }
}

TEST(PoliticalIndependence, IsolateMissingAndPartialsPerArc) {
  politicalindependenceinput in = pligraph(3, {{1, 2, 3}});
  in.beta = -0.5;
  std::vector<float> partials(27, 0);
  const politicalindependenceresult r = politicalindependence(in, partials.data());
  EXPECT_NEAR(r.score[0], 3, 1e-9);
  EXPECT_NEAR(r.score[1], 3, 1e-9);
  EXPECT_GE(r.score[2], 1E37);
  // Level 1 (ego 1): both arcs of the tie at d = 0; nothing for the isolate.
  EXPECT_FLOAT_EQ(partials[0 * 9 + 0 * 3 + 1], 3);
  EXPECT_FLOAT_EQ(partials[0 * 9 + 1 * 3 + 0], 3);
  for (std::size_t k = 18; k < 27; ++k) EXPECT_EQ(partials[k], 0);
}

TEST(PoliticalIndependence, CountMethodAndItsFailedPower) {
  // Path a - b (+1) - c (-1). From a: P(0) = 1 ({a, b}), N(1) = 1 ({b, c}),
  // so 1 - beta. From b both ties are at 0: 1 - 1. From c: N(0) = 1,
  // P(1) = 1: -1 + beta.
  politicalindependenceinput in = pligraph(3, {{1, 2, 1}, {2, 3, -1}});
  in.beta = -0.8;
  in.method = 3;
  in.x = 1;
  politicalindependenceresult r = politicalindependence(in, nullptr);
  EXPECT_NEAR(r.score[0], 1.8, 1e-9);
  EXPECT_NEAR(r.score[1], 0, 1e-9);
  EXPECT_NEAR(r.score[2], -1.8, 1e-9);
  // x < 0: N(0) = 0 for a has no power; the sum stops before anything is added.
  in.x = -0.5;
  r = politicalindependence(in, nullptr);
  EXPECT_EQ(r.score[0], 0);
  ASSERT_FALSE(r.faults.empty());
  EXPECT_EQ(r.faults[0], "Ego: 1, maxdist: 2, poscnt: 1");
}

TEST(PoliticalIndependence, ExponentAndItsUndefinedCases) {
  double x = 0;
  ASSERT_TRUE(politicalindependencex(-0.8, 0.95, 4, x));
  EXPECT_NEAR(x, (std::log(2.0) - std::log(0.8)) * 0.95 / std::log(4.0), 1e-12);
  EXPECT_FALSE(politicalindependencex(-0.8, 0.95, 1, x));  // ln 1 = 0
  EXPECT_FALSE(politicalindependencex(0, 0.95, 4, x));     // ln 0
  ASSERT_TRUE(politicalindependencex(-0.8, 0.95, 0, x));   // no ties
  EXPECT_EQ(x, 1);
}

TEST(PoliticalIndependence, NegativeTiesCarryPathsButScoreNothing) {
  // Groups {1, 2} and {3, 4} of positive ties, a negative tie 2 - 3, and a
  // pair 5 - 6 tied only negatively. Scored: the positive values alone.
  politicalindependenceinput in = pligraph(6, {{1, 2, 1}, {3, 4, 1}, {2, 3, 1}, {5, 6, 1}});
  std::fill(in.value.begin(), in.value.end(), 0.0);
  in.value[0 * 6 + 1] = in.value[1 * 6 + 0] = 1;
  in.value[2 * 6 + 3] = in.value[3 * 6 + 2] = 1;
  in.beta = -0.8;
  const politicalindependenceresult r = politicalindependence(in, nullptr);
  // From 1: 1 - 2 at d = 0; 3 - 4 at d = min(2, 3) = 2.
  EXPECT_NEAR(r.score[0], 1 + 0.64, 1e-9);
  // From 2: 1 - 2 at 0, 3 - 4 at 1.
  EXPECT_NEAR(r.score[1], 1 - 0.8, 1e-9);
  EXPECT_EQ(r.score[4], 0);
  EXPECT_EQ(r.score[5], 0);
}

}  // namespace
