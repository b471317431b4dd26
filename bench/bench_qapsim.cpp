// The QAP similarity test of the QAP Correlation command: the fast test
// (cross-product sum only) on n = 1,000 with 5,000 permutations, about
// 5 * 10^9 multiply-adds, and the detailed test of all seven measures on
// n = 200. Counter ns_per_cell: wall time per permutation and cell.
//
// bench/qapsim-vs-sna.sh runs the same fast case against R's sna qaptest
// with gcor on the pair this file writes with --write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/matrices/utsmat.h"
#include "kernels/qap/utsim.h"

namespace {

// Whole numbers 0..9 off the diagonal from a generator of the file's own.
void qapsimfill(vt::tsmat& m, int n, std::uint32_t seed) {
  m.allocsize(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      m.setvalue(i, j, i == j ? 0.0f : static_cast<float>((seed >> 16) % 10));
    }
}

void qapsimrun(benchmark::State& state, bool fast) {
  const int n = static_cast<int>(state.range(0));
  const int nperm = static_cast<int>(state.range(1));
  vt::tsmat a, b;
  qapsimfill(a, n, 1);
  qapsimfill(b, n, 2);
  vt::tqapsim q;
  q.hasna = !fast;
  q.nperm = nperm;
  q.seed = 32767;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const bool ok = fast ? q.runfastpermutations(a, b) : q.runpermutations(a, b);
    benchmark::DoNotOptimize(ok);
  }
  const double ns = static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
  state.counters["ns_per_cell"] = ns / (static_cast<double>(state.iterations()) * nperm * n * (n - 1.0));
  state.counters["pvalue"] = q.results.getvalue(1, vt::tqapsim::significance);
}

void BM_qapsimfast(benchmark::State& state) { qapsimrun(state, true); }
void BM_qapsimdetailed(benchmark::State& state) { qapsimrun(state, false); }

}  // namespace

BENCHMARK(BM_qapsimfast)->Args({1000, 5000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qapsimdetailed)->Args({200, 1000})->Iterations(1)->Unit(benchmark::kMillisecond);

// --write FILE: the fast case's pair as two n x n blocks of text for the peer.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    vt::tsmat a, b;
    qapsimfill(a, 1000, 1);
    qapsimfill(b, 1000, 2);
    std::FILE* f = std::fopen(argv[2], "w");
    if (!f) return 1;
    for (const vt::tsmat* m : {&a, &b})
      for (int i = 1; i <= 1000; ++i)
        for (int j = 1; j <= 1000; ++j) std::fprintf(f, "%g%c", m->getvalue(i, j), j == 1000 ? '\n' : ' ');
    std::fclose(f);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
