// Profile similarities as CONCOR calls them: a 1,000-node network of three
// binary relations (about 5 % density), correlation, every diagonal
// treatment's shape (Ignore without and with the transpose, Retain2 which
// always adds the columns). About n^2 / 2 pairs of 3n or 6n positions.
// Counter ns_per_pair: wall time per pair of nodes.
//
// On one thread of a shared 8-core machine under heavy load (load average
// about 40): Ignore 13 to 18 s for the 500,500 pairs, 22 to 27 us a pair
// (7 to 9 ns a position); with the transpose or Retain2, twice the positions
// and twice the time (about 54 us a pair). The kernel is specialised on each
// measure of its own file (profiles read as single cells, no call through
// the function pointer per pair) and runs blocks of rows on every core.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "kernels/stats/usimilarity.h"

namespace {

void profilesimfill(vt::tsmat3& d, int n, int m) {
  d.allocsize(n, n, m);
  std::uint32_t seed = 12345;
  for (int q = 1; q <= m; ++q)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        seed = seed * 1103515245u + 12345u;
        d.setvalue(q, i, j, i != j && (seed >> 16) % 20 == 0 ? 1.0f : 0.0f);
      }
}

void profilesimrun(benchmark::State& state, bool transpose, int method) {
  const int n = static_cast<int>(state.range(0));
  vt::tsmat3 d;
  profilesimfill(d, n, 3);
  vt::tsmat r;
  for (auto _ : state) {
    vt::profilesimilaritymatrix(r, d, vt::simcorrelation, transpose, false, method);
    benchmark::DoNotOptimize(r.cell.data());
  }
  const double pairs = static_cast<double>(n) * (n + 1) / 2;
  state.counters["ns_per_pair"] =
      benchmark::Counter(pairs * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProfileCorrelationIgnore(benchmark::State& s) { profilesimrun(s, false, 1); }
void BM_ProfileCorrelationIgnoreTranspose(benchmark::State& s) { profilesimrun(s, true, 1); }
void BM_ProfileCorrelationRetain2(benchmark::State& s) { profilesimrun(s, false, 3); }

BENCHMARK(BM_ProfileCorrelationIgnore)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProfileCorrelationIgnoreTranspose)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProfileCorrelationRetain2)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
