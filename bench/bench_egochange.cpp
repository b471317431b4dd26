// The two-period ego change kernels on random directed graphs (density 0.1
// at T1, a tenth of the cells redrawn for T2): the undirected triad change
// of every ego on 1,000 nodes (n^2 / 2 pairs per ego), and the hole change
// by attribute (three values) with 1,000 permutations on 300 nodes, the
// holes listed once and sorted into rows again for each permutation.
// Counters: holes listed (hole change) and seconds per run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "core/matrices/utsmat3.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/analysis/ego/utegoundirtriadchangestats.h"
#include "workbench/analysis/ego/utholeschangewithattribs.h"

namespace {

std::unique_ptr<vt::tsmat3> changewaves(std::int32_t n) {
  auto m = std::make_unique<vt::tsmat3>();
  m->allocsize(n, n, 2);
  m->zerofill(true);
  vt::globalseed = 12345;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      const float t1 = vt::random() < 0.1 ? 1.0f : 0.0f;
      const float t2 = vt::random() < 0.1 ? (vt::random() < 0.1 ? 1.0f : 0.0f) : t1;
      m->setvalue(1, i, j, t1);
      m->setvalue(2, i, j, t2);
    }
  return m;
}

void BM_triadchange(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto m = changewaves(n);
  std::int64_t sink = 0;
  for (auto _ : state) {
    vt::tegoundirtriadchangestats s;
    s.setup(*m, vt::anytie, vt::anytie);
    for (std::int32_t e = 1; e <= n; ++e) {
      s.run(e);
      sink += s.xtab[4][4];
    }
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_triadchange)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_holechangepermutations(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::int32_t p = 1000;
  const auto m = changewaves(n);
  vt::tivec v;
  v.allocsize(n);
  for (std::int32_t i = 1; i <= n; ++i) v[i] = 1 + i % 3;
  double holes = 0;
  for (auto _ : state) {
    vt::tholeschangewithattribs h;
    h.setup(*m, v, vt::anytie, vt::anytie);
    vt::globalseed = 1;
    for (const auto& [t1, t2] : {std::pair{1, 2}, std::pair{2, 1}}) {
      h.run(t1, t2);
      for (std::int32_t q = 2; q <= p; ++q) {
        h.v.randomlypermute(false);
        h.remap();
        h.run(t1, t2);
      }
      holes += h.counts.getvalue(h.ntypes, 1) + h.counts.getvalue(h.ntypes - 1, 1) + h.counts.getvalue(h.ntypes - 2, 1);
      h.v.copy(v);
      h.remap();
    }
  }
  state.counters["holes"] = holes / 2 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_holechangepermutations)->Arg(300)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
