// Hierarchical clustering and the tabu engine.
//
// Johnson's average linkage on 2,000 points (Euclidean distances): the
// kernel keeps each row's best pair, so a merge rescans only the rows it
// touched. Greedy modularity on a 2,000-node network with 10,000 edges,
// against igraph_community_fastgreedy on the same graph in the same run
// (ratio ours / igraph; both peaks reported). The tabu search with a
// constant cost: the engine's own time per iteration of n(k - 1) moves,
// with the full cost and with a move callback.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/pointdistances.h"
#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/upartitionsearch.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void copycells(vt::smatrix& to, const vt::smatrix& from) {
  to.allocsize(from.nr, from.nc);
  to.cell = from.cell;
}

void BM_johnson_average(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  vt::smatrix base, m;
  vt::bench::pointdistances(base, n, 7u);
  double total = 0;
  std::int32_t K = 0;
  for (auto _ : state) {
    copycells(m, base);
    vt::simatrix part;
    vt::svector levels;
    const auto t0 = std::chrono::steady_clock::now();
    vt::hiercluster(part, m, false, levels, K, vt::weightedaverage);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(seconds(t1 - t0));
    total += seconds(t1 - t0);
  }
  state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
  state.counters["levels"] = K;
}
BENCHMARK(BM_johnson_average)->Arg(2000)->Arg(4000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_modularity_vs_igraph(benchmark::State& state) {
  const std::int32_t n = 2000;
  const vt::bench::edges e = vt::bench::randomedges(n, 10000, 11u);
  vt::smatrix base, m;
  base.allocsize(n, n);
  for (auto [a, b] : e) {
    base.setvalue(a, b, 1);
    base.setvalue(b, a, 1);
  }
  igraph_t g;
  {
    igraph_vector_int_t v;
    igraph_vector_int_init(&v, static_cast<igraph_integer_t>(2 * e.size()));
    for (std::size_t k = 0; k < e.size(); ++k) {
      VECTOR(v)[2 * k] = e[k].first - 1;
      VECTOR(v)[2 * k + 1] = e[k].second - 1;
    }
    igraph_create(&g, &v, n, IGRAPH_UNDIRECTED);
    igraph_vector_int_destroy(&v);
  }
  double ours = 0, theirs = 0, ourpeak = -1, theirpeak = -1;
  for (auto _ : state) {
    copycells(m, base);
    vt::simatrix part;
    vt::svector levels;
    std::int32_t K = 0;
    igraph_matrix_int_t merges;
    igraph_vector_t q;
    igraph_matrix_int_init(&merges, 0, 0);
    igraph_vector_init(&q, 0);
    const auto t0 = std::chrono::steady_clock::now();
    vt::modularitycluster(part, m, true, levels, K, 0);
    const auto t1 = std::chrono::steady_clock::now();
    igraph_community_fastgreedy(&g, nullptr, &merges, &q, nullptr);
    const auto t2 = std::chrono::steady_clock::now();
    ours += seconds(t1 - t0);
    theirs += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
    ourpeak = -1;
    for (std::int32_t k = 1; k <= K; ++k) ourpeak = std::max(ourpeak, static_cast<double>(levels.at(k)));
    theirpeak = igraph_vector_max(&q);
    igraph_matrix_int_destroy(&merges);
    igraph_vector_destroy(&q);
  }
  igraph_destroy(&g);
  const double k = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1000 * ours / k;
  state.counters["igraph_ms"] = 1000 * theirs / k;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["ours_Q"] = ourpeak;
  state.counters["igraph_Q"] = theirpeak;
}
BENCHMARK(BM_modularity_vs_igraph)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// A constant cost: the search makes one block that finds its first best and
// one that finds none, 2 x blocklength iterations after the start's table.
void tabuiteration(benchmark::State& state, bool withmove) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0)), k = 4, block = 5;
  vt::sivector start;
  start.allocsize(n);
  for (std::int32_t i = 1; i <= n; ++i) start[i] = static_cast<vt::smallint>((i - 1) % k + 1);
  const vt::tabucost cost = [](const vt::sivector&, vt::smallint&) { return vt::extended(1); };
  const vt::tabumovecost move = [](const vt::sivector&, std::int32_t, std::int32_t, vt::extended c, vt::smallint&) {
    return c;
  };
  double total = 0;
  for (auto _ : state) {
    vt::sivector part;
    part.copy(start);
    float best = 0;
    const auto t0 = std::chrono::steady_clock::now();
    vt::tabusearch(part, best, n, -1, k, block, 3, cost, withmove ? move : vt::tabumovecost{});
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(seconds(t1 - t0));
    total += seconds(t1 - t0);
  }
  state.counters["us_per_iteration"] = 1E6 * total / static_cast<double>(state.iterations()) / (2 * block + 1);
  state.counters["moves_per_iteration"] = static_cast<double>(n) * (k - 1);
}
void BM_tabu_fullcost(benchmark::State& state) { tabuiteration(state, false); }
void BM_tabu_movecost(benchmark::State& state) { tabuiteration(state, true); }
BENCHMARK(BM_tabu_fullcost)->Arg(2000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_tabu_movecost)->Arg(2000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
