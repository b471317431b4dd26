// Flows, point connectivity, blocks and bridging extents on random sparse
// graphs, beside igraph on the same graphs. The single-pair flow runs on
// both sides so their ratio can be read off the report.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <vector>

#include "bench/peergraphs.h"
#include "core/matrices/utimat.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/groups/ubicomponents.h"
#include "kernels/paths/ulocalbridges.h"
#include "kernels/flow/umaxflow.h"

namespace vt::bench {
namespace {

// Both ends of every edge, in the order of the edge list.
packedarcs csrof(std::int32_t n, const edges& e) {
  packedarcs g;
  g.build(n, [&](auto arc) {
    // Two arcs leave the callback per edge, so the 150,000 edges of the blocks run pack as 300,000
    // arcs.
    for (auto [a, b] : e) {
      arc(a, b);
      arc(b, a);
    }
  });
  return g;
}

// Node numbers run from 1 to n, as in the edge list. Writing both cells keeps the matrix
// symmetric, which a caller that treats it as undirected relies on.
void fillsymmetric(timat& a, std::int32_t n, const edges& e) {
  a.allocsize(n, n);
  for (auto [i, j] : e) {
    a.iput(i, j, 1);
    a.iput(j, i, 1);
  }
}

void BM_LineConnectivitySymmetric2000(benchmark::State& st) {
  const std::int32_t n = 2000;
  // Mean degree is 2 * 6,000 / 2,000 = 6. The graph is built before the loop, so only the flow
  // matrix is timed.
  const edges e = randomedges(n, 6000, 1);
  timat a, f;
  fillsymmetric(a, n, e);
  for (auto _ : st) benchmark::DoNotOptimize(imaxflowmatrix(a, f, true));
}
BENCHMARK(BM_LineConnectivitySymmetric2000)->Unit(benchmark::kMillisecond);

void BM_AllPairsFlowsDirected300(benchmark::State& st) {
  const std::int32_t n = 300;
  const edges e = randomedges(n, 1500, 2);
  timat a, f;
  a.allocsize(n, n);
  for (std::size_t k = 0; k < e.size(); ++k) {
    // Each edge one way, alternating, so the network is directed.
    if (k % 2) a.iput(e[k].first, e[k].second, 1);
    else a.iput(e[k].second, e[k].first, 1);
  }
  for (auto _ : st) benchmark::DoNotOptimize(allpairsmaxflow(a, f));
}
BENCHMARK(BM_AllPairsFlowsDirected300)->Unit(benchmark::kMillisecond);

// One flow between two well-connected nodes of a 2000-node graph.
void BM_PairFlow2000(benchmark::State& st) {
  const std::int32_t n = 2000;
  const edges e = randomedges(n, 10000, 3);
  flownetwork net(n);
  // A unit of capacity each way makes the edge undirected, so flow may cross it from either end.
  for (auto [i, j] : e) {
    net.addcapacity(i, j, 1);
    net.addcapacity(j, i, 1);
  }
  // Packing comes after the last capacity and before the timed loop, so building the network is
  // not part of the measured time.
  net.pack();
  for (auto _ : st) benchmark::DoNotOptimize(net.maxflow(1, 2));
}
BENCHMARK(BM_PairFlow2000)->Unit(benchmark::kMicrosecond);

void BM_PairFlow2000_igraph(benchmark::State& st) {
  const std::int32_t n = 2000;
  // Size, edge count and seed must stay equal to those of BM_PairFlow2000, or the ratio compares
  // different graphs.
  const edges e = randomedges(n, 10000, 3);
  peergraph g(n, e);
  for (auto _ : st) {
    igraph_real_t v = 0;
    // igraph counts vertices from 0, so 0 and 1 are nodes 1 and 2 of the other run. The null
    // capacity gives every edge one unit.
    igraph_maxflow_value(&g.g, &v, 0, 1, nullptr, nullptr);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_PairFlow2000_igraph)->Unit(benchmark::kMicrosecond);

void BM_PointConnectivity300(benchmark::State& st) {
  const std::int32_t n = 300;
  const edges e = randomedges(n, 900, 4);
  std::vector<std::vector<std::int32_t>> ties(static_cast<std::size_t>(n) + 1);
  // Each edge is stored once, under its higher-numbered end: an edge between 3 and 7 puts 3 in
  // ties[7]. Slot 0 stays empty because nodes start at 1.
  for (auto [a, b] : e) ties[static_cast<std::size_t>(std::max(a, b))].push_back(std::min(a, b));
  std::vector<std::uint8_t> diag(static_cast<std::size_t>(n) + 1, 0);
  timat r;
  r.allocsize(n, n);
  for (auto _ : st) benchmark::DoNotOptimize(pointconnectivity(n, ties, true, diag, r));
}
BENCHMARK(BM_PointConnectivity300)->Unit(benchmark::kMillisecond);

void BM_PointConnectivity300_igraph(benchmark::State& st) {
  const std::int32_t n = 300;
  const edges e = randomedges(n, 900, 4);
  peergraph g(n, e);
  for (auto _ : st) {
    igraph_integer_t sum = 0;
    // Visits each unordered pair once: 300 * 299 / 2 = 44,850 separate connectivity queries per
    // iteration.
    for (igraph_integer_t i = 1; i < n; ++i)
      for (igraph_integer_t j = 0; j < i; ++j) {
        igraph_integer_t c = 0;
        // Adjacent pairs cannot be separated by removing other vertices, so this option leaves
        // their direct edge out of the count instead of raising an error.
        igraph_st_vertex_connectivity(&g.g, &c, i, j, IGRAPH_VCONN_NEI_IGNORE);
        sum += c;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PointConnectivity300_igraph)->Unit(benchmark::kMillisecond);

void BM_Blocks100000(benchmark::State& st) {
  const std::int32_t n = 100000;
  const packedarcs c = csrof(n, randomedges(n, 150000, 5));
  for (auto _ : st) benchmark::DoNotOptimize(biconnectedblocks(c));
}
BENCHMARK(BM_Blocks100000)->Unit(benchmark::kMillisecond);

void BM_Blocks100000_igraph(benchmark::State& st) {
  const std::int32_t n = 100000;
  peergraph g(n, randomedges(n, 150000, 5));
  for (auto _ : st) {
    igraph_integer_t no = 0;
    // Both containers are created and destroyed inside the loop, so each pass starts empty and
    // frees what igraph stored in them; that allocation is part of the time. The spanning-tree and
    // component edges are not requested.
    igraph_vector_int_list_t comps;
    igraph_vector_int_t art;
    igraph_vector_int_list_init(&comps, 0);
    igraph_vector_int_init(&art, 0);
    igraph_biconnected_components(&g.g, &no, nullptr, nullptr, &comps, &art);
    benchmark::DoNotOptimize(no);
    igraph_vector_int_list_destroy(&comps);
    igraph_vector_int_destroy(&art);
  }
}
BENCHMARK(BM_Blocks100000_igraph)->Unit(benchmark::kMillisecond);

void BM_KLocalBridges5000(benchmark::State& st) {
  const std::int32_t n = 5000;
  const packedarcs c = csrof(n, randomedges(n, 20000, 6));
  // Declared outside the loop, so every iteration passes the same vector for the extents.
  std::vector<std::int32_t> ext;
  for (auto _ : st) benchmark::DoNotOptimize(localbridgeextents(c, ext));
}
BENCHMARK(BM_KLocalBridges5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vt::bench
