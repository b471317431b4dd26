// The two core/periphery models on random networks of fixed seed with a
// planted core (a fifth of the nodes, ties at 0.6 inside and with the rest,
// 0.05 among the rest).
// - Continuous, Minres: 1,000 nodes, the one-factor fit and the
//   concentration table with its block densities (kept per core size).
// - Continuous, Distance: 1,000 nodes, the start vector and the simplex
//   search (1,000 counted evaluations of an O(n^2) objective).
// - Categorical, CORR: 500 nodes, the start split and the greedy passes.
// Times on the shared 8-core machine are in the report of the change that
// added this file.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/centrality/uconcentration.h"
#include "workbench/analysis/centrality/xcoreness.h"
#include "workbench/analysis/centrality/xsimplecore.h"

namespace {

void coreperipheryfill(vt::smatrix& x, int n) {
  x.allocsize(n, n);
  vt::globalseed = 777;
  const int core = n / 5;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const bool incore = i <= core || j <= core;
      x.setvalue(i, j, i != j && vt::random() < (incore ? 0.6 : 0.05) ? 1.0f : 0.0f);
    }
}

void BM_ContinuousMinres(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix x;
  coreperipheryfill(x, n);
  vt::corenesssettings s;
  for (auto _ : state) {
    vt::evector c;
    c.allocsize(n);
    vt::extended fit = 0, gini = 0, het = 0;
    vt::fitcorenessminres(x, c, fit, s);
    vt::dslvector order;
    vt::smatrix table;
    vt::concentrationwithdensities(gini, het, table, x, c, order);
    benchmark::DoNotOptimize(table.getvalue(1, 5));
  }
}
BENCHMARK(BM_ContinuousMinres)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ContinuousDistance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix x;
  coreperipheryfill(x, n);
  vt::corenesssettings s;
  s.algorithm = "DISTANCE";
  for (auto _ : state) {
    vt::evector c;
    c.allocsize(n);
    vt::extended fit = 0, initial = 0;
    std::int32_t evaluations = 0;
    vt::fitcorenesssimplex(x, c, fit, s, evaluations, initial);
    benchmark::DoNotOptimize(c.fget(1));
  }
}
BENCHMARK(BM_ContinuousDistance)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Categorical(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix x;
  coreperipheryfill(x, n);
  vt::simplecoresettings s;
  const vt::corefitness f = vt::simplecorefitness(x, s);
  for (auto _ : state) {
    vt::sivector part;
    part.allocsize(n);
    vt::simplecorestartpartition(part, x);
    std::int32_t passes = 0;
    benchmark::DoNotOptimize(vt::improvepartition(part, passes, s.iterations, f, 2));
  }
}
BENCHMARK(BM_Categorical)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
