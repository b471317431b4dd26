// Relational cross-tabulation's QAP test on two n-node valued networks with
// 5 categories each, 2,000 permutations. Each cell is mapped to its category
// once, so a permutation only refills the table. Counters: ns per
// permutation and ns per cell (n (n - 1) cells a permutation); the cell cost
// should stay flat as n grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "core/matrices/utsmat.h"
#include "kernels/qap/utqaptab.h"

namespace {

constexpr std::int32_t tabpermutations = 2000;

void tabfill(vt::tsmat& m, int n, std::uint32_t seed) {
  m.allocsize(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      m.setvalue(i, j, i == j ? 0.0f : static_cast<float>((seed >> 16) % 5));
    }
}

void BM_relationalxtab(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::tsmat a, b;
  tabfill(a, n, 1);
  tabfill(b, n, 2);
  vt::tqaptab q;
  q.naok = false;
  q.nperm = tabpermutations;
  q.seed = 1;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    q.getobserved(a, b);
    q.runpermutations(a, b);
    benchmark::DoNotOptimize(q.obsmeas.getvalue(1, 2));
  }
  const double perms = static_cast<double>(state.iterations()) * tabpermutations;
  const double ns = static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
  state.counters["ns_per_perm"] = ns / perms;
  state.counters["ns_per_cell"] = ns / (perms * n * (n - 1));
}

}  // namespace

BENCHMARK(BM_relationalxtab)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
