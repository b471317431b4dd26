// All-pairs geodesic distances on sparse random networks: n nodes and 5n
// random undirected edges (so 5,000 nodes have 25,000 edges, 50,000 arcs),
// one breadth-first search per node into an n x n single-precision matrix,
// as the Geodesic Distances command runs it. Counters: seconds per run and
// ns per node and arc visited (n (n + 2m) per run); the second should stay
// flat as n grows, since the work is O(n (n + m)).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "core/matrices/utsmat.h"
#include "kernels/graphs/utnodelist.h"

namespace {

void randomnetwork(vt::tnodelist& g, int n, int edges, std::uint32_t seed) {
  g.allocsize(n, n);
  for (int e = 0; e < edges;) {
    seed = seed * 1103515245u + 12345u;
    const int a = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    seed = seed * 1103515245u + 12345u;
    const int b = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    if (a == b || g.isarc(a, b)) continue;
    g.addedge(a, b);
    ++e;
  }
}

void BM_geodesicdistances(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::tnodelist g;
  randomnetwork(g, n, 5 * n, 7);
  vt::tsmat d;
  d.allocsize(n, n);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    g.getdistances(d);
    benchmark::DoNotOptimize(d.getvalue(1, n));
  }
  const double ns = static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
  const double runs = static_cast<double>(state.iterations());
  state.counters["s_per_run"] = ns / runs / 1e9;
  state.counters["ns_per_visit"] = ns / (runs * n * (n + static_cast<double>(g.countarcs())));
}

BENCHMARK(BM_geodesicdistances)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
