// QAP permutation tests on an n-node pair: 20,000 permutations of the
// cross-product and the correlation statistic, and the restricted test.
// Counters: ns per permutation and ns per cell (n (n - 1) cells a
// permutation); the cell cost should stay flat as n grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/urestrictedqap.h"
#include "kernels/qap/utqapcorr.h"

namespace {

constexpr std::int64_t permutations = 20000;

void fill(vt::tsmat& m, int n, std::uint32_t seed) {
  m.allocsize(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      m.setvalue(i, j, i == j ? 0.0f : static_cast<float>((seed >> 8) % 1000) / 100.0f);
    }
}

// Wall time of the whole loop over the permutations done, in ns per
// permutation and per cell.
void counters(benchmark::State& state, int n, std::chrono::steady_clock::duration spent) {
  const double perms = static_cast<double>(state.iterations()) * permutations;
  const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
  state.counters["ns_per_perm"] = ns / perms;
  state.counters["ns_per_cell"] = ns / (perms * n * (n - 1));
}

// The plain test on two filled matrices; corr: the correlation statistic in
// place of the cross-product.
void qappermutations(benchmark::State& state, bool corr) {
  const int n = static_cast<int>(state.range(0));
  vt::tsmat a, b;
  fill(a, n, 1);
  fill(b, n, 2);
  vt::tqapcorr q;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    vt::globalseed = 1;
    if (corr) q.runcorrpermutations(a, b, permutations, true);
    else q.runpermutations(a, b, permutations, true);
    benchmark::DoNotOptimize(q.pgreat);
  }
  counters(state, n, std::chrono::steady_clock::now() - start);
}

void BM_qapcrossproduct(benchmark::State& state) { qappermutations(state, false); }
void BM_qapcorrelation(benchmark::State& state) { qappermutations(state, true); }

// Four categories; a missing cell in each matrix keeps the checked loop busy.
void BM_restrictedqap(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::tsmat a, b;
  fill(a, n, 1);
  fill(b, n, 2);
  a.setvalue(1, 2, 1E38f);
  b.setvalue(3, 4, 1E38f);
  vt::tivec g;
  g.allocate(n, false);
  g.n = n;
  for (int i = 1; i <= n; ++i) g[i] = i % 4;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    vt::trqapcorr t;
    vt::trqapcorrrec r;
    t.run(a, b, g, permutations + 1, r, 1u);
    benchmark::DoNotOptimize(r.pgreat);
  }
  counters(state, n, std::chrono::steady_clock::now() - start);
}

}  // namespace

BENCHMARK(BM_qapcrossproduct)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qapcorrelation)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_restrictedqap)->Arg(200)->Unit(benchmark::kMillisecond);
