// Fragmentation centrality and the degree group search on sparse random
// graphs. Fragmentation: the command's loop (a copy with the node isolated,
// then the ordered-pair counts by one breadth-first search per source),
// O(n^2 (n + m)) for all nodes, on one thread and on every core (the second
// argument, 0 for all). Group search: one start as the command runs
// it (a random group of 10, then the hill climb over swaps with the kept
// per-node counts), reported per start.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "kernels/centrality/ufragmentation.h"
#include "kernels/centrality/ugroupdegreesearch.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/random/urangen.h"
#include "platform/system/parallel.h"

namespace {

using fragedges = std::vector<std::pair<std::int32_t, std::int32_t>>;

fragedges sparseedges(std::int32_t n, std::int64_t m, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<std::int32_t> pick(1, n);
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  fragedges e;
  while (static_cast<std::int64_t>(e.size()) < m) {
    std::int32_t a = pick(gen), b = pick(gen);
    if (a == b) continue;
    if (a > b) std::swap(a, b);
    if (seen.insert({a, b}).second) e.emplace_back(a, b);
  }
  return e;
}

void BM_fragmentation_centrality(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const fragedges e = sparseedges(n, 2 * static_cast<std::int64_t>(n), 20261217u);
  vt::tnodelist g;
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
  struct isolated {
    vt::tnodelist copy;
  };
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  double sink = 0;
  for (auto _ : state) {
    sink += vt::networkfragmentation(g).frag;
    vt::eachnodeblock<vt::fragmentationvalues>(
        n, [] { return std::make_unique<isolated>(); },
        [&](isolated& x, vt::fragmentationvalues& r, std::int32_t v) {
          x.copy.allocsize(n, n);
          x.copy.Copyvalues(g);
          x.copy.isolatenode(v);
          r = vt::networkfragmentationwithout(x.copy, v);
        },
        [&](std::int32_t, const vt::fragmentationvalues& r) { sink += r.dwfrag; }, nullptr);
  }
  vt::sys::setthreadcount(0);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_fragmentation_centrality)
    ->ArgsProduct({{300, 1000}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_group_search_start(benchmark::State& state) {
  const std::int32_t n = 200, k = 10;
  const fragedges e = sparseedges(n, 3 * static_cast<std::int64_t>(n), 20261218u);
  vt::packedarcs g;
  g.build(n, [&](auto&& f) {
    for (auto [a, b] : e) {
      f(a, b);
      f(b, a);
    }
  });
  vt::randintseed = -5;
  std::vector<char> group;
  std::int64_t reached = 0;
  for (auto _ : state) {
    vt::randomgroup(group, n, k);
    reached += vt::climbgroup(g, group, 1000).fitness;
  }
  benchmark::DoNotOptimize(reached);
  state.counters["reached"] = benchmark::Counter(static_cast<double>(reached), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_group_search_start)->Unit(benchmark::kMillisecond);

}  // namespace
