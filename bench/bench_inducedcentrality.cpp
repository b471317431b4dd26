// The weighted and 2-mode betweenness of the centrality commands against
// igraph_betweenness on the same sparse graph in the same run (ours counts
// ordered pairs without halving, so the check doubles igraph's scores), and
// the per-node loops of induced centrality (n + 1 records) and of the total
// decomposition with betweenness and with the right eigenvector (n + 1
// runs), as the commands run them, on 300 and 1,000 nodes (the eigenvector
// on 300), on one thread and on every core (the second argument, 0 for all),
// timed alone. The counters give the times and the ratio ours / igraph.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/parallel.h"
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

// Induced centrality's n + 1 records on a sparse graph.
void BM_induced_records(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const edges e = vt::bench::randomedges(n, 4 * n, 20240602u);
  vt::tadjlist g;
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
  struct isolated {
    vt::tadjlist h;
  };
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  timedalone(state, [&] {
    vt::inducedrecord w = vt::inducedcentralityrecord(g, 0, 3);
    vt::eachnodeblock<vt::inducedrecord>(
        n, [] { return std::make_unique<isolated>(); },
        [&](isolated& x, vt::inducedrecord& r, std::int32_t v) {
          x.h.allocsize(n, n);
          x.h.Copyvalues(g);
          x.h.isolatenode(v);
          r = vt::inducedcentralityrecord(x.h, v, 3);
        },
        [&](std::int32_t, const vt::inducedrecord& r) { w.reach += r.reach; }, nullptr);
    benchmark::DoNotOptimize(w.reach);
  });
  vt::sys::setthreadcount(0);
}
BENCHMARK(BM_induced_records)
    ->ArgsProduct({{300, 1000}, {1, 0}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The total decomposition: n + 1 runs of the base measure (3 betweenness,
// 1 the right eigenvector, the third argument).
void BM_total_decomposition(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto measure = static_cast<std::int32_t>(state.range(2));
  const edges e = vt::bench::randomedges(n, 4 * n, 20240603u);
  vt::tnodelist g;
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
  struct isolated {
    vt::tnodelist h;
  };
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  vt::tsvec c;
  timedalone(state, [&] {
    vt::totalcentralityscores(c, g, measure, true, true, 0);
    double sink = 0;
    vt::eachnodeblock<vt::tsvec>(
        n, [] { return std::make_unique<isolated>(); },
        [&](isolated& x, vt::tsvec& c1, std::int32_t r) {
          x.h.allocate(n, n, 1, true, true);
          x.h.Copyvalues(g);
          x.h.isolatenode(r);
          std::string failure;
          vt::totalcentralityscores(c1, x.h, measure, true, true, 0, &failure);
        },
        [&](std::int32_t, const vt::tsvec& c1) { sink += c1.getvalue(1); }, nullptr);
    benchmark::DoNotOptimize(sink);
  });
  vt::sys::setthreadcount(0);
}
BENCHMARK(BM_total_decomposition)
    ->ArgsProduct({{300, 1000}, {1, 0}, {3}})
    ->ArgsProduct({{300}, {1, 0}, {1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
