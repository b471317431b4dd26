// The partition searches of factions and the binary structural blockmodel,
// and Markov clustering, on random networks of fixed seed.
// - Factions: 300 actors (about 5 % density, planted in 4 groups), k = 4,
//   3 tabu searches from random starts (series 20, tenure 15), every move
//   priced in O(n) from the group counts.
// - Binary blockmodel: 150 actors, k = 3, the start by profile distances,
//   swap sweeps (each swap priced in O(n + k^2)) and 4 tabu starts.
// - Markov clustering: 1,000 actors, 25 expansion-inflation rounds, one
//   blocked dense product per round.
// Times on the shared 8-core machine are in the report of the change that
// added this file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/matrices/utsmat.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/ufactioncosts.h"
#include "kernels/groups/umcl.h"

namespace {

// Ties at probability pin inside the planted groups of size n / g and pout
// between them.
void factionsbenchfill(vt::smatrix& x, int n, int g, double pin, double pout) {
  x.allocsize(n, n);
  vt::globalseed = 4242;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const bool same = (i - 1) * g / n == (j - 1) * g / n;
      x.setvalue(i, j, i != j && vt::random() < (same ? pin : pout) ? 1.0f : 0.0f);
    }
}

void randomblocks(vt::sivector& part, int n, int k) {
  for (int i = 1; i <= n; ++i) part[i] = static_cast<vt::smallint>(1 + vt::randombelow(static_cast<std::uint32_t>(k)));
}

void BM_Factions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), k = 4;
  vt::smatrix x;
  factionsbenchfill(x, n, k, 0.15, 0.02);
  vt::factionfit fit(x, k, vt::factionmeasure::hamming);
  const vt::tabucost cost = [&fit](const vt::sivector& p, vt::smallint&) { return fit.cost(p); };
  const vt::tabumovecost move = [&fit](const vt::sivector& p, std::int32_t item, std::int32_t group, vt::extended,
                                       vt::smallint&) { return fit.movecost(p, item, group); };
  vt::sivector part;
  part.allocsize(n);
  for (auto _ : state) {
    vt::globalseed = 5;
    float best = 1E38f;
    for (int r = 1; r <= 3; ++r) {
      vt::globalseed += 31;
      randomblocks(part, n, k);
      float f = 0;
      vt::tabusearch(part, f, n, -1E37f, k, 20, 15, cost, move);
      best = std::min(best, f);
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_Factions)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_BinaryBlockmodel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), k = 3;
  vt::smatrix x;
  factionsbenchfill(x, n, k, 0.1, 0.3);
  vt::sbmbinaryfit fit(x, k);
  const std::function<double(const vt::sivector&)> full = [&fit](const vt::sivector& p) {
    return static_cast<double>(fit.cost(p));
  };
  const vt::sbmswapcost swap = [&fit](const vt::sivector& p, std::int32_t i, std::int32_t j) {
    return static_cast<double>(fit.swapcost(p, i, j));
  };
  const vt::tabucost cost = [&fit](const vt::sivector& p, vt::smallint&) { return fit.cost(p); };
  const vt::tabumovecost move = [&fit](const vt::sivector& p, std::int32_t item, std::int32_t group, vt::extended,
                                       vt::smallint&) { return fit.movecost(p, item, group); };
  vt::sivector part;
  part.allocsize(n);
  for (auto _ : state) {
    vt::globalseed = 11;
    randomblocks(part, n, k);
    vt::smatrix d;
    vt::sbmdistances(x, d, false);
    vt::seedpartition(d, part, k, false);
    double best = vt::sbmswaps(part, n, 50, full, swap);
    for (int r = 2; r <= 5; ++r) {
      vt::globalseed += 31;
      randomblocks(part, n, k);
      float f = 0;
      vt::tabusearch(part, f, n, 1E-7f, k, 50, 25, cost, move);
      best = std::min(best, vt::sbmswaps(part, n, 50, full, swap));
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_BinaryBlockmodel)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_MarkovClustering(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::tsmat m;
  for (auto _ : state) {
    state.PauseTiming();
    m.allocsize(n, n);
    vt::globalseed = 77;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) m.fput(i, j, i != j && vt::random() < 0.01 ? 1 : 0);
    state.ResumeTiming();
    vt::tMCL c;
    c.maxit = 25;
    c.maxresidual = -1;  // all 25 rounds
    c.run(m);
    benchmark::DoNotOptimize(c.residual);
  }
}
BENCHMARK(BM_MarkovClustering)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
