// CONCOR's first split of 500 actors: the profile correlations of a network
// of three binary relations (about 5 % density, rows and columns), then the
// iterated correlations of the 500 rows until convergence or 25 passes.
// Each pass is one product of the centred, scaled rows (500^3 / 2 products),
// run in blocks of rows on every core. Counter passes: passes run.
//
// On a shared 8-core machine (load average about 20): the first split of
// 500 actors converged in 13 passes in 0.75 s wall (one pass 80 ms wall,
// 14 ms of this thread's CPU). The profile correlations of 1,000 actors
// with three relations and the transpose: bench_profilesim, 14 s wall.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "kernels/cluster/uconcor.h"
#include "kernels/stats/usimilarity.h"

namespace {

void concorbenchfill(vt::tsmat3& d, int n, int m) {
  d.allocsize(n, n, m);
  std::uint32_t seed = 4242;
  for (int q = 1; q <= m; ++q)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        seed = seed * 1103515245u + 12345u;
        d.setvalue(q, i, j, i != j && (seed >> 16) % 20 == 0 ? 1.0f : 0.0f);
      }
}

void BM_ConcorFirstSplit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::tsmat3 d;
  concorbenchfill(d, n, 3);
  vt::tsmat first;
  vt::profilesimilaritymatrix(first, d, vt::simcorrelation, true, false, 1);
  std::vector<float> w0(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      w0[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
          first.getvalue(i, j);
  std::int32_t passes = 0;
  for (auto _ : state) {
    std::vector<float> w = w0;
    std::vector<std::int8_t> g;
    vt::concorsplitrows(w, n, vt::concorrule{}, g, passes);
    benchmark::DoNotOptimize(g.data());
  }
  state.counters["passes"] = passes;
}

void BM_ConcorOnePass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> w(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  std::uint32_t seed = 99;
  for (auto& x : w) {
    seed = seed * 1103515245u + 12345u;
    x = static_cast<float>((seed >> 8) % 2001) / 1000.0f - 1.0f;
  }
  std::vector<float> c;
  for (auto _ : state) {
    vt::concorrowcorrelations(w, n, c, vt::concorrule{});
    benchmark::DoNotOptimize(c.data());
  }
}

BENCHMARK(BM_ConcorFirstSplit)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ConcorOnePass)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
