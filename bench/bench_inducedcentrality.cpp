// The weighted and 2-mode betweenness of the centrality commands against
// igraph_betweenness on the same sparse graph in the same run (ours counts
// ordered pairs without halving, so the check doubles igraph's scores), and
// the whole-network passes of induced centrality (n + 1 records on 200
// nodes) and of the total decomposition with betweenness (n + 1 runs on 500
// nodes), timed alone. The counters give the times and the ratio ours /
// igraph.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"
#include "workbench/analysis/centrality/vt_inducedcentrality.h"
#include "workbench/analysis/centrality/vt_totalcentrality.h"

namespace {

using vt::bench::edges;

constexpr std::int32_t sparsen = 10000;
constexpr std::int64_t sparsem = 50000;

double relative(double ours, double theirs) { return std::fabs(ours - theirs) / std::max(1.0, std::fabs(theirs)); }

// Checks ours against twice igraph's undirected betweenness once, then times both.
void pairtimed(benchmark::State& state, std::int32_t n, const edges& e, const std::function<void()>& ours,
               const std::function<double(std::int32_t)>& score) {
  vt::bench::peergraph ig(n, e);
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  auto theirs = [&] { igraph_betweenness(&ig.g, &res, igraph_vss_all(), IGRAPH_UNDIRECTED, nullptr); };
  ours();
  theirs();
  double worst = 0;
  for (std::int32_t i = 1; i <= n; ++i) worst = std::max(worst, relative(score(i), 2 * VECTOR(res)[i - 1]));
  if (worst > 1e-5) {
    state.SkipWithError(("scores differ from igraph (relative " + std::to_string(worst) + ")").c_str());
  } else {
    vt::bench::timepair(state, ours, theirs);
    state.counters["maxreldiff"] = worst;
  }
  igraph_vector_destroy(&res);
}

void BM_distweighted_betweenness(benchmark::State& state) {
  const edges e = vt::bench::randomedges(sparsen, sparsem, 20240601u + sparsen);
  vt::tnodelist g;
  g.allocsize(sparsen, sparsen);
  for (auto [a, b] : e) g.addedge(a, b);
  vt::tsvec c;
  pairtimed(
      state, sparsen, e, [&] { vt::distweightedbetweenness(c, g, 0, sparsen, 1, false, false, nullptr); },
      [&](std::int32_t i) { return c.getvalue(i); });
}
BENCHMARK(BM_distweighted_betweenness)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_attribweighted_betweenness(benchmark::State& state) {
  const edges e = vt::bench::randomedges(sparsen, sparsem, 20240601u + sparsen);
  vt::tnodelist g;
  g.allocsize(sparsen, sparsen);
  for (auto [a, b] : e) g.addedge(a, b);
  vt::tsvec a, c;
  a.allocsize(sparsen, true);
  for (std::int32_t i = 1; i <= sparsen; ++i) a.setvalue(i, 1);
  pairtimed(
      state, sparsen, e, [&] { vt::attribweightedbetweenness(c, g, a, 0, false, false, nullptr); },
      [&](std::int32_t i) { return c.getvalue(i); });
}
BENCHMARK(BM_attribweighted_betweenness)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// A bipartite graph of 5,000 rows and 5,000 columns with 50,000 ties.
void BM_twomode_betweenness(benchmark::State& state) {
  const std::int32_t p = sparsen / 2;
  std::mt19937_64 rng(20240601u);
  std::uniform_int_distribution<std::int32_t> pick(1, p);
  edges e;
  std::vector<std::vector<bool>> seen(static_cast<std::size_t>(p) + 1,
                                      std::vector<bool>(static_cast<std::size_t>(p) + 1));
  while (static_cast<std::int64_t>(e.size()) < sparsem) {
    const std::int32_t r = pick(rng), c = pick(rng);
    if (seen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) continue;
    seen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
    e.emplace_back(r, p + c);
  }
  vt::tadjlist g;
  g.allocsize(sparsen, sparsen);
  for (auto [a, b] : e) g.addedge(a, b);
  vt::tsvec bet, far;
  vt::tdvec rcl;
  pairtimed(
      state, sparsen, e, [&] { vt::betweennessanddistancesums(g, bet, far, rcl, nullptr, 0); },
      [&](std::int32_t i) { return bet.getvalue(i); });
}
BENCHMARK(BM_twomode_betweenness)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void timedalone(benchmark::State& state, const std::function<void()>& run) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}

// Induced centrality's n + 1 records on a sparse graph of 200 nodes.
void BM_induced_records(benchmark::State& state) {
  const std::int32_t n = 200;
  const edges e = vt::bench::randomedges(n, 4 * n, 20240602u);
  vt::tadjlist g, h;
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
  timedalone(state, [&] {
    vt::inducedrecord w = vt::inducedcentralityrecord(g, 0, 3);
    for (std::int32_t v = 1; v <= n; ++v) {
      h.allocsize(n, n);
      h.Copyvalues(g);
      h.isolatenode(v);
      const vt::inducedrecord r = vt::inducedcentralityrecord(h, v, 3);
      w.reach += r.reach;
    }
    benchmark::DoNotOptimize(w.reach);
  });
}
BENCHMARK(BM_induced_records)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The total decomposition with betweenness: n + 1 runs on 500 nodes.
void BM_total_betweenness(benchmark::State& state) {
  const std::int32_t n = 500;
  const edges e = vt::bench::randomedges(n, 4 * n, 20240603u);
  vt::tnodelist g, h;
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
  vt::tsvec c, c1;
  timedalone(state, [&] {
    vt::totalcentralityscores(c, g, 3, true, true, 0);
    for (std::int32_t r = 1; r <= n; ++r) {
      h.allocate(n, n, 1, true, true);
      h.Copyvalues(g);
      h.isolatenode(r);
      vt::totalcentralityscores(c1, h, 3, true, true, 0);
    }
    benchmark::DoNotOptimize(c1.getvalue(1));
  });
}
BENCHMARK(BM_total_betweenness)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
