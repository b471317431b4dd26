// Rewiring towards clustering and distance objectives on hand-worked graphs.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/vectors/uintvecops.h"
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

// The search as written down, every candidate priced by the two full
// measures: the kernel keeps its measures up to date move by move and must
// reach the very same moves, network and values.
rewireoutcome rwreference(rewiregraph& g, const rewireoptions& o) {
  rewireoutcome r;
  using pair = std::pair<std::int32_t, std::int32_t>;
  std::vector<pair> ties(1), nonties(1);
  for (std::int32_t i = 2; i <= g.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) (g.tie(i, j) || g.tie(j, i) ? ties : nonties).emplace_back(i, j);
  const auto t = static_cast<std::int32_t>(ties.size()) - 1, u = static_cast<std::int32_t>(nonties.size()) - 1;
  r.cc = rewireclustering(g, o.weighted);
  r.distance = rewiretotaldistance(g);
  if (t == 0 || u == 0) return r;
  const auto setpair = [&g](const pair& p, bool on) {
    g.set(p.first, p.second, on);
    g.set(p.second, p.first, on);
  };
  const auto defined = [](double x) { return x < 1E37; };
  const auto better = [](double now, double before, bool up) { return up ? now > before : now < before; };
  const bool two = o.objective >= 5, ccscore = o.objective <= 2;
  const bool maxcc = o.objective == 1 || o.objective == 7 || o.objective == 8;
  const bool maxd = o.objective == 3 || o.objective == 6 || o.objective == 8;
  std::set<std::int64_t> changed;
  std::vector<std::int32_t> torder(static_cast<std::size_t>(t) + 1), uorder(static_cast<std::size_t>(u) + 1);
  for (std::int32_t k = 0; k <= t; ++k) torder[static_cast<std::size_t>(k)] = k;
  for (std::int32_t k = 0; k <= u; ++k) uorder[static_cast<std::size_t>(k)] = k;
  bool done = false;
  std::int64_t passaccepted = 0;
  do {
    ++r.passes;
    passaccepted = 0;
    intcellshuffle(torder, t);
    intcellshuffle(uorder, u);
    for (std::int32_t a = 1; a <= t && !done; ++a)
      for (std::int32_t b = 1; b <= u && !done; ++b) {
        const auto ta = static_cast<std::size_t>(torder[static_cast<std::size_t>(a)]);
        const auto ub = static_cast<std::size_t>(uorder[static_cast<std::size_t>(b)]);
        const pair removed = ties[ta], added = nonties[ub];
        const bool forth = g.tie(removed.first, removed.second), back = g.tie(removed.second, removed.first);
        setpair(removed, false);
        setpair(added, true);
        ++r.candidates;
        const double cc = rewireclustering(g, o.weighted), d = rewiretotaldistance(g);
        bool accept = false;
        if (two) {
          accept = defined(cc) && defined(d) && better(cc, r.cc, maxcc) && better(d, r.distance, maxd);
        } else {
          const double now = ccscore ? cc : d, before = ccscore ? r.cc : r.distance;
          accept = !defined(before) || (defined(now) && better(now, before, ccscore ? maxcc : maxd));
        }
        if (!accept) {
          setpair(added, false);
          g.set(removed.first, removed.second, forth);
          g.set(removed.second, removed.first, back);
          continue;
        }
        r.cc = cc;
        r.distance = d;
        ++r.accepted;
        ++passaccepted;
        ties[ta] = added;
        nonties[ub] = removed;
        if (two) {
          if (passaccepted >= o.maxchanges) done = true;
        } else {
          changed.insert(static_cast<std::int64_t>(removed.second) +
                         static_cast<std::int64_t>(g.n) * (removed.first - 1));
          if (static_cast<std::int64_t>(changed.size()) >= o.maxchanges) done = true;
        }
      }
  } while (!done && passaccepted > 0 && r.passes < o.maxpasses);
  return r;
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

  // An undone move leaves the network as it was, one-way ties included:
  // nothing lowers the coefficient of a 6-cycle (0), so every candidate is
  // undone.
  rewiregraph arrows = rwcycle(6);
  arrows.set(2, 1, false);
  arrows.set(4, 3, false);
  const rewiregraph before = arrows;
  rewireoptions lower;
  lower.objective = 2;
  r = rewire(arrows, lower);
  EXPECT_GT(r.candidates, 0);
  EXPECT_EQ(r.accepted, 0);
  EXPECT_EQ(arrows.a, before.a);
}

TEST(rewire, SameMovesAsFullRecomputeOnRandomNetworks) {
  // Sparse and dense, one-way ties among the symmetric ones, split networks
  // (measures missing at the start), sparse enough for long paths, and a
  // loop on the diagonal; every objective, both clustering forms.
  struct rwcase {
    std::int32_t n, ties;
    bool oneway, split;
    std::uint32_t seed;
  };
  const std::vector<rwcase> cases = {{9, 12, false, false, 1}, {10, 30, false, false, 2}, {11, 16, true, false, 3},
                                     {12, 20, false, true, 4}, {8, 9, true, true, 5},     {13, 40, true, false, 6},
                                     {20, 8, true, false, 7}};
  for (const rwcase& c : cases)
    for (std::int32_t objective = 1; objective <= 8; ++objective)
      for (bool weighted : {true, false}) {
        globalseed = c.seed;
        rewiregraph g(c.n);
        const std::int32_t half = c.split ? c.n / 2 : c.n;
        for (std::int32_t i = 1; i <= c.n; ++i) {
          // A ring (two when split), so most starts are connected.
          const std::int32_t next = i < half ? i + 1 : (i == half ? 1 : (i < c.n ? i + 1 : half + 1));
          g.set(i, next, true);
          g.set(next, i, true);
        }
        for (std::int32_t e = 0; e < c.ties; ++e) {
          const auto a = static_cast<std::int32_t>(1 + randombelow(static_cast<std::uint32_t>(c.n)));
          const auto b = static_cast<std::int32_t>(1 + randombelow(static_cast<std::uint32_t>(c.n)));
          if (a == b) continue;
          g.set(a, b, true);
          if (!c.oneway || randombelow(3) != 0) g.set(b, a, true);
        }
        g.set(2, 2, true);
        rewiregraph h = g;
        rewireoptions o;
        o.objective = objective;
        o.weighted = weighted;
        o.maxpasses = 3;
        const std::uint32_t seed = globalseed;
        const rewireoutcome want = rwreference(h, o);
        globalseed = seed;
        const rewireoutcome got = rewire(g, o);
        SCOPED_TRACE(testing::Message() << "n " << c.n << " seed " << c.seed << " objective " << objective
                                        << " weighted " << weighted);
        EXPECT_EQ(got.candidates, want.candidates);
        EXPECT_EQ(got.accepted, want.accepted);
        EXPECT_EQ(got.passes, want.passes);
        EXPECT_EQ(got.cc, want.cc);
        EXPECT_EQ(got.distance, want.distance);
        EXPECT_EQ(g.a, h.a);
      }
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
