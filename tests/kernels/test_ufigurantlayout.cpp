// The Figurant scaling: distances, the start placement and the first
// displacement worked by hand, the step limits, and the same picture on
// one or several threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "foundation/uglobalrandom.h"
#include "kernels/scaling/ufigurantlayout.h"
#include "platform/system/parallel.h"

namespace vt::test {
namespace {

std::unique_ptr<simatrix> figurantnet(std::int32_t n, const std::vector<std::pair<int, int>>& arcs) {
  auto m = std::make_unique<simatrix>();
  EXPECT_EQ(m->allocsize(n, n), 0);
  for (auto [i, j] : arcs) m->iput(i, j, 1);
  return m;
}

std::vector<float> figurantd(const std::unique_ptr<simatrix>& m) {
  std::vector<float> d;
  figurantdistances(*m, d);
  return d;
}

TEST(figurantlayout, DistancesAreStepsEitherWayAndNForNoPath) {
  // 1 -> 2 one way only, 2 - 3 both ways, 4 alone.
  const std::vector<float> d = figurantd(figurantnet(4, {{1, 2}, {2, 3}, {3, 2}}));
  const std::vector<float> want = {0, 1, 2, 4,  //
                                   1, 0, 1, 4,  //
                                   2, 1, 0, 4,  //
                                   4, 4, 4, 0};
  EXPECT_EQ(d, want);
}

TEST(figurantlayout, APathIsPlacedOnALineAndStopsAtOnce) {
  // Path 1-2-3-4: the pair (1, 4) at 0 and 3, anchor 2 by its zero excess,
  // 3 at (9 + 4 - 1) / 6 = 2; all shifted by -1.5. City-block distances
  // then equal the steps: stress 0, kept at step 1, unchanged at step 2.
  const std::vector<float> d = figurantd(figurantnet(4, {{1, 2}, {2, 3}, {3, 4}}));
  std::vector<float> c;
  figurantstart(d, 4, c);
  EXPECT_EQ(c, (std::vector<float>{-1.5f, 0, -0.5f, 0, 0.5f, 0, 1.5f, 0}));
  const figurantrun r = figurantlayout(d, 4, c);
  EXPECT_EQ(r.steps, 2);
  EXPECT_EQ(r.stress, 0);
  EXPECT_EQ(c, (std::vector<float>{-1.5f, 0, -0.5f, 0, 0.5f, 0, 1.5f, 0}));
}

TEST(figurantlayout, TriangleStartStressAndDisplacement) {
  // All distances 1: pair (1, 2) at -0.5 and 0.5, the third at
  // (1 - 1/2 - 0.5, sqrt(1 - 1/4)) = (0, h).
  const std::vector<float> d = figurantd(figurantnet(3, {{1, 2}, {2, 3}, {3, 1}}));
  std::vector<float> c;
  figurantstart(d, 3, c);
  const double h = std::sqrt(0.75);
  EXPECT_EQ(c[0], -0.5f);
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(c[2], 0.5f);
  EXPECT_EQ(c[3], 0);
  EXPECT_NEAR(c[4], 0, 1e-7);
  EXPECT_NEAR(c[5], h, 1e-6);
  // Pairs (1,3) and (2,3) are t = 0.5 + h apart, (1,2) exactly 1.
  std::vector<float> g;
  const double t = 0.5 + h, r = 1 / t - 1;
  const double stress = figurantgradient(d, 3, c, g);
  EXPECT_NEAR(stress, std::sqrt(2 * (t - 1) * (t - 1) / (1 + 2 * t)), 1e-6);
  const std::vector<double> want = {-r * 0.5, -r * h, r * 0.5, -r * h, 0, 2 * r * h};
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(g[k], want[k], 1e-6) << k;
  // The first trial is the start itself: its stress is always kept.
  std::vector<float> x;
  figurantmove(c, std::vector<float>(6, 0.0f), x);
  EXPECT_EQ(x, c);
  const figurantrun run = figurantlayout(d, 3, c);
  EXPECT_GE(run.steps, 1);
  EXPECT_LE(run.stress, stress);
}

TEST(figurantlayout, FewActorsAndStepLimits) {
  std::vector<float> c;
  EXPECT_EQ(figurantlayout({0}, 1, c).steps, 0);
  EXPECT_EQ(c, (std::vector<float>{0, 0}));
  // Two actors without a tie are n = 2 apart, centred on the x axis.
  EXPECT_EQ(figurantlayout({0, 2, 2, 0}, 2, c).steps, 0);
  EXPECT_EQ(c, (std::vector<float>{-1, 0, 1, 0}));
  EXPECT_EQ(figurantsteplimit(50), 50);
  EXPECT_EQ(figurantsteplimit(51), 25);
  for (std::int32_t n : {50, 51}) {
    globalseed = 7;
    std::vector<std::pair<int, int>> arcs;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (i != j && random() < 0.08) arcs.emplace_back(i, j);
    const figurantrun r = figurantlayout(figurantd(figurantnet(n, arcs)), n, c);
    EXPECT_GE(r.steps, 1);
    EXPECT_LE(r.steps, figurantsteplimit(n));
  }
}

TEST(figurantlayout, TrialsThatRunAwayAreNeverKept) {
  // A sparse network of 1,000 actors: the displacements sum over every
  // partner, so the trials overshoot until their coordinates overflow; their
  // stress is no number and the start's stays the best.
  const std::int32_t n = 1000;
  std::uint32_t seed = 4242;
  std::vector<std::pair<int, int>> arcs;
  for (int i = 1; i <= n; ++i)
    for (int k = 0; k < 2; ++k) {
      seed = seed * 1103515245u + 12345u;
      const int j = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n)) + 1;
      if (j != i) arcs.emplace_back(i, j);
    }
  const std::vector<float> d = figurantd(figurantnet(n, arcs));
  std::vector<float> start, c, g;
  figurantstart(d, n, start);
  const double first = figurantgradient(d, n, start, g);
  const figurantrun r = figurantlayout(d, n, c);
  EXPECT_EQ(r.steps, 25);
  EXPECT_GT(r.stress, 0);
  EXPECT_LE(r.stress, first);
  for (float v : c) ASSERT_TRUE(std::isfinite(v));
}

TEST(figurantlayout, SameResultOnOneOrManyThreads) {
  const std::int32_t n = 300;
  globalseed = 11;
  std::vector<std::pair<int, int>> arcs;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      if (i != j && random() < 0.01) arcs.emplace_back(i, j);
  const auto net = figurantnet(n, arcs);
  std::vector<std::vector<float>> pictures;
  std::vector<double> stresses;
  for (int threads : {1, 3, 8}) {
    sys::setthreadcount(threads);
    std::vector<float> c;
    stresses.push_back(figurantlayout(figurantd(net), n, c).stress);
    pictures.push_back(c);
  }
  sys::setthreadcount(0);
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[0], pictures[2]);
  EXPECT_EQ(stresses[0], stresses[2]);
  EXPECT_GT(stresses[0], 0);
  for (float v : pictures[0]) ASSERT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace vt::test
