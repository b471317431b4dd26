// The group and signed-triad cohesion kernels at the sizes users run them:
// the E-I permutation test (5,000 permutations on a sparse 2,000-node
// network; time per permutation as a counter), the balance counter on 300
// nodes (O(n^3) by design) and two-mode cohesion on a 2,000 x 500 incidence
// matrix.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/cohesion/vt_balancecounter.h"
#include "workbench/analysis/cohesion/vt_eiindex.h"
#include "workbench/analysis/cohesion/vt_twomodecohesion.h"

namespace {

void BM_eipermutations(benchmark::State& state) {
  const std::int32_t n = 2000, perms = 5000;
  // The fixed seed repeats the same network and groups in each run. Edges and group codes draw
  // from this one generator in turn, so an added draw changes everything after it.
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::int32_t> node(1, n), group(1, 8);
  vt::eiarcs a;
  for (int e = 0; e < 10000; ++e) {
    const std::int32_t i = node(rng), j = node(rng);
    // Self-loops are dropped, while a pair drawn twice stays in twice. The 10,000 draws therefore
    // give at most 20,000 arcs, each tie being stored both ways.
    if (i == j) continue;
    a.tail.push_back(i), a.head.push_back(j);
    a.tail.push_back(j), a.head.push_back(i);
  }
  std::vector<std::int32_t> code(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) code[static_cast<std::size_t>(i)] = group(rng);
  // The observed counts come from the unpermuted codes and are taken once, outside the timing.
  const vt::eicounts obs = vt::eicount(a, code);
  for (auto _ : state) {
    // Resetting the seed before each test gives every iteration the same random start, so their
    // times are comparable.
    vt::globalseed = 17;
    benchmark::DoNotOptimize(vt::eipermutationtest(a, code, obs, perms).done);
  }
  // The rate is permutations per second, and kInvert turns it into seconds per permutation: 10
  // iterations in 5 s are 50,000 permutations, or 0.0001 s each.
  state.counters["per perm"] = benchmark::Counter(static_cast<double>(state.iterations()) * perms,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_eipermutations)->Unit(benchmark::kMillisecond);

void BM_balancecounter(benchmark::State& state) {
  const std::int32_t n = 300;
  std::mt19937 rng(11);
  std::bernoulli_distribution tie(0.05);
  std::uniform_int_distribution<std::int32_t> value(1, 3);
  vt::timat pos, neg;
  pos.allocsize(n, n);
  neg.allocsize(n, n);
  std::vector<std::int32_t> attr(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    attr[static_cast<std::size_t>(i)] = value(rng);
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      // The two draws are independent, so a pair can be positive and negative at once. Each matrix
      // gets about 5% of the 89,700 ordered pairs, some 4,485 ties.
      if (tie(rng)) pos.iput(i, j, 1);
      if (tie(rng)) neg.iput(i, j, 1);
    }
  }
  for (auto _ : state) {
    // The pair codes are rebuilt in every iteration, so their cost is part of the reported time.
    const vt::balancecounts c = vt::balancecount(n, vt::balancepaircodes(pos, neg, attr), true);
    benchmark::DoNotOptimize(c.network[0]);
  }
}
BENCHMARK(BM_balancecounter)->Unit(benchmark::kMillisecond);

void BM_twomodecohesion(benchmark::State& state) {
  const std::int32_t nr = 2000, nc = 500;
  std::mt19937 rng(13);
  // At 1% of 1,000,000 cells, about 10,000 ties are expected.
  std::bernoulli_distribution tie(0.01);
  vt::tsmat x;
  x.allocsize(nr, nc);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if (tie(rng)) x.setvalue(i, j, 1);
  for (auto _ : state) benchmark::DoNotOptimize(vt::twomodecohesion(x).value[0]);
}
BENCHMARK(BM_twomodecohesion)->Unit(benchmark::kMillisecond);

}  // namespace
