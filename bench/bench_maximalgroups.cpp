// Maximal cliques (minimum size 3) of random graphs beside igraph's
// enumeration on the same graphs; read the ratio off the report.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <vector>

#include "bench/peergraphs.h"
#include "core/matrices/utimat.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/groups/umaximalgroups.h"

namespace vt::bench {
namespace {

// Builds the dense symmetric input: 0 on the diagonal, 1 for a tie and n for every other pair. The
// ties must come after the fill, which would overwrite them.
void coded(timat& m, std::int32_t n, const edges& e) {
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.iput(i, j, i == j ? 0 : n);
  for (auto [i, j] : e) {
    m.iput(i, j, 1);
    m.iput(j, i, 1);
  }
}

void ours(benchmark::State& st, std::int32_t n, std::int64_t m, std::uint64_t seed) {
  timat a;
  // The matrix is built before the loop, so only the search is timed.
  coded(a, n, randomedges(n, m, seed));
  for (auto _ : st) {
    std::int64_t count = 0;
    // The callback drops each group, so nothing is stored on this side, whereas igraph fills a
    // list of its cliques.
    findmaximalgroups([](const std::vector<std::int32_t>&, std::int64_t) {}, a, count, 1, 32767, 3);
    benchmark::DoNotOptimize(count);
  }
}

void peer(benchmark::State& st, std::int32_t n, std::int64_t m, std::uint64_t seed) {
  peergraph g(n, randomedges(n, m, seed));
  for (auto _ : st) {
    igraph_vector_int_list_t res;
    igraph_vector_int_list_init(&res, 0);
    // 3 is the minimum size, as in ours, and 0 sets no upper limit.
    igraph_maximal_cliques(&g.g, &res, 3, 0);
    benchmark::DoNotOptimize(igraph_vector_int_list_size(&res));
    // The list is created anew in each pass and must be freed there. Both steps count in igraph's
    // time.
    igraph_vector_int_list_destroy(&res);
  }
}

// The clique command's own input: the ties packed once, ascending, as the
// command builds them from the rows it reads.
void oursarcs(benchmark::State& st, std::int32_t n, std::int64_t m, std::uint64_t seed) {
  const edges e = randomedges(n, m, seed);
  packedarcs arcs;
  // Each edge is handed over in both directions. The lambda only reads e, so running it again
  // would yield the same ties.
  arcs.build(n, [&e](auto f) {
    for (auto [a, b] : e) {
      f(a, b);
      f(b, a);
    }
  });
  arcs.sortunique();
  for (auto _ : st) {
    std::int64_t count = 0;
    findmaximalcliques([](const std::vector<std::int32_t>&, std::int64_t) {}, arcs, count, 3);
    benchmark::DoNotOptimize(count);
  }
}

void BM_Cliques2000Sparse(benchmark::State& st) { ours(st, 2000, 10000, 1); }
// At 10,000 nodes the dense matrix would take 100 million cells, while the arcs number at most
// 200,000.
void BM_Cliques10000Arcs(benchmark::State& st) { oursarcs(st, 10000, 100000, 1); }
void BM_Cliques10000Arcs_igraph(benchmark::State& st) { peer(st, 10000, 100000, 1); }
// Node count, edge count and seed must equal those of BM_Cliques2000Sparse, or the ratio would
// compare different graphs.
void BM_Cliques2000Sparse_igraph(benchmark::State& st) { peer(st, 2000, 10000, 1); }
// Density 0.3 of 150 nodes: 0.3 * 150 * 149 / 2 edges.
void BM_Cliques150Dense(benchmark::State& st) { ours(st, 150, 3352, 2); }
// The edge count is 3352.5 rounded down, and seed 2 is shared with BM_Cliques150Dense.
void BM_Cliques150Dense_igraph(benchmark::State& st) { peer(st, 150, 3352, 2); }
BENCHMARK(BM_Cliques2000Sparse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cliques2000Sparse_igraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cliques150Dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cliques10000Arcs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cliques10000Arcs_igraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cliques150Dense_igraph)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vt::bench
