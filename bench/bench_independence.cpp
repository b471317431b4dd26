// The 2-mode categorical core/periphery search and political independence
// on random networks of fixed seed.
// - 2-mode core/periphery: 200 x 200 cells with a planted core of 60 rows
//   and 60 columns and noise, so the search never reaches a perfect fit and
//   runs its 250 generations of 250 members: up to 62,500 fitnesses of one
//   pass over the cells each.
// - Political independence: 2,000 nodes, about 10 ties a node, method 1:
//   one breadth-first search and one pass over the arcs per ego.
// Times on the shared 8-core machine are in the report of the change that
// added this file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/centrality/upoliticalindependence.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/utwomodecp.h"

namespace {

void BM_TwoModeCorePeriphery(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), core = n * 3 / 10;
  vt::smatrix x;
  x.allocsize(n, n);
  vt::globalseed = 777;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double p = i <= core && j <= core ? 0.8 : i > core && j > core ? 0.05 : 0.3;
      x.setvalue(i, j, vt::random() < p ? 1.0f : 0.0f);
    }
  vt::sivector genes;
  genes.allocsize(2 * n);
  const vt::gafitness fitness = [&x](const vt::sivector& g) { return vt::twomodecpfitness(g, x); };
  for (auto _ : state) {
    vt::globalseed = 99;
    vt::twomodecpstartpartition(genes, x);
    double best = 0;
    vt::gapartitionsearch(genes, best, fitness, 0.025, 1.0, n, n, 2, 2, 250, 250);
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_TwoModeCorePeriphery)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PoliticalIndependence(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::politicalindependenceinput in;
  in.n = n;
  in.value.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  in.arcs.assign(static_cast<std::size_t>(n), {});
  vt::globalseed = 4321;
  const double p = 10.0 / n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j)
      if (vt::random() < p) {
        const double v = 1 + std::floor(vt::random() * 3);
        in.value[static_cast<std::size_t>(i) * n + j] = in.value[static_cast<std::size_t>(j) * n + i] = v;
        in.arcs[static_cast<std::size_t>(i)].push_back(j);
        in.arcs[static_cast<std::size_t>(j)].push_back(i);
      }
  in.beta = -0.8;
  in.maxdist = n - 1;
  in.method = 1;
  for (auto _ : state) {
    const vt::politicalindependenceresult r = vt::politicalindependence(in, nullptr);
    benchmark::DoNotOptimize(r.score.data());
  }
}
BENCHMARK(BM_PoliticalIndependence)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
