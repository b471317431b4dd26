// The drawing program's selectors and Pajek reader at the sizes of its
// largest networks:
//  - nodeselector: NS_setcheckboxes and NS_Apply on 20,000 nodes with 5,000
//    distinct values (half of them ticked, sizes by value); against 2,000
//    nodes and 500 values for the growth: the values are found through a
//    hash map, so ns_per_node stays flat.
//  - tieselector: ts_apply on 100,000 links in two relations, OR, widths by
//    value; 10,000 links for the growth.
//  - readpajek: readpajeknet of a file of 20,000 vertices and 100,000 arcs
//    (and 2,000 / 10,000): linear in the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_pajekfiles.h"
#include "drawing/model/vs_selectors.h"

namespace {

using namespace vt::drawing;

std::uint32_t nextrandom(std::uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

void buildrandom(TGraph& g, std::int32_t n, std::int32_t m, std::int32_t values) {
  g.dealloc();
  g.getrelationid("a", true);
  g.getrelationid("b", true);
  g.alist = {"ID", "v"};
  std::uint32_t seed = 7;
  for (std::int32_t i = 1; i <= n; ++i) {
    g.buildpoint(i, "n" + std::to_string(i), "n" + std::to_string(i));
    g.node(i).safeputattrib(1, std::to_string(nextrandom(seed) % static_cast<std::uint32_t>(values)));
  }
  for (std::int32_t k = 0; k < m; ++k) {
    const auto a = 1 + static_cast<std::int32_t>(nextrandom(seed) % static_cast<std::uint32_t>(n));
    const auto b = 1 + static_cast<std::int32_t>(nextrandom(seed) % static_cast<std::uint32_t>(n));
    const std::int32_t l = g.addlink(a, b, 1, static_cast<float>(nextrandom(seed) % 5));
    g.link(l).safeputweight(2, static_cast<float>(nextrandom(seed) % 5));
  }
}

void BM_nodeselector(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  TGraph g;
  buildrandom(g, n, 0, n / 4);
  tnetworkfilestate files;
  tnodeselector s;
  s.attribute = 1;
  s.size = true;
  for (auto _ : state) {
    NS_setcheckboxes(g, s);
    for (std::size_t k = 0; k < s.ticked.size(); ++k) s.ticked[k] = k % 2 == 0;
    NS_Apply(g, s, files);
    benchmark::DoNotOptimize(g.node(1).size);
  }
  state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["values"] = static_cast<double>(s.values.size());
}
BENCHMARK(BM_nodeselector)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_tieselector(benchmark::State& state) {
  const auto m = static_cast<std::int32_t>(state.range(0));
  TGraph g;
  buildrandom(g, m / 5, m, 10);
  tnetworkfilestate files;
  ttieselector s;
  s.ticked = {true, true};
  s.width = true;
  for (auto _ : state) benchmark::DoNotOptimize(ts_apply(g, s, files));
  state.counters["ns_per_link"] = benchmark::Counter(static_cast<double>(m) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_tieselector)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_readpajek(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::string fn =
      (std::filesystem::temp_directory_path() / ("bench_selectors_" + std::to_string(n) + ".net")).string();
  {
    std::ofstream out(fn);
    out << "*Vertices " << n << "\n";
    std::uint32_t seed = 11;
    for (std::int32_t i = 1; i <= n; ++i)
      out << i << " \"v" << i << "\" " << (nextrandom(seed) % 1000) / 1000.0 << " "
          << (nextrandom(seed) % 1000) / 1000.0 << "\n";
    out << "*Arcs\n";
    for (std::int32_t k = 0; k < 5 * n; ++k)
      out << 1 + nextrandom(seed) % static_cast<std::uint32_t>(n) << " "
          << 1 + nextrandom(seed) % static_cast<std::uint32_t>(n) << " " << 1 + nextrandom(seed) % 3 << "\n";
  }
  TGraph g;
  g.settings.drawrect = {0, 0, 800, 600};
  tnetworkfilestate files;
  for (auto _ : state) {
    bool hascoords = false;
    if (!readpajeknet(g, files, fn, hascoords)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(g.nl);
  }
  state.counters["ns_per_arc"] =
      benchmark::Counter(5.0 * n * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove(fn);
}
BENCHMARK(BM_readpajek)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
