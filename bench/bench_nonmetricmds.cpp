// Non-metric scaling of N points of the plane (N = 1,000 and 2,000) from
// the Torsca start: the start (the Shell sort of the N(N-1)/2 pairs, the
// N x N eigen-decomposition), the sort alone and the iterations timed
// apart. Counters: pairs, iterations and the final stress.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/scaling/ug2minissa.h"

namespace {

// The distances of n seeded points in the unit square, a little noise added
// so the ranks are not perfectly planar.
void benchnmdspairs(vt::tedgelist& p, std::int32_t n) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 100000) / 100000.0;
  };
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = next(), y[static_cast<std::size_t>(i)] = next();
  p.allocsize(static_cast<std::int32_t>(static_cast<std::int64_t>(n) * (n - 1) / 2));
  p.clear();
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const double d = std::hypot(x[static_cast<std::size_t>(i - 1)] - x[static_cast<std::size_t>(j - 1)],
                                  y[static_cast<std::size_t>(i - 1)] - y[static_cast<std::size_t>(j - 1)]);
      p.addtie(i, j, d + 0.02 * next());
    }
}

void BM_nonmetricstart(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    vt::tedgelist p;
    benchnmdspairs(p, n);
    vt::tsmat x;
    state.ResumeTiming();
    vt::sortpairs(p, 1, p.n, p.id, p.jd);
    vt::torscastart(x, p.id, p.jd, p.n, 2, n);
    benchmark::DoNotOptimize(x.cell.data());
  }
  state.counters["pairs"] = static_cast<double>(n) * (n - 1) / 2;
}

// The Shell sort of the start alone, the rest of the start being the
// eigen-decomposition.
void BM_nonmetricsortpairs(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    vt::tedgelist p;
    benchnmdspairs(p, n);
    state.ResumeTiming();
    vt::sortpairs(p, 1, p.n, p.id, p.jd);
    benchmark::DoNotOptimize(p.cell.data());
  }
}

void BM_nonmetriciterations(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::tedgelist sorted;
  benchnmdspairs(sorted, n);
  vt::sortpairs(sorted, 1, sorted.n, sorted.id, sorted.jd);
  vt::tsmat start;
  vt::torscastart(start, sorted.id, sorted.jd, sorted.n, 2, n);
  vt::tmdsoptions o;
  for (auto _ : state) {
    state.PauseTiming();
    vt::tedgelist p;
    p.allocsize(sorted.n);
    p.clear();
    for (std::int32_t k = 1; k <= sorted.n; ++k)
      p.addtie(sorted.id.getvalue(k), sorted.jd.getvalue(k), sorted.getvalue(k));
    vt::tsmat x;
    x.copyvalues(start);
    o = vt::tmdsoptions();
    o.needtorank = false;
    o.needstart = false;
    state.ResumeTiming();
    vt::nonmetricmds(p, x, n, o, 0, 2);
  }
  state.counters["iterations"] = o.iter;
  state.counters["stress"] = static_cast<double>(o.fstress);
}

}  // namespace

BENCHMARK(BM_nonmetricstart)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_nonmetricsortpairs)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_nonmetriciterations)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
