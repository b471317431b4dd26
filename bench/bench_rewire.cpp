// Rewiring: a 100-node random network with 500 ties, maximising the
// weighted clustering coefficient (objective 1), minimising the total
// distance (4) or both at once (7). A pass tries 500 x 4,450 moves, so the
// run is cut by the stop request after a fixed number of candidates (asked
// once per candidate, as the form's Cancel is) and the time per candidate
// and the projected time of a whole pass are reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>

#include "foundation/uglobalrandom.h"
#include "kernels/cohesion/urewire.h"
#include "platform/system/progress.h"

namespace {

vt::rewiregraph rewirebenchgraph(std::int32_t n, std::int32_t edges, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<std::int32_t> node(1, n);
  vt::rewiregraph g(n);
  // A ring first, so the network is connected and the coefficient defined.
  for (std::int32_t i = 1; i <= n; ++i) {
    g.set(i, i % n + 1, true);
    g.set(i % n + 1, i, true);
  }
  std::int32_t have = n;
  while (have < edges) {
    const std::int32_t a = node(gen), b = node(gen);
    if (a == b || g.tie(a, b)) continue;
    g.set(a, b, true);
    g.set(b, a, true);
    ++have;
  }
  return g;
}

void BM_rewire_candidates(benchmark::State& state) {
  const auto candidates = static_cast<int>(state.range(0));
  vt::rewireoptions o;
  o.objective = static_cast<std::int32_t>(state.range(1));
  const vt::rewiregraph base = rewirebenchgraph(100, 500, 11u);
  double total = 0;
  std::int64_t tried = 0;
  for (auto _ : state) {
    vt::rewiregraph g = base;
    vt::globalseed = 5;
    vt::sys::testprogress stop(candidates + 1);
    const auto t0 = std::chrono::steady_clock::now();
    const vt::rewireoutcome r = vt::rewire(g, o);
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    total += s;
    tried += r.candidates;
  }
  const double per = total / static_cast<double>(tried);
  state.counters["us_per_candidate"] = 1E6 * per;
  state.counters["pass_s"] = per * 500.0 * (100.0 * 99.0 / 2.0 - 500.0);
}
BENCHMARK(BM_rewire_candidates)
    ->Args({20000, 1})
    ->Args({20000, 4})
    ->Args({20000, 7})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
