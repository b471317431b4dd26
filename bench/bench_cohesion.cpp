// The network-level cohesion kernels against igraph on one sparse random
// network of 5,000 nodes and 25,000 edges, in the same run (ratio ours /
// igraph): the triad census and reciprocity on the edges read as arcs (one
// in five made mutual), transitivity and weak components on the undirected
// graph. Each side starts from its own graph structure, already built.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "workbench/analysis/cohesion/vt_networktransitivity.h"
#include "workbench/analysis/cohesion/vt_reciprocity.h"
#include "workbench/analysis/cohesion/vt_triadcensus.h"

namespace {

constexpr std::int32_t benchcohesionn = 5000;
constexpr std::int64_t benchcohesionm = 25000;

// The edges as arcs, every fifth one both ways.
std::vector<std::pair<std::int32_t, std::int32_t>> benchcohesionarcs(const vt::bench::edges& e) {
  // An edge at index 0, 5, 10 and so on is followed at once by its reverse, so 25,000 edges give
  // 30,000 arcs.
  std::vector<std::pair<std::int32_t, std::int32_t>> a;
  for (std::size_t k = 0; k < e.size(); ++k) {
    a.push_back(e[k]);
    if (k % 5 == 0) a.emplace_back(e[k].second, e[k].first);
  }
  return a;
}

// Owns an igraph directed graph built from 1-based arcs. The destructor frees it, so an object has
// to outlive the timed calls that take its address, and it should be built in place rather than
// copied.
struct benchcohesiondigraph {
  igraph_t g;
  explicit benchcohesiondigraph(const std::vector<std::pair<std::int32_t, std::int32_t>>& a) {
    igraph_vector_int_t v;
    // igraph takes a flat list of endpoints: arc k fills positions 2k (tail) and 2k + 1 (head),
    // hence twice as many slots as arcs.
    igraph_vector_int_init(&v, static_cast<igraph_integer_t>(2 * a.size()));
    for (std::size_t k = 0; k < a.size(); ++k) {
      // igraph numbers vertices from 0 and the arcs here count from 1, so node 5000 becomes vertex
      // 4999.
      VECTOR(v)[2 * k] = a[k].first - 1;
      VECTOR(v)[2 * k + 1] = a[k].second - 1;
    }
    // The node count is passed explicitly so that nodes without arcs still exist and both sides
    // work on 5,000 nodes. The graph keeps its own edge data, so the endpoint list can go right
    // after.
    igraph_create(&g, &v, benchcohesionn, IGRAPH_DIRECTED);
    igraph_vector_int_destroy(&v);
  }
  ~benchcohesiondigraph() { igraph_destroy(&g); }
};

void BM_triadcensus_vs_igraph(benchmark::State& state) {
  // The same size and seed as in the reciprocity benchmark, so both measure the same arcs.
  const auto arcs = benchcohesionarcs(vt::bench::randomedges(benchcohesionn, benchcohesionm, 21u));
  const vt::cohesiongraph ours = vt::cohesiongraphof(benchcohesionn, arcs);
  benchcohesiondigraph peer(arcs);
  igraph_vector_t res;
  igraph_vector_init(&res, 16);
  std::int64_t check = 0;
  // One class count is summed into check, which is handed to DoNotOptimize afterwards so that the
  // compiler cannot drop the census as unused.
  vt::bench::timepair(
      state, [&] { check += vt::counttriads(ours)[15]; }, [&] { igraph_triad_census(&peer.g, &res); });
  benchmark::DoNotOptimize(check);
  igraph_vector_destroy(&res);
}
BENCHMARK(BM_triadcensus_vs_igraph)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_reciprocity_vs_igraph(benchmark::State& state) {
  const auto arcs = benchcohesionarcs(vt::bench::randomedges(benchcohesionn, benchcohesionm, 21u));
  vt::timat m;
  // The dense matrix only feeds the construction of the graph; the timed call reads the graph.
  m.allocsize(benchcohesionn, benchcohesionn);
  for (const auto& [i, j] : arcs) m.iput(i, j, 1);
  const vt::reciprocitygraph ours = vt::reciprocitygraphof(m);
  benchcohesiondigraph peer(arcs);
  // Every node gets code 1, and the call asks for group 1 against group 1, which makes it a
  // whole-network figure like igraph's. Nodes count from 1, so slot 0 is spare.
  const std::vector<std::int32_t> one(static_cast<std::size_t>(benchcohesionn) + 1, 1);
  double a = 0;
  igraph_real_t r = 0;
  // Both sides take the share of arcs that are returned. With 25,000 distinct edges, 5,000 of them
  // doubled, that is 10,000 of 30,000 arcs, or one third.
  vt::bench::timepair(
      state, [&] { a += vt::groupreciprocity(ours, one, one, 1, 1, vt::reciprocitymethod::arc)[0]; },
      [&] { igraph_reciprocity(&peer.g, &r, true, IGRAPH_RECIPROCITY_DEFAULT); });
  benchmark::DoNotOptimize(a);
}
BENCHMARK(BM_reciprocity_vs_igraph)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_transitivity_vs_igraph(benchmark::State& state) {
  const vt::bench::edges e = vt::bench::randomedges(benchcohesionn, benchcohesionm, 22u);
  vt::tsmat m;
  m.allocsize(benchcohesionn, benchcohesionn);
  // The fill must come before the ties are written, or it would overwrite them.
  m.fill(true, static_cast<vt::extended>(vt::missingvalue));
  for (const auto& [i, j] : e) {
    // Each edge is stored in both directions because the count below treats the network as
    // undirected.
    m.setvalue(i, j, 1);
    m.setvalue(j, i, 1);
  }
  const vt::transitivitygraph ours = vt::transitivitygraphof(m);
  vt::bench::peergraph peer(benchcohesionn, e);
  double a = 0;
  igraph_real_t r = 0;
  // IGRAPH_TRANSITIVITY_ZERO makes igraph return 0 rather than NaN when the graph has no connected
  // triples.
  vt::bench::timepair(
      state,
      [&] {
        a += vt::counttransitivity(ours, 0, vt::transitivitydefinition::standard,
                                   vt::transitivitymode::undirectedordered)
                 .ratio();
      },
      [&] { igraph_transitivity_undirected(&peer.g, &r, IGRAPH_TRANSITIVITY_ZERO); });
  benchmark::DoNotOptimize(a);
}
BENCHMARK(BM_transitivity_vs_igraph)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_components_vs_igraph(benchmark::State& state) {
  const vt::bench::edges e = vt::bench::randomedges(benchcohesionn, benchcohesionm, 23u);
  // Each edge goes in once, as a single arc: weak components ignore direction, so no reverse arcs
  // are needed.
  const vt::cohesiongraph ours = vt::cohesiongraphof(benchcohesionn, e);
  vt::bench::peergraph peer(benchcohesionn, e);
  igraph_vector_int_t membership, sizes;
  // Both vectors start empty; igraph resizes them to fit its results, so they serve every
  // iteration and are freed once at the end.
  igraph_vector_int_init(&membership, 0);
  igraph_vector_int_init(&sizes, 0);
  igraph_integer_t count = 0;
  std::int32_t k = 0;
  vt::bench::timepair(
      state, [&] { benchmark::DoNotOptimize(vt::weakcomponents(ours, k)); },
      [&] { igraph_connected_components(&peer.g, &membership, &sizes, &count, IGRAPH_WEAK); });
  igraph_vector_int_destroy(&membership);
  igraph_vector_int_destroy(&sizes);
}
BENCHMARK(BM_components_vs_igraph)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
