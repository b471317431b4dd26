// Moving windows on a stack of 2,000 x 2,000 x 50 slices at 1% density held
// as its positive cells: every window of 5 slices (46 windows) summed over
// the slices' stored rows into one dense level. Counters: stored cells,
// windows and the process's peak resident memory in MB (the stack's cells
// plus one dense level, about 16 MB each here).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsparsemat3.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/ego/vt_movingwindows.h"

namespace {

void BM_movingwindows(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::int32_t slices = 50, s = 5;
  vt::tsparsemat3 stack;
  stack.allocate(n, n, slices, true, true);
  vt::globalseed = 12345;
  std::int64_t cells = 0;
  for (std::int32_t k = 1; k <= slices; ++k)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (vt::random() < 0.01) {
          stack.newcell(k, i, j, static_cast<float>(1 + k % 3));
          ++cells;
        }
  vt::tsmat out;
  out.allocsize(n, n);
  double sink = 0;
  for (auto _ : state)
    for (std::int32_t w = 1; w <= slices - s + 1; ++w) {
      vt::windowcells(stack, w, s, vt::windowsum, out);
      sink += out.getvalue(1 + w % n, 1);
    }
  benchmark::DoNotOptimize(sink);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["windows"] = slices - s + 1;
  state.counters["peakMB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_movingwindows)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
