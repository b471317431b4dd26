// Maximal groups in the order of the enumeration, on graphs worked by hand,
// and against every maximal clique found by brute force on random graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/matrices/utimat.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/groups/umaximalgroups.h"
#include "platform/system/progress.h"

namespace vt::test {
namespace {

using groups = std::vector<std::vector<std::int32_t>>;
using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The clique coding: 1 for a tie, n for none, diagonal 0.
void coded(timat& m, std::int32_t n, const pairs& e) {
  ASSERT_TRUE(m.allocsize(n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.iput(i, j, i == j ? 0 : n);
  for (auto [i, j] : e) {
    m.iput(i, j, 1);
    m.iput(j, i, 1);
  }
}

// Geodesic distances (n when unreachable) of the same coding, by Floyd.
void distances(timat& d, const timat& m, std::int32_t n) {
  ASSERT_TRUE(d.allocsize(n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) d.iput(i, j, m.iget(i, j) == 1 ? 1 : (i == j ? 0 : 1000000));
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) d.iput(i, j, std::min(d.iget(i, j), d.iget(i, k) + d.iget(k, j)));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (d.iget(i, j) >= 1000000) d.iput(i, j, n);
}

groups find(const timat& m, std::int32_t threshold, std::int32_t diameter, std::int32_t minsize) {
  groups g;
  std::int64_t count = 0;
  findmaximalgroups(
      [&g](const std::vector<std::int32_t>& members, std::int64_t number) {
        EXPECT_EQ(number, static_cast<std::int64_t>(g.size()) + 1);
        g.push_back(members);
      },
      m, count, threshold, diameter, minsize);
  EXPECT_EQ(count, static_cast<std::int64_t>(g.size()));
  return g;
}

pairs cycle(std::int32_t n) {
  pairs e;
  for (std::int32_t v = 1; v <= n; ++v) e.push_back({v, v % n + 1});
  return e;
}

TEST(maximalgroups, CliquesInTheOrderFound) {
  pairs k5;
  for (int i = 1; i <= 5; ++i)
    for (int j = i + 1; j <= 5; ++j) k5.push_back({i, j});
  struct example {
    const char* name;
    std::int32_t n, minsize;
    pairs e;
    groups want;
  };
  const std::vector<example> cases = {
      {"K5", 5, 3, k5, {{1, 2, 3, 4, 5}}},
      {"empty", 3, 1, {}, {{1}, {2}, {3}}},
      {"all but 1-2", 4, 1, {{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}, {{1, 3, 4}, {2, 3, 4}}},
      {"two triangles at 3", 5, 3, {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {3, 5}, {4, 5}}, {{1, 2, 3}, {3, 4, 5}}},
      {"minimum above all", 4, 4, {{1, 2}, {2, 3}}, {}},
  };
  for (const auto& c : cases) {
    timat m;
    coded(m, c.n, c.e);
    EXPECT_EQ(find(m, 1, 32767, c.minsize), c.want) << c.name;
  }
}

TEST(maximalgroups, NCliquesAndNClans) {
  // Path a-b-c-d, N = 2: {a,b,c} and {b,c,d}, both 2-clans.
  timat m, d;
  coded(m, 4, {{1, 2}, {2, 3}, {3, 4}});
  distances(d, m, 4);
  groups cliques = find(d, 2, 32767, 1);
  std::sort(cliques.begin(), cliques.end());
  EXPECT_EQ(cliques, (groups{{1, 2, 3}, {2, 3, 4}}));
  // The diameter test reads the cells equal to 1 of the matrix given: the
  // distances themselves, whose 1s are the ties.
  EXPECT_EQ(find(d, 2, 2, 1).size(), 2u);

  // 6-cycle, N = 2, minimum 3: the six runs of three and the two alternating
  // triples are 2-cliques; the triples have no tie inside, so 6 are 2-clans.
  timat c6, d6;
  coded(c6, 6, cycle(6));
  distances(d6, c6, 6);
  EXPECT_EQ(find(d6, 2, 32767, 3).size(), 8u);
  const groups clans = find(d6, 2, 2, 3);
  EXPECT_EQ(clans.size(), 6u);
  for (const auto& g : clans) EXPECT_NE(g, (std::vector<std::int32_t>{1, 3, 5}));

  // 9-cycle, N = 3: {1,4,7} is a maximal 3-clique whose own subgraph is
  // disconnected, so it is not a 3-clan even with no more than N members.
  timat c9, d9;
  coded(c9, 9, cycle(9));
  distances(d9, c9, 9);
  const groups all = find(d9, 3, 32767, 1);
  const groups clans9 = find(d9, 3, 3, 1);
  const std::vector<std::int32_t> spread = {1, 4, 7};
  EXPECT_NE(std::find(all.begin(), all.end(), spread), all.end());
  EXPECT_EQ(std::find(clans9.begin(), clans9.end(), spread), clans9.end());
}

TEST(maximalgroups, RandomGraphsGiveEveryMaximalCliqueOnce) {
  std::mt19937 gen(3);
  for (int trial = 0; trial < 25; ++trial) {
    const std::int32_t n = 4 + trial % 8;
    pairs e;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = i + 1; j <= n; ++j)
        if (gen() % 100 < 50) e.push_back({i, j});
    timat m;
    coded(m, n, e);
    auto tie = [&m](std::int32_t u, std::int32_t v) { return u == v || m.iget(u, v) == 1; };
    std::set<std::vector<std::int32_t>> want;
    for (std::uint32_t s = 1; s < (1u << n); ++s) {
      std::vector<std::int32_t> g;
      for (std::int32_t v = 1; v <= n; ++v)
        if ((s >> (v - 1)) & 1u) g.push_back(v);
      bool clique = true;
      for (auto u : g)
        for (auto v : g) clique = clique && tie(u, v);
      if (!clique) continue;
      bool maximal = true;
      for (std::int32_t w = 1; w <= n && maximal; ++w) {
        if ((s >> (w - 1)) & 1u) continue;
        bool all = true;
        for (auto u : g) all = all && tie(u, w);
        maximal = !all;
      }
      if (maximal) want.insert(g);
    }
    const groups got = find(m, 1, 32767, 1);
    EXPECT_EQ(std::set<std::vector<std::int32_t>>(got.begin(), got.end()), want) << trial;
    EXPECT_EQ(got.size(), want.size()) << trial;
  }
}

// The enumeration as first written: every step scans the whole array and
// tests joined(u, v) = u == v or cell (u, v) <= threshold on the cells.
class scanningsearch {
 public:
  scanningsearch(const timat& m, std::int32_t threshold) : m_(m), t_(threshold) {}
  groups run() {
    const std::int32_t n = std::min(m_.nr, m_.nc);
    std::vector<std::int32_t> old(static_cast<std::size_t>(n) + 1);
    for (std::int32_t v = 1; v <= n; ++v) old[static_cast<std::size_t>(v)] = v;
    if (n > 0) extend(old, 0, n);
    return found_;
  }

 private:
  bool joined(std::int32_t u, std::int32_t v) const { return u == v || m_.iget(u, v) <= t_; }
  void extend(std::vector<std::int32_t>& old, std::int32_t ne, std::int32_t ce) {
    std::int32_t minimum = ce, steps = 0, start = 0, pivot = 0, position = 0;
    for (std::int32_t i = 1; i <= ce && minimum != 0; ++i) {
      const std::int32_t p = old[static_cast<std::size_t>(i)];
      std::int32_t d = 0;
      for (std::int32_t j = ne + 1; j <= ce && d < minimum; ++j)
        if (!joined(p, old[static_cast<std::size_t>(j)])) {
          ++d;
          position = j;
        }
      if (d < minimum) {
        pivot = p;
        minimum = d;
        if (i <= ne) {
          start = position;
        } else {
          start = i;
          steps = 1;
        }
      }
    }
    std::vector<std::int32_t> next(static_cast<std::size_t>(ce) + 1);
    for (std::int32_t rep = minimum + steps; rep >= 1; --rep) {
      std::swap(old[static_cast<std::size_t>(start)], old[static_cast<std::size_t>(ne) + 1]);
      const std::int32_t s = old[static_cast<std::size_t>(ne) + 1];
      std::int32_t newne = 0;
      for (std::int32_t i = 1; i <= ne; ++i)
        if (joined(s, old[static_cast<std::size_t>(i)]))
          next[static_cast<std::size_t>(++newne)] = old[static_cast<std::size_t>(i)];
      std::int32_t newce = newne;
      for (std::int32_t i = ne + 2; i <= ce; ++i)
        if (joined(s, old[static_cast<std::size_t>(i)]))
          next[static_cast<std::size_t>(++newce)] = old[static_cast<std::size_t>(i)];
      members_.push_back(s);
      if (newce == 0) {
        std::vector<std::int32_t> g(members_);
        std::sort(g.begin(), g.end());
        found_.push_back(g);
      } else if (newne < newce) {
        extend(next, newne, newce);
      }
      members_.pop_back();
      ++ne;
      if (rep > 1) {
        start = ne + 1;
        while (start <= ce && joined(pivot, old[static_cast<std::size_t>(start)])) ++start;
      }
    }
  }
  const timat& m_;
  std::int32_t t_;
  std::vector<std::int32_t> members_;
  groups found_;
};

// Over neighbour lists and in the packed form, the search must give the
// groups of the scan in the same order: sparse graphs (where the lists
// stand in for the scans), dense ones, hubs, and one-way ties read by row.
TEST(maximalgroups, SameOrderAsTheScanOverEveryCell) {
  struct shape {
    std::int32_t n, permille, hubs;
    bool oneway;
  };
  // 2000 nodes at 2 per mille are sparse enough for the packed search to
  // test ties in the lists rather than in joined bits.
  const std::vector<shape> shapes = {{300, 15, 0, false}, {400, 8, 3, false}, {60, 300, 0, false}, {200, 30, 2, true},
                                     {120, 100, 1, true}, {1, 0, 0, false},   {2000, 2, 4, false}};
  std::mt19937 gen(11);
  for (const shape& sh : shapes) {
    const std::int32_t n = sh.n;
    timat m;
    ASSERT_TRUE(m.allocsize(n, n));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) m.iput(i, j, i == j ? 0 : n);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = i + 1; j <= n; ++j) {
        const bool hub = i <= sh.hubs && gen() % 2 == 0;
        if (!hub && static_cast<std::int32_t>(gen() % 1000) >= sh.permille) continue;
        const std::uint32_t way = sh.oneway ? gen() % 4 : 0;
        if (way != 1) m.iput(i, j, 1);
        if (way != 2) m.iput(j, i, 1);
      }
    const groups want = scanningsearch(m, 1).run();
    EXPECT_EQ(find(m, 1, 32767, 1), want) << n;
    if (sh.oneway) continue;
    packedarcs arcs;
    arcs.fromcells(n, [&m](std::int32_t u, std::int32_t v) { return u != v && m.iget(u, v) == 1; });
    groups got;
    std::int64_t count = 0;
    findmaximalcliques([&got](const std::vector<std::int32_t>& g, std::int64_t) { got.push_back(g); }, arcs, count, 1);
    EXPECT_EQ(got, want) << n;
    EXPECT_EQ(count, static_cast<std::int64_t>(want.size()));
  }
}

TEST(maximalgroups, StopIsAskedBetweenGroups) {
  timat m;
  coded(m, 6, {});
  sys::testprogress stop(2);
  sys::progressscope bar("Calculating ...", 6);
  std::int64_t count = 0;
  bool stopped = false;
  findmaximalgroups([](const std::vector<std::int32_t>&, std::int64_t) {}, m, count, 1, 32767, 1, &stopped);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace vt::test
