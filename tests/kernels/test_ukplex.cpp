// Maximal k-plexes in the order of the search, on graphs worked by hand,
// and against every maximal k-plex found by brute force on random graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/matrices/utimat.h"
#include "kernels/groups/ukplex.h"
#include "platform/system/progress.h"

namespace vt::test {
namespace {

using groups = std::vector<std::vector<std::int32_t>>;
using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

void tiesof(timat& m, std::int32_t n, const pairs& e) {
  ASSERT_TRUE(m.allocsize(n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.iput(i, j, 0);
  for (auto [i, j] : e) {
    m.iput(i, j, 1);
    m.iput(j, i, 1);
  }
}

groups plexes(const timat& m, std::int32_t minsize, std::int32_t k) {
  groups g;
  std::int64_t count = 0;
  kplexsearch(m, count, minsize, k, [&](const std::vector<std::int32_t>& x, std::int64_t) { g.push_back(x); });
  EXPECT_EQ(count, static_cast<std::int64_t>(g.size()));
  return g;
}

TEST(kplex, HandWorkedCasesInOrder) {
  const struct {
    const char* what;
    std::int32_t n;
    pairs e;
    std::int32_t k, minsize;
    groups want;
  } cases[] = {
      {"path", 4, {{1, 2}, {2, 3}, {3, 4}}, 2, 3, {{1, 2, 3}, {2, 3, 4}}},
      {"4-cycle", 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 2, 3, {{1, 2, 3, 4}}},
      {"two triangles", 5, {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {3, 5}, {4, 5}}, 1, 3, {{1, 2, 3}, {3, 4, 5}}},
      {"empty, K 2", 3, {}, 2, 2, {{1, 2}, {1, 3}, {2, 3}}},
      {"empty, K 1", 3, {}, 1, 1, {{1}, {2}, {3}}},
      {"path, too small", 4, {{1, 2}, {2, 3}, {3, 4}}, 2, 4, {}},
  };
  for (const auto& c : cases) {
    timat m;
    tiesof(m, c.n, c.e);
    EXPECT_EQ(plexes(m, c.minsize, c.k), c.want) << c.what;
  }
}

bool iskplexset(const timat& m, const std::vector<std::int32_t>& s, std::int32_t k) {
  for (std::int32_t u : s) {
    std::int32_t d = 0;
    for (std::int32_t v : s) d += u != v && m.iget(u, v) > 0;
    if (d < static_cast<std::int32_t>(s.size()) - k) return false;
  }
  return true;
}

TEST(kplex, MatchesBruteForceOnRandomGraphs) {
  std::mt19937 gen(7);
  for (int trial = 0; trial < 20; ++trial) {
    const std::int32_t n = 9, k = 1 + trial % 3;
    pairs e;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = i + 1; j <= n; ++j)
        if (gen() % 2) e.push_back({i, j});
    timat m;
    tiesof(m, n, e);
    groups want;
    for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
      std::vector<std::int32_t> s;
      for (std::int32_t v = 1; v <= n; ++v)
        if (mask & (1u << (v - 1))) s.push_back(v);
      if (s.size() < 2 || !iskplexset(m, s, k)) continue;
      bool maximal = true;
      for (std::int32_t v = 1; v <= n && maximal; ++v) {
        if (mask & (1u << (v - 1))) continue;
        std::vector<std::int32_t> t = s;
        t.push_back(v);
        std::sort(t.begin(), t.end());
        if (iskplexset(m, t, k)) maximal = false;
      }
      if (maximal) want.push_back(s);
    }
    groups got = plexes(m, 2, k);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "trial " << trial;
  }
}

TEST(kplex, StopsWhenAsked) {
  timat m;
  tiesof(m, 6, {});
  sys::testprogress stop(2);
  sys::progressscope scope("k-plexes", 0);
  std::int64_t count = 0;
  bool stopped = false;
  groups g;
  kplexsearch(
      m, count, 1, 1, [&](const std::vector<std::int32_t>& x, std::int64_t) { g.push_back(x); }, &stopped);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(g, (groups{{1}, {2}}));
}

}  // namespace
}  // namespace vt::test
