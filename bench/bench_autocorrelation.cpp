// The autocorrelation statistics and the P1 regression sums.
//
// Moran/Geary: one permutation of the n = 1,000 proximity matrix, the
// statistic summed over the n^2 cells with the permutation applied by index
// (a run of 10,000 permutations takes 10,000 of them).
//
// P1: X'X of the regression on the fitted log odds. A row names at most two
// actors in the alpha and two in the beta columns, so outside the rows that
// involve the last actor it has at most six non-zero entries: the sparse
// sums cost O(rows 36 + n 4 n^2) against the dense O(rows (2n)^2), compared
// on n = 50; n = 200 runs the sparse sums and the whole fit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "foundation/uglobalrandom.h"
#include "kernels/stats/uautocorrelation.h"
#include "kernels/stats/uolsregression.h"
#include "kernels/stats/up1model.h"

namespace {

std::vector<std::int32_t> p1benchnetwork(std::int32_t n) {
  std::vector<std::int32_t> x(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  std::uint32_t seed = 29;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) {
      seed = seed * 1103515245u + 12345u;
      // Every actor sends to its successor, so no degree is 0 or n - 1.
      const bool tie = j == (i + 1) % n || (i != j && j != (i + n - 1) % n && (seed >> 16) % 100 < 10);
      x[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = tie ? 1 : 0;
    }
  return x;
}

struct p1benchcase {
  std::int32_t n;
  std::vector<std::int32_t> x;
  vt::p1table y, f;
  vt::p1design d;
  explicit p1benchcase(std::int32_t actors) : n(actors), x(p1benchnetwork(actors)) {
    vt::p1fitresult r;
    vt::p1fit(x, n, y, f, r, nullptr);
    vt::p1builddesign(x, n, f, d);
  }
};

void BM_p1sparsesums(benchmark::State& state) {
  const p1benchcase c(static_cast<std::int32_t>(state.range(0)));
  vt::olsnormalsums s;
  for (auto _ : state) {
    vt::p1normalsums(c.d, s);
    benchmark::DoNotOptimize(s.xtx.data());
  }
  state.counters["rows"] = static_cast<double>(c.d.rows.size());
}
BENCHMARK(BM_p1sparsesums)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_p1densesums(benchmark::State& state) {
  const p1benchcase c(static_cast<std::int32_t>(state.range(0)));
  vt::olsnormalsums s;
  std::vector<float> row;
  for (auto _ : state) {
    s.clear(c.d.columns);
    for (const vt::p1row& r : c.d.rows) {
      vt::p1denserow(c.d, r, row);
      s.add(row.data(), r.y);
    }
    benchmark::DoNotOptimize(s.xtx.data());
  }
}
BENCHMARK(BM_p1densesums)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_p1wholefit(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::vector<std::int32_t> x = p1benchnetwork(n);
  for (auto _ : state) {
    vt::p1table y, f;
    vt::p1fitresult r;
    vt::p1fit(x, n, y, f, r, nullptr);
    vt::p1parametervalues p;
    vt::p1parameters(x, n, f, p);
    benchmark::DoNotOptimize(p.theta);
  }
}
BENCHMARK(BM_p1wholefit)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_morangearypermutation(benchmark::State& state) {
  const std::int32_t n = 1000;
  vt::pairstatistic s;
  s.n = n;
  const auto un = static_cast<std::size_t>(n);
  s.w.assign(un * un, 0.0);
  std::uint32_t seed = 7;
  std::vector<std::vector<double>> x(un, std::vector<double>(1));
  for (std::size_t i = 0; i < un; ++i) {
    x[i][0] = static_cast<double>(i % 17);
    for (std::size_t j = 0; j < un; ++j) {
      seed = seed * 1103515245u + 12345u;
      if (i != j && (seed >> 16) % 100 < 5) s.w[i * un + j] = 1;
    }
  }
  vt::moranpairs(s.m, x, n);
  vt::globalseed = 11;
  auto stat = [&s](const std::int32_t* p) { return s.value(p); };
  // Twenty permutations and the observed value a run; items count the
  // statistics summed.
  for (auto _ : state) {
    const vt::permutationresult r = vt::permutationtest(stat, n, 20, nullptr);
    benchmark::DoNotOptimize(r.mean);
  }
  state.SetItemsProcessed(state.iterations() * 21);
}
BENCHMARK(BM_morangearypermutation)->Unit(benchmark::kMillisecond);

}  // namespace
