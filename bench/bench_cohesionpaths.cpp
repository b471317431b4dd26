// The path commands of the older cohesion family.
//
// Geodesic counts by breadth-first search (O(n m)): on the 18 x 18 grid,
// whose corner-to-corner count C(34, 17) = 2,333,606,220 passes 2^31 (checked
// once), and on G(2000, 5000) against igraph_get_all_shortest_paths' count
// output from every source in the same run (counts checked equal first;
// igraph lists the paths too, so its time grows with their number).
//
// Whole commands on datasets in a scratch folder, logs included: walks up to
// length 10 on G(1000, 3000) (sparse products, O(K n nnz)), and the older
// geodesic distance for each data type on n nodes (the path algebra is
// O(n^3)); the argument is n.
#include <benchmark/benchmark.h>
#include <igraph.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/centrality/ubetweenness.h"
#include "platform/system/scripted.h"
#include "workbench/analysis/cohesion/xdistancebytype.h"
#include "workbench/analysis/cohesion/xwalks.h"

namespace fs = std::filesystem;

namespace {

void benchpathfill(vt::tadjlist& g, std::int32_t n, const vt::bench::edges& e) {
  g.allocate(n, n, 1, true, true);
  for (auto [a, b] : e) {
    g.addarc(a, b);
    g.addarc(b, a);
  }
}

vt::bench::edges benchpathgrid(std::int32_t side) {
  vt::bench::edges e;
  auto id = [side](std::int32_t r, std::int32_t c) { return r * side + c + 1; };
  for (std::int32_t r = 0; r < side; ++r)
    for (std::int32_t c = 0; c < side; ++c) {
      if (c + 1 < side) e.push_back({id(r, c), id(r, c + 1)});
      if (r + 1 < side) e.push_back({id(r, c), id(r + 1, c)});
    }
  return e;
}

void BM_GeodesicCountsGrid18(benchmark::State& state) {
  constexpr std::int32_t side = 18, n = side * side;
  vt::tadjlist g;
  benchpathfill(g, n, benchpathgrid(side));
  vt::geodesictable t;
  if (!vt::geodesiccounts(g, t) || t.geodesics(1, n) != 2333606220.0) {
    state.SkipWithError("the corner-to-corner count is not C(34, 17)");
    return;
  }
  for (auto _ : state) {
    vt::geodesiccounts(g, t);
    benchmark::DoNotOptimize(t.count.data());
  }
  state.counters["corner_geodesics"] = t.geodesics(1, n);
}
BENCHMARK(BM_GeodesicCountsGrid18)->Unit(benchmark::kMillisecond);

// igraph's counts from one source, 0-based targets.
void benchpathpeercounts(const igraph_t& g, igraph_integer_t from, igraph_vector_int_t& nrgeo) {
  igraph_get_all_shortest_paths(&g, nullptr, nullptr, &nrgeo, from, igraph_vss_all(), IGRAPH_ALL);
}

void BM_GeodesicCountsSparse_vs_igraph(benchmark::State& state) {
  constexpr std::int32_t n = 2000;
  const vt::bench::edges e = vt::bench::randomedges(n, 5000, 20261217u);
  vt::tadjlist g;
  benchpathfill(g, n, e);
  vt::bench::peergraph peer(n, e);
  vt::geodesictable t;
  igraph_vector_int_t nrgeo;
  igraph_vector_int_init(&nrgeo, 0);
  vt::geodesiccounts(g, t);
  for (std::int32_t s = 1; s <= n; s += 97) {
    benchpathpeercounts(peer.g, s - 1, nrgeo);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != s && t.geodesics(s, j) != static_cast<double>(VECTOR(nrgeo)[j - 1])) {
        state.SkipWithError("counts differ from igraph");
        igraph_vector_int_destroy(&nrgeo);
        return;
      }
  }
  vt::bench::timepair(
      state,
      [&] {
        vt::geodesiccounts(g, t);
        benchmark::DoNotOptimize(t.count.data());
      },
      [&] {
        for (igraph_integer_t s = 0; s < n; ++s) benchpathpeercounts(peer.g, s, nrgeo);
      });
  igraph_vector_int_destroy(&nrgeo);
}
BENCHMARK(BM_GeodesicCountsSparse_vs_igraph)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A scratch folder for the datasets and logs of the whole commands.
struct benchpathfolder {
  fs::path dir;
  benchpathfolder() {
    dir = fs::temp_directory_path() / ("vt_bench_paths_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    vt::scratchfolder = dir.string();
    vt::sys::setscriptedmode(true);  // a shown log is recorded, not opened
  }
  ~benchpathfolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string name(const std::string& base) const { return (dir / base).string(); }
};

benchpathfolder& benchpaths() {
  static benchpathfolder f;
  return f;
}

// G(n, m) as a valued dataset: ties of 1 to 3, both ways.
std::string benchpathnetwork(std::int32_t n, std::int64_t m) {
  const std::string name = benchpaths().name("g" + std::to_string(n) + "-" + std::to_string(m));
  vt::smatrix x;
  x.allocsize(n, n);
  std::int32_t k = 0;
  for (auto [a, b] : vt::bench::randomedges(n, m, 7u + static_cast<std::uint64_t>(n))) {
    const double v = 1 + k++ % 3;
    x.fput(a, b, v);
    x.fput(b, a, v);
  }
  x.save(name);
  return name;
}

void BM_WalksCommand(benchmark::State& state) {
  const std::string input = benchpathnetwork(1000, 3000);
  vt::walkssettings s;
  s.maxlen = 10;
  s.outputfn = benchpaths().name("walks");
  for (auto _ : state) {
    vt::walkssettings run = s;
    if (!vt::walksrun(input, run)) state.SkipWithError("walks failed");
  }
}
BENCHMARK(BM_WalksCommand)->Iterations(2)->Unit(benchmark::kMillisecond);

// The data type is the argument's second part: 1 adjacency, 2 strengths,
// 3 costs, 4 probabilities.
void BM_OldDistanceCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::distancebytypesettings s;
  s.inputfn = benchpathnetwork(n, 5LL * n);
  s.type = static_cast<std::int32_t>(state.range(1));
  s.outputfn = benchpaths().name("dist");
  s.freqfn = benchpaths().name("freq");
  for (auto _ : state)
    if (!vt::distancebytyperun(s)) state.SkipWithError("distance failed");
}
BENCHMARK(BM_OldDistanceCommand)
    ->ArgsProduct({{500, 2000}, {1, 2, 3, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
