// Structural holes against igraph's constraint on the same random graph
// G(n, m), timed in the same run: the ego-network mode's loop over every ego
// (cut out, both structural-hole computations, ego betweenness) on 10,000
// nodes of average degree 10, and the whole-network pass on 2,000 nodes
// (with the dense P and M) and on 20,000 (the command's rows alone).
// Counters: ours and igraph's seconds (medians) and the ratio ours / igraph.
// The whole-network constraint is checked once against igraph's first.
// The drawing program's structural-holes class on 5,000 nodes (its sums run
// over each node's alters, O(n^2 + sum d^2), where the full sums are
// O(n^3)) against igraph's constraint; the drawing program's undirected
// centrality family on the same network against igraph's betweenness; and
// length betweenness (one all-pairs search per node) alone at 1,000 nodes.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_analyses.h"
#include "kernels/holes/uholes.h"
#include "kernels/holes/uwholenetworkholes.h"
#include "workbench/analysis/ego/vt_structuralholes.h"

namespace {

using vt::bench::edges;
using vt::bench::randomedges;
using peer = vt::bench::peergraph;

template <class F>
double holestimed(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double holesmedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void holesreport(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& theirs) {
  const double a = holesmedian(ours), b = holesmedian(theirs);
  state.counters["ours_s"] = a;
  state.counters["igraph_s"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0;
}

void holesgraph(vt::tsmat& z, std::int32_t n, const edges& e) {
  z.allocsize(n, n);
  for (auto [a, b] : e) {
    z.fput(a, b, 1);
    z.fput(b, a, 1);
  }
}

std::vector<double> igraphconstraint(peer& p) {
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  igraph_constraint(&p.g, &res, igraph_vss_all(), nullptr);
  std::vector<double> c(static_cast<std::size_t>(igraph_vector_size(&res)));
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = VECTOR(res)[static_cast<igraph_integer_t>(i)];
  igraph_vector_destroy(&res);
  return c;
}

void BM_EgoNetworkMode(benchmark::State& state) {
  const std::int32_t n = 10000;
  const edges e = randomedges(n, 50000, 20240601u + static_cast<std::uint64_t>(n));
  vt::tsmat z;
  holesgraph(z, n, e);
  peer p(n, e);
  std::vector<double> a, b;
  vt::egoholesrow row;
  double sink = 0;
  for (auto _ : state) {
    a.push_back(holestimed([&] {
      // The command's path: the rows into compact cells, each ego cut from them.
      vt::egocells cells;
      std::int32_t next = 0;
      cells.read(n, [&] { return std::as_const(z).row(++next); });
      vt::egoneighbours nb;
      nb.build(cells);
      for (std::int32_t r = 1; r <= n; ++r) {
        vt::egoholesmeasures(cells, nb, r, 2, 1E38, row);
        sink += row.cells[3];
      }
    }));
    b.push_back(holestimed([&] { benchmark::DoNotOptimize(igraphconstraint(p)); }));
    state.SetIterationTime(a.back());
  }
  benchmark::DoNotOptimize(sink);
  holesreport(state, a, b);
}
BENCHMARK(BM_EgoNetworkMode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeNetworkMode(benchmark::State& state) {
  const std::int32_t n = 2000;
  const edges e = randomedges(n, 10000, 20240601u + static_cast<std::uint64_t>(n));
  vt::tsmat z, r, c;
  holesgraph(z, n, e);
  peer p(n, e);
  {
    vt::wholenetworkholes h;
    h.build(z);
    h.constrain(c);
    const std::vector<double> theirs = igraphconstraint(p);
    for (std::int32_t i = 1; i <= n; ++i) {
      const double x = theirs[static_cast<std::size_t>(i - 1)];
      if (!std::isnan(x) && std::fabs(h.constraint[static_cast<std::size_t>(i)] - x) > 1e-5) {
        std::fprintf(stderr, "constraint of node %d: %g, igraph %g\n", i, h.constraint[static_cast<std::size_t>(i)], x);
        std::exit(1);
      }
    }
  }
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(holestimed([&] {
      vt::wholenetworkholes h;
      h.build(z);
      h.redundancy(r);
      h.constrain(c);
      benchmark::DoNotOptimize(h.constraint.data());
    }));
    b.push_back(holestimed([&] { benchmark::DoNotOptimize(igraphconstraint(p)); }));
    state.SetIterationTime(a.back());
  }
  holesreport(state, a, b);
}
BENCHMARK(BM_WholeNetworkMode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The command's path of the whole-network mode: no n x n P and M, the rows
// of R and C one at a time, on 20,000 nodes of average degree 20.
void BM_WholeNetworkRows(benchmark::State& state) {
  const std::int32_t n = 20000;
  const edges e = randomedges(n, 200000, 20240601u + static_cast<std::uint64_t>(n));
  vt::tsmat z;
  holesgraph(z, n, e);
  peer p(n, e);
  std::vector<float> row(static_cast<std::size_t>(n));
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(holestimed([&] {
      vt::wholenetworkholes h;
      h.densepm = false;
      h.build(z);
      for (std::int32_t i = 1; i <= n; ++i) h.redundancyrow(i, row.data());
      for (std::int32_t i = 1; i <= n; ++i) h.constraintrow(i, row.data());
      benchmark::DoNotOptimize(h.constraint.data());
    }));
    b.push_back(holestimed([&] { benchmark::DoNotOptimize(igraphconstraint(p)); }));
    state.SetIterationTime(a.back());
  }
  holesreport(state, a, b);
}
BENCHMARK(BM_WholeNetworkRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void holesdrawing(vt::drawing::TGraph& g, std::int32_t n, const edges& e) {
  for (std::int32_t i = 1; i <= n; ++i) g.buildpoint(i, std::to_string(i), std::to_string(i));
  g.getrelationid("r", true);
  for (auto [a, b] : e) g.addlink(a, b, 1, 1.0f);
}

void BM_DrawingHolesClass(benchmark::State& state) {
  const std::int32_t n = 5000;
  const edges e = randomedges(n, 12500, 20240601u + static_cast<std::uint64_t>(n));
  vt::timat z;
  z.allocsize(n, n);
  for (auto [a, b] : e) {
    z.setvalue(a, b, 1);
    z.setvalue(b, a, 1);
  }
  peer p(n, e);
  vt::tstructuralholes h;
  vt::bench::timepair(
      state, [&] { benchmark::DoNotOptimize(h.run(z)); }, [&] { benchmark::DoNotOptimize(igraphconstraint(p)); });
}
BENCHMARK(BM_DrawingHolesClass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawingUndirectedCentrality(benchmark::State& state) {
  const std::int32_t n = 5000;
  const edges e = randomedges(n, 12500, 20240601u + static_cast<std::uint64_t>(n));
  vt::drawing::TGraph g;
  holesdrawing(g, n, e);
  peer p(n, e);
  vt::bench::timepair(
      state, [&] { vt::drawing::undirectedcentrality(g, nullptr, -1); },
      [&] {
        igraph_vector_t res;
        igraph_vector_init(&res, 0);
        igraph_betweenness(&p.g, &res, igraph_vss_all(), IGRAPH_UNDIRECTED, nullptr);
        benchmark::DoNotOptimize(VECTOR(res));
        igraph_vector_destroy(&res);
      });
}
BENCHMARK(BM_DrawingUndirectedCentrality)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LengthBetweenness(benchmark::State& state) {
  const std::int32_t n = 1000;
  const edges e = randomedges(n, 2500, 20240601u + static_cast<std::uint64_t>(n));
  vt::drawing::TGraph g;
  holesdrawing(g, n, e);
  for (auto _ : state) vt::drawing::lengthbetweenness(g);
}
BENCHMARK(BM_LengthBetweenness)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
