// Brokerage roles on a sparse random directed network of 2,000 nodes (ten
// out-ties a node, five groups), unweighted and weighted, counted over each
// broker's in- and out-steps; egonet homophily of one level on 5,000 nodes
// (the same density, three attribute values). Counter: seconds per run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/matrices/utsmat3.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/ego/utbrokerage.h"
#include "workbench/analysis/ego/vt_egonethomophily.h"

namespace {

std::vector<std::int16_t> brokeragenet(std::int32_t n, std::int32_t degree) {
  std::vector<std::int16_t> cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  vt::globalseed = 12345;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t k = 0; k < degree; ++k) {
      const auto j = static_cast<std::int32_t>(vt::random() * n);
      if (j != i) cells[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = 1;
    }
  return cells;
}

void BM_brokerage(benchmark::State& state) {
  const std::int32_t n = 2000;
  const auto cells = brokeragenet(n, 10);
  std::vector<std::int32_t> group(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) group[static_cast<std::size_t>(i)] = i % 5 + 1;
  const bool weighted = state.range(0) != 0;
  double sink = 0;
  for (auto _ : state) {
    vt::brokeragecounts c;
    vt::countbrokerage(cells, n, group, 5, weighted, true, c);
    sink += c.at(1, vt::brtotal);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_brokerage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_egonethomophily(benchmark::State& state) {
  const std::int32_t n = 5000;
  vt::tsmat3 m, out;
  m.allocate(n, n, 1, true, true);
  out.allocate(n, 7, 1, true, true);
  vt::globalseed = 12345;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 0; k < 10; ++k) {
      const auto j = static_cast<std::int32_t>(vt::random() * n) + 1;
      if (j != i && j <= n) m.setvalue(1, i, j, 1);
    }
  std::vector<double> attr(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) attr[static_cast<std::size_t>(i)] = i % 3;
  for (auto _ : state) vt::egonethomophilylevel(m, 1, attr, out);
  benchmark::DoNotOptimize(out.getvalue(1, 1, 1));
}
BENCHMARK(BM_egonethomophily)->Unit(benchmark::kMillisecond);

}  // namespace
