// Building compact adjacency lists, breadth-first distances and plain row
// walks (the inner loop of the betweenness kernels) on a sparse random graph.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "core/vectors/utivec.h"
#include "kernels/graphs/utefficientadjlist.h"

namespace {

// n nodes, about degree * n / 2 random edges (both arcs), fixed seed.
void randomgraph(vt::tefficientadjlist& g, std::int32_t n, std::int32_t degree) {
  g.allocsize(n, n);
  std::mt19937 gen(12345);
  std::uniform_int_distribution<std::int32_t> node(1, n);
  const std::int64_t edges = static_cast<std::int64_t>(n) * degree / 2;
  for (std::int64_t k = 0; k < edges; ++k) {
    const std::int32_t a = node(gen), b = node(gen);
    if (a != b) g.addedge(a, b);
  }
}

void BM_Build(benchmark::State& s) {
  for (auto _ : s) {
    vt::tefficientadjlist g;
    randomgraph(g, static_cast<std::int32_t>(s.range(0)), 10);
    benchmark::DoNotOptimize(g.countties());
  }
}
BENCHMARK(BM_Build)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DistancesFromOne(benchmark::State& s) {
  vt::tefficientadjlist g;
  randomgraph(g, static_cast<std::int32_t>(s.range(0)), 10);
  vt::tivec d;
  for (auto _ : s) {
    g.getdistfrom(1, d);
    benchmark::DoNotOptimize(d.getvalue(g.nr));
  }
}
BENCHMARK(BM_DistancesFromOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RowWalk(benchmark::State& s) {
  vt::tefficientadjlist g;
  randomgraph(g, static_cast<std::int32_t>(s.range(0)), 10);
  for (auto _ : s) {
    std::int64_t sum = 0;
    for (std::int32_t v = 1; v <= g.nr; ++v) {
      const std::int32_t* r = g.rowdata(v);
      for (std::int32_t k = 1; k <= r[0]; ++k) sum += r[k];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RowWalk)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
