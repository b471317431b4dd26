// The drawing's Gower (classical scaling) layout and its circle annealing.
//  - gower: a connected 3,000-node network (a ring and 4,500 random
//    chords), against igraph_layout_mds on the same graph in the same run
//    (ratio = ours / igraph). Ours decomposes the whole doubly-centred
//    matrix by Householder and QL (the shared symmetric kernel, kept for
//    bit-identical results); igraph asks only for the leading pairs.
//  - circle: the annealing order of a 1,000-node network with 2,500 ties;
//    each trial is costed over the links of the moved entries.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_circlelayout.h"
#include "drawing/model/vs_scalinglayouts.h"

namespace {

vt::bench::edges connected(std::int32_t n, std::int64_t chords, std::uint64_t seed) {
  vt::bench::edges e;
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t a = std::min(i, i % n + 1), b = std::max(i, i % n + 1);
    if (seen.insert({a, b}).second) e.emplace_back(a, b);
  }
  for (auto ab : vt::bench::randomedges(n, chords, seed))
    if (seen.insert(ab).second) e.push_back(ab);
  return e;
}

void fill(vt::drawing::TGraph& g, std::int32_t n, const vt::bench::edges& e) {
  g.dealloc();
  g.settings.drawrect = {0, 0, 800, 600};
  g.getrelationid("ties", true);
  for (std::int32_t i = 1; i <= n; ++i) g.addnodeifnew(20 + i % 700, 20 + i % 500, "node" + std::to_string(i));
  for (auto [a, b] : e) g.addlink(a, b, 1, 1.0f);
}

void BM_gower(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const vt::bench::edges e = connected(n, 3 * n / 2, 11);
  vt::drawing::TGraph g;
  fill(g, n, e);
  vt::bench::peergraph ig(n, e);
  vt::drawing::tlayoutsettings s;
  vt::bench::timepair(
      state, [&] { benchmark::DoNotOptimize(vt::drawing::gowerlayout(g, s)); },
      [&] {
        igraph_matrix_t res;
        igraph_matrix_init(&res, n, 2);
        igraph_layout_mds(&ig.g, &res, nullptr, 2);
        igraph_matrix_destroy(&res);
      });
}
BENCHMARK(BM_gower)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_circle(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const vt::bench::edges e = vt::bench::randomedges(n, 5 * n / 2, 5);
  vt::drawing::TGraph g;
  fill(g, n, e);
  std::int64_t cost = 0;
  for (auto _ : state) {
    vt::drawing::tcirclerandom r = vt::drawing::tcirclerandom::fromclock(42);
    benchmark::DoNotOptimize(vt::drawing::circleorder(g, r, &cost));
  }
  state.counters["cost"] = static_cast<double>(cost);
}
BENCHMARK(BM_circle)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
