// Girvan-Newman division of an undirected random graph to the last edge:
// our divider (every edge at the rounded maximum removed at once, the
// untouched components' values kept between steps) against
// igraph_community_edge_betweenness (one edge a step) on the same graph in
// the same run. Before timing, both are checked to remove the same edge
// first. A second benchmark times the command's usual run alone: steps
// until 10 clusters on a larger network.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <string>
#include <utility>

#include "kernels/groups/ugirvannewman.h"
#include "kernels/graphs/utnodelist.h"
#include "bench/peergraphs.h"
#include "bench/peertiming.h"

namespace {

using vt::bench::edges;
using vt::bench::randomedges;

void fill(vt::tnodelist& g, std::int32_t n, const edges& e) {
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
}

// Steps until no edge is left (or until maxclusters); the first removal.
std::pair<std::int32_t, std::int32_t> divide(std::int32_t n, const edges& e, std::int32_t maxclusters,
                                             std::int64_t& steps) {
  vt::tnodelist g;
  fill(g, n, e);
  vt::gndivider d(g);
  struct first : vt::gnlistener {
    std::pair<std::int32_t, std::int32_t> edge{0, 0};
    void removed(std::int32_t i, std::int32_t j, float, std::int64_t) override {
      if (edge.first == 0) edge = {i, j};
    }
  } f;
  steps = 0;
  while (d.clusters() < maxclusters && d.step(&f) == vt::gnstep::removed) ++steps;
  return f.edge;
}

void comparedivision(benchmark::State& state, std::int32_t n, std::int64_t m) {
  const edges e = randomedges(n, m, 20261217u + static_cast<std::uint64_t>(n));
  vt::bench::peergraph ig(n, e);
  igraph_vector_int_t removed;
  igraph_vector_int_init(&removed, 0);
  auto theirs = [&] {
    igraph_community_edge_betweenness(&ig.g, &removed, nullptr, nullptr, nullptr, nullptr, nullptr, IGRAPH_UNDIRECTED,
                                      nullptr);
  };
  std::int64_t steps = 0;
  const auto ours = divide(n, e, n + 1, steps);
  theirs();
  const auto& [a, b] = e[static_cast<std::size_t>(VECTOR(removed)[0])];
  if (std::pair<std::int32_t, std::int32_t>{std::max(a, b), std::min(a, b)} != ours) {
    state.SkipWithError("the first edge removed differs from igraph's");
    igraph_vector_int_destroy(&removed);
    return;
  }
  vt::bench::timepair(
      state, [&] { benchmark::DoNotOptimize(divide(n, e, n + 1, steps)); }, theirs);
  igraph_vector_int_destroy(&removed);
  state.counters["our_steps"] = static_cast<double>(steps);
}

// 400 nodes, 1,200 edges, divided to the last edge.
void BM_girvannewman_full(benchmark::State& state) { comparedivision(state, 400, 1200); }
BENCHMARK(BM_girvannewman_full)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// 2,000 nodes, 6,000 edges: the steps to 10 clusters (the command's default).
void BM_girvannewman_tenclusters(benchmark::State& state) {
  const edges e = randomedges(2000, 6000, 20261218u);
  std::int64_t steps = 0;
  for (auto _ : state) benchmark::DoNotOptimize(divide(2000, e, 10, steps));
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_girvannewman_tenclusters)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
