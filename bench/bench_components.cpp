// Components and k-cores of sparse random networks of 10,000 nodes held as
// the dense matrices the commands read, against igraph on the same graph in
// the same run: igraph_connected_components (weak and strong) and
// igraph_coreness. Each pair is timed twice: from the matrix, as the
// command computes (the n^2 cell scan included), and from the packed graph
// alone, like for like with igraph. Before timing, the partitions and the
// coreness values are checked to agree with igraph's. Last, the valued
// components of a matrix with 2,000 distinct values: the union-find cut of
// a symmetric input against the per-cut search an asymmetric one needs.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "workbench/analysis/subgroups/vt_valuedcomponents.h"
#include "workbench/analysis/subgroups/xkcore.h"
#include "workbench/analysis/subgroups/xsimplecomponents.h"

namespace {

using vt::bench::edges;

constexpr std::int32_t nodes = 10000;

// The edges of randomedges, each pointed one way or the other at random.
edges directed(const edges& e, std::uint64_t seed) {
  std::mt19937_64 gen(seed);
  edges d;
  for (auto [a, b] : e) d.push_back(gen() % 2 ? std::pair{a, b} : std::pair{b, a});
  return d;
}

struct directedpeer {
  igraph_t g;
  directedpeer(std::int32_t n, const edges& e) {
    igraph_vector_int_t v;
    igraph_vector_int_init(&v, static_cast<igraph_integer_t>(2 * e.size()));
    for (std::size_t k = 0; k < e.size(); ++k) {
      VECTOR(v)[2 * k] = e[k].first - 1;
      VECTOR(v)[2 * k + 1] = e[k].second - 1;
    }
    igraph_create(&g, &v, n, IGRAPH_DIRECTED);
    igraph_vector_int_destroy(&v);
  }
  ~directedpeer() { igraph_destroy(&g); }
  directedpeer(const directedpeer&) = delete;
  directedpeer& operator=(const directedpeer&) = delete;
};

// igraph's membership renumbered 1, 2, ... by each component's lowest node.
std::vector<std::int32_t> bylowest(const igraph_vector_int_t& m, std::int32_t n) {
  std::vector<std::int32_t> label(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::int32_t> of(static_cast<std::size_t>(n), 0);
  std::int32_t next = 0;
  for (std::int32_t v = 1; v <= n; ++v) {
    std::int32_t& c = of[static_cast<std::size_t>(VECTOR(m)[v - 1])];
    if (c == 0) c = ++next;
    label[static_cast<std::size_t>(v)] = c;
  }
  return label;
}

void comparecomponents(benchmark::State& state, bool strong, bool frommatrix) {
  const edges e = directed(vt::bench::randomedges(nodes, 2 * nodes, 20261217u), 7u);
  vt::smatrix x;
  x.allocsize(nodes, nodes);
  for (auto [a, b] : e) x.setvalue(a, b, 1);
  const vt::cohesiongraph g = vt::cohesiongraphof(nodes, e);
  directedpeer ig(nodes, e);
  igraph_vector_int_t membership;
  igraph_vector_int_init(&membership, 0);
  igraph_integer_t count = 0;
  auto theirs = [&] {
    igraph_connected_components(&ig.g, &membership, nullptr, &count, strong ? IGRAPH_STRONG : IGRAPH_WEAK);
  };
  std::int32_t k = 0;
  auto ours = [&] {
    if (frommatrix) return vt::simplecomponentlabels(x, strong, k);
    return strong ? vt::strongcomponents(g, k) : vt::weakcomponents(g, k);
  };
  theirs();
  if (ours() != bylowest(membership, nodes)) {
    state.SkipWithError("the partition differs from igraph's");
    igraph_vector_int_destroy(&membership);
    return;
  }
  vt::bench::timepair(
      state, [&] { benchmark::DoNotOptimize(ours()); }, theirs);
  igraph_vector_int_destroy(&membership);
  state.counters["components"] = static_cast<double>(k);
}

void BM_components_weak_matrix(benchmark::State& state) { comparecomponents(state, false, true); }
void BM_components_strong_matrix(benchmark::State& state) { comparecomponents(state, true, true); }
void BM_components_weak_graph(benchmark::State& state) { comparecomponents(state, false, false); }
void BM_components_strong_graph(benchmark::State& state) { comparecomponents(state, true, false); }
BENCHMARK(BM_components_weak_matrix)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_components_strong_matrix)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_components_weak_graph)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_components_strong_graph)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Coreness with the level partitions of the k-core command, from its 16-bit
// matrix, or the coreness kernel alone on the packed graph.
void comparecoreness(benchmark::State& state, bool frommatrix) {
  const edges e = vt::bench::randomedges(nodes, 5 * nodes, 20261219u);
  vt::simatrix x;
  x.allocsize(nodes, nodes);
  for (auto [a, b] : e) {
    x.setvalue(a, b, 1);
    x.setvalue(b, a, 1);
  }
  const vt::cohesiongraph g = vt::cohesiongraphof(nodes, e);
  vt::bench::peergraph ig(nodes, e);
  igraph_vector_int_t theircore;
  igraph_vector_int_init(&theircore, 0);
  auto theirs = [&] { igraph_coreness(&ig.g, &theircore, IGRAPH_ALL); };
  vt::tsmatds table;
  table.allocsize(nodes, 1);
  vt::simatrix part;
  std::vector<std::int32_t> core;
  auto ours = [&] {
    if (!frommatrix) {
      core = vt::coreness(g);
      return;
    }
    vt::kcorepartition(part, table, x, 1);
    core.assign(static_cast<std::size_t>(nodes) + 1, 0);
    for (std::int32_t v = 1; v <= nodes; ++v)
      core[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(table.fget(v, 1));
  };
  theirs();
  ours();
  for (std::int32_t v = 1; v <= nodes; ++v)
    if (core[static_cast<std::size_t>(v)] != VECTOR(theircore)[v - 1]) {
      state.SkipWithError("the coreness differs from igraph's");
      igraph_vector_int_destroy(&theircore);
      return;
    }
  vt::bench::timepair(state, ours, theirs);
  igraph_vector_int_destroy(&theircore);
  if (frommatrix) state.counters["levels"] = static_cast<double>(part.nr);
}

void BM_kcore_matrix(benchmark::State& state) { comparecoreness(state, true); }
void BM_kcore_graph(benchmark::State& state) { comparecoreness(state, false); }
BENCHMARK(BM_kcore_matrix)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_kcore_graph)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// 600 nodes, every pair valued 1..2000: about 2,000 cuts. Symmetric: sorted
// ties merged once; one cell changed makes it asymmetric, so every cut
// rebuilds its graph and searches it.
void valuedcut(benchmark::State& state, bool symmetric) {
  constexpr std::int32_t n = 600;
  std::mt19937_64 gen(20261220u);
  vt::tsmatds x;
  x.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const auto v = static_cast<float>(1 + gen() % 2000);
      x.setvalue(i, j, v);
      x.setvalue(j, i, v);
    }
  if (!symmetric) x.setvalue(1, 2, x.getvalue(1, 2) + 0.5f);
  vt::timatds part;
  bool stopped = false;
  for (auto _ : state) benchmark::DoNotOptimize(vt::valuedcomponents(part, x, 0, stopped));
  state.counters["cuts"] = static_cast<double>(part.nc);
}

void BM_valuedcomponents_symmetric(benchmark::State& state) { valuedcut(state, true); }
void BM_valuedcomponents_asymmetric(benchmark::State& state) { valuedcut(state, false); }
BENCHMARK(BM_valuedcomponents_symmetric)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_valuedcomponents_asymmetric)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
