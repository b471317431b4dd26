// Node-list centrality against igraph on the same graph in the same run:
// betweenness of all nodes (igraph_betweenness), the reciprocal and reverse
// distance sums (igraph_harmonic_centrality, one breadth-first search per
// source like ours), and Floyd-Warshall and the path algebra on a dense
// single matrix (igraph_distances_floyd_warshall). Each iteration times
// both; the counters give their times and the ratio ours / igraph (target:
// at most 1). Scores are checked against igraph once before timing.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utsvec.h"
#include "kernels/paths/upathalgebra.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/centrality/reach.h"
#include "kernels/centrality/ubetweenness.h"

namespace {

using vt::bench::edges;

void nodelistof(vt::tnodelist& g, std::int32_t n, const edges& e) {
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
}

// Times ours and theirs per iteration; worst is the checked difference.
void nodelisttimed(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& theirs,
                   double worst) {
  if (worst > 1e-5) {
    state.SkipWithError(("scores differ from igraph (relative " + std::to_string(worst) + ")").c_str());
    return;
  }
  vt::bench::timepair(state, ours, theirs);
  state.counters["maxreldiff"] = worst;
}

double relative(double ours, double theirs) { return std::fabs(ours - theirs) / std::max(1.0, std::fabs(theirs)); }

constexpr std::int32_t sparsen = 10000;
constexpr std::int64_t sparsem = 50000;

void BM_nodelist_betweenness(benchmark::State& state) {
  const edges e = vt::bench::randomedges(sparsen, sparsem, 20240601u + sparsen);
  vt::tnodelist g;
  nodelistof(g, sparsen, e);
  vt::bench::peergraph ig(sparsen, e);
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  vt::tsvec b;
  auto ours = [&] { vt::betweennessall(b, g, true, false, nullptr); };
  auto theirs = [&] { igraph_betweenness(&ig.g, &res, igraph_vss_all(), IGRAPH_UNDIRECTED, nullptr); };
  ours();
  theirs();
  double worst = 0;
  for (std::int32_t i = 1; i <= sparsen; ++i) worst = std::max(worst, relative(b.getvalue(i), VECTOR(res)[i - 1]));
  nodelisttimed(state, ours, theirs, worst);
  igraph_vector_destroy(&res);
}
BENCHMARK(BM_nodelist_betweenness)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// ours: reciprocal (reverse = false) or reverse distance sums; igraph's
// harmonic centrality is the reciprocal sum, and the check uses it.
void nodelistdistancesums(benchmark::State& state, bool reverse) {
  const edges e = vt::bench::randomedges(sparsen, sparsem, 20240601u + sparsen);
  vt::tnodelist g;
  nodelistof(g, sparsen, e);
  vt::bench::peergraph ig(sparsen, e);
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  vt::tsvec v;
  auto ours = [&] {
    if (reverse) vt::reversedistancesum(v, g, false);
    else vt::reciprocaldistancesum(v, g, false);
  };
  auto theirs = [&] { igraph_harmonic_centrality(&ig.g, &res, igraph_vss_all(), IGRAPH_ALL, nullptr, false); };
  vt::reciprocaldistancesum(v, g, false);
  theirs();
  double worst = 0;
  for (std::int32_t i = 1; i <= sparsen; ++i) worst = std::max(worst, relative(v.getvalue(i), VECTOR(res)[i - 1]));
  nodelisttimed(state, ours, theirs, worst);
  igraph_vector_destroy(&res);
}
void BM_nodelist_reciprocaldistancesum(benchmark::State& state) { nodelistdistancesums(state, false); }
void BM_nodelist_reversedistancesum(benchmark::State& state) { nodelistdistancesums(state, true); }
BENCHMARK(BM_nodelist_reciprocaldistancesum)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_nodelist_reversedistancesum)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// 1,000 nodes of average degree 10: distances by Floyd-Warshall on the
// single matrix (and, timed the same way, the strongest-path algebra).
void nodelistdense(benchmark::State& state, bool algebra) {
  constexpr std::int32_t n = 1000;
  const edges e = vt::bench::randomedges(n, 5000, 20240601u + n);
  vt::smatrix base, m;
  base.allocsize(n, n);
  base.zerofill();
  for (auto [a, b] : e) {
    base.setvalue(a, b, 1);
    base.setvalue(b, a, 1);
  }
  m.allocsize(n, n);
  vt::bench::peergraph ig(n, e);
  igraph_matrix_t res;
  igraph_matrix_init(&res, 0, 0);
  auto reset = [&] { std::copy(base.cell.begin(), base.cell.end(), m.cell.begin()); };
  auto ours = [&] {
    std::int32_t count = 0;
    if (algebra) vt::pathalgebra(m, vt::rmax, vt::rmin);
    else vt::sgeodistances(m, count);
  };
  auto theirs = [&] { igraph_distances_floyd_warshall(&ig.g, &res, nullptr, IGRAPH_ALL); };
  reset();
  std::int32_t count = 0;
  vt::sgeodistances(m, count);
  theirs();
  double worst = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double t = MATRIX(res, i - 1, j - 1);
      worst = std::max(worst, relative(m.getvalue(i, j), std::isfinite(t) ? t : n));
    }
  nodelisttimed(
      state,
      [&] {
        reset();
        ours();
      },
      theirs, worst);
  igraph_matrix_destroy(&res);
}
void BM_floyd_warshall(benchmark::State& state) { nodelistdense(state, false); }
void BM_path_algebra(benchmark::State& state) { nodelistdense(state, true); }
BENCHMARK(BM_floyd_warshall)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_path_algebra)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
