// The work of Tools > Cluster Analysis beyond the clustering kernels.
//
// Hierarchical: the adequacy measures of every level of a 2,000-point
// average-linkage hierarchy (nested levels take over the sums of the level
// before, so all levels cost one pass over the cells) and the ultrametric
// (a bisection over the levels per pair). The same measures from the level
// rows as the command hands them over (levels x nodes, 16-bit labels), at
// 2,000 and 4,000 points. Tabu search: 200 nodes in k = 5
// clusters by the correlation criterion, each move priced from the current
// sums against each move priced whole; both searches end in the same
// partition with the same fit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/pointdistances.h"
#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/cluster/clusteradequacy.h"
#include "workbench/analysis/multivariate/clustering/xhierarchical.h"
#include "workbench/analysis/multivariate/clustering/xtabucluster.h"

namespace {

double clusterseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The distances of n random points, first generation and single precision.
void pointdata(std::int32_t n, vt::smatrix& base, vt::tsmat& data) {
  vt::bench::pointdistances(base, n, 7u);
  data.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) data.setvalue(i, j, base.getvalue(i, j));
}

void BM_hierarchical_levels(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::smatrix base;
  vt::tsmat data;
  pointdata(n, base, data);
  double adequacy = 0, ultra = 0;
  std::int32_t K = 0;
  for (auto _ : state) {
    vt::simatrix part;
    vt::svector levels;
    K = vt::bench::averagelevels(base, part, levels);
    vt::timat ind;
    ind.allocsize(n, K);
    for (std::int32_t k = 1; k <= K; ++k)
      for (std::int32_t i = 1; i <= n; ++i) ind.setvalue(i, k, part.getvalue(k, i));
    vt::tsmat measures;
    const auto t0 = std::chrono::steady_clock::now();
    vt::clusteradequacymatrix(measures, data, ind, false);
    const auto t1 = std::chrono::steady_clock::now();
    vt::smatrix u;
    vt::hierultrametric(part, K, levels, u);
    const auto t2 = std::chrono::steady_clock::now();
    adequacy += clusterseconds(t1 - t0);
    ultra += clusterseconds(t2 - t1);
    state.SetIterationTime(clusterseconds(t2 - t0));
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["adequacy_ms"] = 1000 * adequacy / it;
  state.counters["ultrametric_ms"] = 1000 * ultra / it;
  state.counters["levels"] = K;
}
BENCHMARK(BM_hierarchical_levels)->Arg(2000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_hierarchical_levelrows(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::smatrix base;
  vt::tsmat data;
  pointdata(n, base, data);
  vt::simatrix part;
  vt::svector levels;
  const std::int32_t K = vt::bench::averagelevels(base, part, levels);
  part.setsize(K, n);
  vt::tsmat labels;
  labels.nr = n;
  labels.nc = K;
  labels.nm = 1;
  labels.alloclabels(0);
  double adequacy = 0;
  for (auto _ : state) {
    vt::tsmat measures;
    const auto t0 = std::chrono::steady_clock::now();
    vt::clusteradequacylevels(measures, data, part, K, labels, false);
    const auto t1 = std::chrono::steady_clock::now();
    adequacy += clusterseconds(t1 - t0);
    state.SetIterationTime(clusterseconds(t1 - t0));
  }
  state.counters["adequacy_ms"] = 1000 * adequacy / static_cast<double>(state.iterations());
  state.counters["levels"] = K;
}
BENCHMARK(BM_hierarchical_levelrows)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Five planted groups of 40 with noise: similarities.
void tabuclustersearch(benchmark::State& state, bool bymoves) {
  const std::int32_t n = 200, k = 5;
  std::mt19937_64 gen(5u);
  std::uniform_real_distribution<double> u(0, 1);
  vt::smatrix m;
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      m.setvalue(i, j,
                 i == j ? 0.0f : static_cast<float>((i - 1) / 40 == (j - 1) / 40 ? 0.5 + 0.5 * u(gen) : 0.6 * u(gen)));
  float fit = 0;
  for (auto _ : state) {
    vt::tabufit f(m, k, 1, true, false);
    const vt::tabucost cost = [&f](const vt::sivector& p, vt::smallint&) { return f.cost(p); };
    vt::tabumovecost move;
    if (bymoves)
      move = [&f](const vt::sivector& p, std::int32_t item, std::int32_t group, vt::extended, vt::smallint&) {
        return f.movecost(p, item, group);
      };
    vt::sivector part;
    part.allocsize(n);
    for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<vt::smallint>((i * 7) % k + 1);
    const auto t0 = std::chrono::steady_clock::now();
    vt::tabusearch(part, fit, n, -1E37f, k, 12, 5, cost, move);
    state.SetIterationTime(clusterseconds(std::chrono::steady_clock::now() - t0));
  }
  state.counters["fit"] = fit;
}
void BM_tabu_bymoves(benchmark::State& state) { tabuclustersearch(state, true); }
void BM_tabu_whole(benchmark::State& state) { tabuclustersearch(state, false); }
BENCHMARK(BM_tabu_bymoves)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_tabu_whole)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
