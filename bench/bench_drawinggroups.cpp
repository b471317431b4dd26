// The drawing program's subgroup analyses on the displayed graph.
// Girvan-Newman to the last tie (every arc at the rounded maximum removed at
// once, each iteration a Brandes pass over the remaining arcs of the
// components the last removal touched) against
// igraph_community_edge_betweenness on the same graph in the same run; the
// partitions may differ where arcs tie. Factions (Speed and Quality, k = 4)
// report the time per tabu iteration, n (k - 1) priced moves each.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_subgroups.h"

namespace {

using vt::bench::edges;

void build(vt::drawing::TGraph& g, std::int32_t n, const edges& e) {
  g.dealloc();
  for (std::int32_t i = 1; i <= n; ++i) g.buildpoint(i, "n" + std::to_string(i), "n" + std::to_string(i));
  g.getrelationid("r", true);
  for (auto [a, b] : e) g.addlink(a, b, 1, 1.0f);
}

void BM_drawing_girvannewman(benchmark::State& state) {
  const std::int32_t n = 500;
  const edges e = vt::bench::randomedges(n, 2000, 20261219u);
  vt::bench::peergraph ig(n, e);
  igraph_vector_int_t removed;
  igraph_vector_int_init(&removed, 0);
  std::size_t lines = 0;
  vt::bench::timepair(
      state,
      [&] {
        vt::drawing::TGraph g;
        build(g, n, e);
        std::vector<std::string> memo;
        vt::drawing::girvannewman(g, 2, n, memo);
        lines = memo.size();
      },
      [&] {
        igraph_community_edge_betweenness(&ig.g, &removed, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          IGRAPH_UNDIRECTED, nullptr);
      });
  igraph_vector_int_destroy(&removed);
  state.counters["memo_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_drawing_girvannewman)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void factionsstep(benchmark::State& state, bool quality) {
  const std::int32_t n = 500, k = 4;
  const edges e = vt::bench::randomedges(n, 2000, 20261220u);
  vt::drawing::TGraph g;
  build(g, n, e);
  std::int64_t priced = 0, total = 0;
  for (auto _ : state) {
    std::string memo;
    vt::drawing::factions(g, k, quality, memo, &priced);
    total += priced;
  }
  const double iterations = static_cast<double>(total) / (static_cast<double>(n) * (k - 1));
  state.counters["tabu_iterations"] = iterations / static_cast<double>(state.iterations());
  state.counters["per_tabu_iteration"] =
      benchmark::Counter(iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_drawing_factions_speed(benchmark::State& state) { factionsstep(state, false); }
void BM_drawing_factions_quality(benchmark::State& state) { factionsstep(state, true); }
BENCHMARK(BM_drawing_factions_speed)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_drawing_factions_quality)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
