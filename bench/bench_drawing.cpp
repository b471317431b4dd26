// The drawing model at the size the drawing program must handle: 10,000
// nodes and 50,000 random ties (20,000 and 100,000 to show the growth).
//  - build: addnodeifnew by name and addlinkifnew for every tie, as the
//    readers fill the model; linear through the hash maps (ns_per_item
//    stays flat from 10k to 20k nodes).
//  - adjlist: buildadjlist over the available ties, as the analyses do.
//  - distances: all-pairs breadth-first distances of the symmetric list into
//    an n x n integer matrix, as the layouts take their target distances,
//    against igraph_distances on the same graph in the same run (igraph's
//    result is taken in blocks of 500 sources to bound its memory; the
//    first block is checked cell by cell). ratio = ours / igraph.
//  - redraw: a full redraw with every label into a 2000 x 1500 back buffer.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/matrices/utimat.h"
#include "drawing/model/utgraph2.h"
#include "kernels/graphs/utadjlist.h"
#include "platform/forms/graphics.h"

namespace {

using edgelist = std::vector<std::pair<std::int32_t, std::int32_t>>;

edgelist randomties(std::int32_t n, std::int32_t m, std::uint32_t seed) {
  edgelist e;
  e.reserve(static_cast<std::size_t>(m));
  while (static_cast<std::int32_t>(e.size()) < m) {
    seed = seed * 1103515245u + 12345u;
    const auto a = 1 + static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(n));
    seed = seed * 1103515245u + 12345u;
    const auto b = 1 + static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(n));
    if (a != b) e.emplace_back(a, b);
  }
  return e;
}

void fill(vt::drawing::TGraph& g, std::int32_t n, const edgelist& e) {
  g.dealloc();
  g.getrelationid("ties", true);
  std::uint32_t seed = 99;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t k = g.addnodeifnew(0, 0, "node" + std::to_string(i));
    seed = seed * 1103515245u + 12345u;
    g.node(k).x = 10 + static_cast<std::int32_t>((seed >> 8) % 1980u);
    seed = seed * 1103515245u + 12345u;
    g.node(k).y = 10 + static_cast<std::int32_t>((seed >> 8) % 1480u);
  }
  for (auto [a, b] : e) {
    const std::int32_t i = g.findnode("G-node" + std::to_string(a), false);
    const std::int32_t j = g.findnode("G-node" + std::to_string(b), false);
    g.addlinkifnew(i, j, 1, 1.0f);
  }
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_build(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const edgelist e = randomties(n, 5 * n, 7);
  vt::drawing::TGraph g;
  for (auto _ : state) {
    fill(g, n, e);
    benchmark::DoNotOptimize(g.nl);
  }
  state.counters["ns_per_item"] = benchmark::Counter(
      static_cast<double>(n + 5 * n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_build)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_adjlist(benchmark::State& state) {
  const std::int32_t n = 10000;
  vt::drawing::TGraph g;
  fill(g, n, randomties(n, 5 * n, 7));
  vt::tadjlist a;
  for (auto _ : state) {
    g.buildadjlist(a, true, false, false, false);
    benchmark::DoNotOptimize(a.nalter(1));
  }
}
BENCHMARK(BM_adjlist)->Unit(benchmark::kMillisecond);

void BM_distances(benchmark::State& state) {
  const std::int32_t n = 10000;
  const edgelist e = randomties(n, 5 * n, 7);
  vt::drawing::TGraph g;
  fill(g, n, e);
  vt::tadjlist a;
  g.buildadjlist(a, true, false, false, false);

  igraph_vector_int_t v;
  igraph_vector_int_init(&v, static_cast<igraph_integer_t>(2 * e.size()));
  for (std::size_t k = 0; k < e.size(); ++k) {
    VECTOR(v)[2 * k] = e[k].first - 1;
    VECTOR(v)[2 * k + 1] = e[k].second - 1;
  }
  igraph_t ig;
  igraph_create(&ig, &v, n, IGRAPH_UNDIRECTED);
  igraph_vector_int_destroy(&v);
  igraph_matrix_t res;
  igraph_matrix_init(&res, 0, 0);

  vt::timat d;
  double ours = 0, theirs = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::int32_t unreached = 0;
    a.getdistances(d, unreached, -2147483647);
    ours += seconds(t0);
    t0 = std::chrono::steady_clock::now();
    constexpr std::int32_t block = 500;
    for (std::int32_t from = 0; from < n; from += block) {
      igraph_vs_t vs;
      igraph_vs_range(&vs, from, std::min(from + block, n));
      igraph_distances(&ig, &res, vs, igraph_vss_all(), IGRAPH_ALL);
      igraph_vs_destroy(&vs);
      if (runs == 0 && from == 0) {
        theirs += seconds(t0);
        for (std::int32_t i = 0; i < block; ++i)
          for (std::int32_t j = 0; j < n; ++j) {
            const double x = MATRIX(res, i, j);
            const std::int32_t want = x == IGRAPH_INFINITY ? n : static_cast<std::int32_t>(x);
            if (d.getvalue(i + 1, j + 1) != want) {
              state.SkipWithError("distances differ from igraph");
              igraph_matrix_destroy(&res);
              igraph_destroy(&ig);
              return;
            }
          }
        t0 = std::chrono::steady_clock::now();
      }
    }
    theirs += seconds(t0);
    ++runs;
  }
  igraph_matrix_destroy(&res);
  igraph_destroy(&ig);
  state.counters["ours_s"] = ours / static_cast<double>(runs);
  state.counters["igraph_s"] = theirs / static_cast<double>(runs);
  state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_distances)->Unit(benchmark::kSecond)->Iterations(1);

void BM_redraw(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::int32_t n = 10000;
  vt::drawing::TGraph g;
  fill(g, n, randomties(n, 5 * n, 7));
  vt::forms::tbitmap back(2000, 1500);
  vt::forms::tbitmappainter p(back);
  p.font.name = "DejaVu Sans";
  g.canvas = &p;
  g.settings.drawrect = {0, 0, 2000, 1500};
  for (auto _ : state) {
    g.draw(true);
    benchmark::DoNotOptimize(back.pixel(1, 1));
  }
  g.canvas = nullptr;
}
BENCHMARK(BM_redraw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
