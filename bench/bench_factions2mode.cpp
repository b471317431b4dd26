// The 2-mode factions search on a 200 x 200 0/1 network of fixed seed with
// two planted factions and noise, so the search never reaches a perfect fit
// and runs all its generations: one pass over the cells per fitness. The
// fitness alone is timed as well, by the kept form and by the one-off call.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/ufactioncosts.h"

namespace {

void factionsbenchmatrix(vt::smatrix& x, int n) {
  x.allocsize(n, n);
  vt::globalseed = 777;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const bool same = (i <= n / 2) == (j <= n / 2);
      x.setvalue(i, j, vt::random() < (same ? 0.6 : 0.15) ? 1.0F : 0.0F);
    }
}

void BM_TwoModeFactionsSearch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix x;
  factionsbenchmatrix(x, n);
  vt::sivector genes;
  genes.allocsize(2 * n);
  const vt::twomodefactionfit fit(x);
  const vt::gafitness fitness = [&fit](const vt::sivector& g) { return fit.fitness(g); };
  for (auto _ : state) {
    vt::globalseed = 99;
    vt::twomodefactionstart(x, genes);
    double best = 0;
    vt::gapartitionsearch(genes, best, fitness, 0.025, 1.0, n, n, 2, 2, 50, 100);
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_TwoModeFactionsSearch)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TwoModeFactionsFitness(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix x;
  factionsbenchmatrix(x, n);
  vt::sivector genes;
  genes.allocsize(2 * n);
  for (int k = 1; k <= 2 * n; ++k) genes[k] = static_cast<vt::smallint>(1 + vt::randombelow(2));
  const vt::twomodefactionfit fit(x);
  for (auto _ : state) benchmark::DoNotOptimize(fit.fitness(genes));
}
BENCHMARK(BM_TwoModeFactionsFitness)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TwoModeFactionsFitnessOneOff(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix x;
  factionsbenchmatrix(x, n);
  vt::sivector genes;
  genes.allocsize(2 * n);
  for (int k = 1; k <= 2 * n; ++k) genes[k] = static_cast<vt::smallint>(1 + vt::randombelow(2));
  for (auto _ : state) benchmark::DoNotOptimize(vt::twomodefactionfitness(x, genes));
}
BENCHMARK(BM_TwoModeFactionsFitnessOneOff)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
