// Node betweenness of an undirected random graph: our kernel against
// igraph_betweenness on the same graph in the same run. Each iteration times
// both; the counters give their times and the ratio ours / igraph (target:
// at most 1). Before timing, the two are checked once to give the same
// scores (ours counts ordered pairs, so its raw scores are halved).
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "kernels/centrality/ubetweenness.h"
#include "bench/peergraphs.h"
#include "bench/peertiming.h"

namespace {

using vt::bench::edges;
using vt::bench::randomedges;

vt::int2way neighbourlists(std::int32_t n, const edges& e) {
  vt::int2way lists(static_cast<std::size_t>(n) + 1, std::vector<std::int32_t>(1, 0));
  for (auto [a, b] : e) {
    lists[static_cast<std::size_t>(a)].push_back(b);
    lists[static_cast<std::size_t>(b)].push_back(a);
  }
  for (auto& row : lists) {
    std::sort(row.begin() + 1, row.end());
    row[0] = static_cast<std::int32_t>(row.size()) - 1;
  }
  return lists;
}

// igraph's graph and its scores.
struct igraphgraph : vt::bench::peergraph {
  igraph_vector_t res;
  igraphgraph(std::int32_t n, const edges& e) : peergraph(n, e) { igraph_vector_init(&res, 0); }
  ~igraphgraph() { igraph_vector_destroy(&res); }
  void run() { igraph_betweenness(&g, &res, igraph_vss_all(), IGRAPH_UNDIRECTED, nullptr); }
};

void comparebetweenness(benchmark::State& state, std::int32_t n, std::int64_t m) {
  const edges e = randomedges(n, m, 20240601u + static_cast<std::uint64_t>(n));
  const vt::int2way lists = neighbourlists(n, e);
  igraphgraph ig(n, e);
  std::vector<double> bet;

  // Once, untimed: the same scores.
  vt::nodebetweennesskernel(lists, bet, n);
  ig.run();
  double worst = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double ours = bet[static_cast<std::size_t>(i)] / 2, theirs = VECTOR(ig.res)[i - 1];
    worst = std::max(worst, std::fabs(ours - theirs) / std::max(1.0, std::fabs(theirs)));
  }
  if (worst > 1e-9) {
    state.SkipWithError(("scores differ from igraph (relative " + std::to_string(worst) + ")").c_str());
    return;
  }

  vt::bench::timepair(
      state,
      [&] {
        vt::nodebetweennesskernel(lists, bet, n);
        benchmark::DoNotOptimize(bet.data());
      },
      [&] {
        ig.run();
        benchmark::DoNotOptimize(VECTOR(ig.res));
      });
  state.counters["maxreldiff"] = worst;
}

// 10,000 nodes and 50,000 edges (average degree 10).
void BM_betweenness_sparse(benchmark::State& state) { comparebetweenness(state, 10000, 50000); }
BENCHMARK(BM_betweenness_sparse)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// 2,000 nodes of average degree 20 (20,000 edges).
void BM_betweenness_degree20(benchmark::State& state) { comparebetweenness(state, 2000, 20000); }
BENCHMARK(BM_betweenness_degree20)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
