// The two-period ego commands on random directed graphs (density 0.1 at T1,
// a tenth of the cells redrawn for T2): the change tendencies of every ego
// with "Betweenness" checked on 100 nodes (a whole-network betweenness per
// node and ego, n^2 runs), with the other thirteen parameters on 500 nodes,
// and brokerage elasticity on 1,000 nodes. Seconds per run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/ego/vt_ict.h"
#include "workbench/analysis/ego/vt_longitudinalbroker.h"

namespace {

std::unique_ptr<vt::tsmat3> longwaves(std::int32_t n) {
  auto m = std::make_unique<vt::tsmat3>();
  m->allocsize(n, n, 2);
  m->zerofill(true);
  vt::globalseed = 4711;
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

void runict(benchmark::State& state, const std::vector<std::int32_t>& params) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto m = longwaves(n);
  std::vector<double> attr;
  for (std::int32_t i = 1; i <= n; ++i) attr.push_back(i % 3);
  vt::tsmat meas, info;
  meas.allocsize(n, static_cast<std::int32_t>(params.size()));
  info.allocsize(n, 3);
  for (auto _ : state) {
    meas.nafill(true);
    info.nafill(true);
    vt::ictmodel model;
    model.setup(*m, attr, 2, 1, params, false, 2);
    for (std::int32_t e = 1; e <= n; ++e) {
      model.builddv(e);
      model.buildindeps(e);
      model.runregression(e, meas, info);
    }
  }
  benchmark::DoNotOptimize(meas.getvalue(1, 1));
}

void BM_ictbetweenness(benchmark::State& state) { runict(state, {vt::ictintercept, vt::ictbetweenness}); }
BENCHMARK(BM_ictbetweenness)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ictwithoutbetweenness(benchmark::State& state) {
  std::vector<std::int32_t> params;
  for (std::int32_t p = vt::ictintercept; p < vt::ictbetweenness; ++p) params.push_back(p);
  runict(state, params);
}
BENCHMARK(BM_ictwithoutbetweenness)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);

void BM_brokerageelasticity(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto m = longwaves(n);
  vt::tsmat add, drop, nodes, changes;
  for (auto _ : state) vt::brokerageelasticitytables(*m, 0, 1, add, drop, nodes, changes);
  benchmark::DoNotOptimize(nodes.getvalue(1, 1));
}
BENCHMARK(BM_brokerageelasticity)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
