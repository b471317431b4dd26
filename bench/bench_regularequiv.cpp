// Regular equivalence on random networks of fixed seed.
// - REGE: 200 nodes, a sparse valued digraph (about 3 % density, values
//   1..5), 3 iterations, from neighbour lists.
// - REGE on distances: 100 nodes with every pair tied (what the geodesic
//   conversion gives), 3 iterations: O(n^4) per iteration.
// - Regular blockmodel: 200 nodes (about 2 % density), K = 4, one random
//   start per iteration (a tabu search with moves priced from the arc list,
//   then single-node moves), so the time is the time per start.
// Times on the shared 8-core machine are in the report of the change that
// added this file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/uregularequiv.h"

namespace {

std::vector<float> regebenchgraph(int n, double p, bool dense) {
  vt::globalseed = 4242;
  std::vector<float> x(static_cast<std::size_t>(n) * n, 0.0f);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j && (dense || vt::random() < p)) x[static_cast<std::size_t>(i) * n + j] = 1.0f + vt::randombelow(5);
  return x;
}

void BM_RegeSparse(benchmark::State& state) {
  const int n = 200;
  const std::vector<std::vector<float>> rel = {regebenchgraph(n, 0.03, false)};
  std::vector<float> m;
  for (auto _ : state) {
    vt::regesimilarities(rel, n, 3, m);
    benchmark::DoNotOptimize(m.data());
  }
}
BENCHMARK(BM_RegeSparse)->Unit(benchmark::kMillisecond);

void BM_RegeDistances(benchmark::State& state) {
  const int n = 100;
  const std::vector<std::vector<float>> rel = {regebenchgraph(n, 1, true)};
  std::vector<float> m;
  for (auto _ : state) {
    vt::regesimilarities(rel, n, 3, m);
    benchmark::DoNotOptimize(m.data());
  }
}
BENCHMARK(BM_RegeDistances)->Unit(benchmark::kMillisecond);

void BM_RegularBlockmodelStart(benchmark::State& state) {
  const int n = 200, k = 4;
  const std::vector<float> x = regebenchgraph(n, 0.02, false);
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (x[static_cast<std::size_t>(i) * n + j] != 0) arcs.emplace_back(i + 1, j + 1);
  vt::regularcost errors(n, k, arcs);
  const vt::tabucost cost = [&](const vt::sivector& p, vt::smallint&) { return errors(p); };
  const vt::tabumovecost move = [&](const vt::sivector& p, std::int32_t item, std::int32_t group, vt::extended,
                                    vt::smallint&) { return errors.moved(p, item, group); };
  vt::sivector part;
  part.allocsize(n);
  vt::globalseed = 17;
  for (auto _ : state) {
    vt::globalseed += 31;
    for (int i = 1; i <= n; ++i) part[i] = static_cast<vt::smallint>(1 + std::floor(vt::random() * k));
    float f = 0;
    vt::tabusearch(part, f, n, 1e-7f, k, 30, 25, cost, move);
    benchmark::DoNotOptimize(vt::regularlocalmoves(part, n, k, errors));
  }
}
BENCHMARK(BM_RegularBlockmodelStart)->Unit(benchmark::kMillisecond);

}  // namespace
