// The autocorrelation statistics and the P1 regression sums.
//
// Moran/Geary: the permutation test with 1,000 permutations at 1,000 and
// 2,000 actors, on G(n, 5n) and on networks of about 10% density, on one
// thread and on four; and the whole command through vtrun on every cell
// weighted, for comparison with bench/moran-vs-numpy.py.
//
// P1: X'X of the regression on the fitted log odds. A row names at most two
// actors in the alpha and two in the beta columns, so outside the rows that
// involve the last actor it has at most six non-zero entries: the sparse
// sums cost O(rows 36 + n 4 n^2) against the dense O(rows (2n)^2), compared
// on n = 50; n = 200 runs the sparse sums and the whole fit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/vtrunjob.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/uautocorrelation.h"
#include "kernels/stats/uolsregression.h"
#include "kernels/stats/up1model.h"
#include "platform/system/parallel.h"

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

// A symmetric 0/1 network on n actors with ties undirected ties drawn at
// random (no loops), or with none asked every cell off the diagonal
// weighted 1..9, and x = i mod 17 as the attribute.
vt::pairstatistic autocorrbenchcase(std::int32_t n, std::int64_t ties, bool geary) {
  vt::pairstatistic s;
  s.n = n;
  const auto un = static_cast<std::size_t>(n);
  s.w.assign(un * un, 0.0);
  std::uint64_t seed = 7;
  auto draw = [&seed, un] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>((seed >> 33) % un);
  };
  if (ties == 0)
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t j = 0; j < i; ++j) s.w[i * un + j] = s.w[j * un + i] = static_cast<double>(draw() % 9 + 1);
  for (std::int64_t t = 0; t < ties;) {
    const std::size_t i = draw(), j = draw();
    if (i == j || s.w[i * un + j] != 0) continue;
    s.w[i * un + j] = s.w[j * un + i] = 1;
    ++t;
  }
  std::vector<std::vector<double>> x(un, std::vector<double>(1));
  for (std::size_t i = 0; i < un; ++i) x[i][0] = static_cast<double>(i % 17) - 8;
  s.setpairs(x, geary);
  return s;
}

// The command's test with 1,000 permutations. Arguments: n, ties per actor
// (5: G(n, 5n); 50 and 100: densities of about 10%; 0: every cell
// weighted), Geary (1) or Moran (0), threads, and whether the command's
// choice is taken (1: blocked products from about 1.5% of the cells on, the
// indexed nonzero weights below) or every cell is summed (0, the loop
// before either).
void BM_morangearypermutations(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::pairstatistic s = autocorrbenchcase(n, state.range(1) * n, state.range(2) != 0);
  if (state.range(4) != 0) s.index();
  vt::sys::setthreadcount(static_cast<int>(state.range(3)));
  for (auto _ : state) {
    vt::globalseed = 11;
    const vt::permutationresult r = vt::permutationtest(s, 1000, nullptr);
    benchmark::DoNotOptimize(r.mean);
  }
  vt::sys::setthreadcount(0);
}
BENCHMARK(BM_morangearypermutations)
    ->ArgNames({"n", "tiesper", "geary", "threads", "indexed"})
    ->Args({1000, 5, 0, 1, 1})
    ->Args({1000, 5, 1, 1, 1})
    ->Args({2000, 5, 0, 1, 1})
    ->Args({2000, 5, 1, 1, 1})
    ->Args({1000, 50, 0, 1, 1})
    ->Args({2000, 100, 0, 1, 1})
    ->Args({1000, 5, 0, 4, 1})
    ->Args({2000, 5, 0, 4, 1})
    ->Args({2000, 100, 0, 4, 1})
    ->Args({1000, 5, 0, 1, 0})
    ->Args({2000, 5, 0, 4, 0})
    ->Args({1000, 0, 0, 1, 1})
    ->Args({1000, 0, 1, 1, 1})
    ->Args({2000, 0, 0, 1, 1})
    ->Args({2000, 0, 1, 1, 1})
    ->Args({2000, 0, 0, 4, 1})
    ->Args({1000, 25, 0, 1, 1})
    ->Args({1000, 0, 0, 4, 0})
    ->Unit(benchmark::kMillisecond);

#ifdef VT_VTRUN
// The whole Moran or Geary command through vtrun on the weights of the
// every-cell cases above (the network and the attribute read, the pair
// values saved, 1,000 permutations, the report), with the time to copy the
// datasets of the folder as cp would: the command's floor besides the
// permutations. Arguments: n, Geary (1) or Moran (0).
void BM_morangearycommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const bool geary = state.range(1) != 0;
  const vt::pairstatistic s = autocorrbenchcase(n, 0, geary);
  vt::bench::vtrunfolder f("morangeary");
  {
    vt::tsmatds w, x;
    w.allocsize(n, n);
    x.allocsize(n, 1);
    const auto un = static_cast<std::size_t>(n);
    for (std::int32_t i = 1; i <= n; ++i) {
      for (std::int32_t j = 1; j <= n; ++j)
        w.setvalue(i, j,
                   static_cast<float>(s.w[static_cast<std::size_t>(i - 1) * un + static_cast<std::size_t>(j - 1)]));
      x.setvalue(i, 1, static_cast<float>((i - 1) % 17));
    }
    w.save(f.path("w"));
    x.save(f.path("x"));
  }
  const std::string answers =
      std::string("form TIAutoCDlg\nset InputFn = \"w\"\nset Attributes = \"x COL 1\"\nset Method = ") +
      (geary ? "Geary" : "Moran") +
      "\nset NumPerms = 1000\nset DiagValid = NO\nset Center = Yes\nset RandomSeed = 11"
      "\nset OutputFn = pairs\npress OK\n";
  std::vector<double> io;
  for (auto _ : state) {
    state.SetIterationTime(f.run(VT_VTRUN, "IntervalAttributes1Click", answers));
    io.push_back(f.copytime(false));
  }
  std::sort(io.begin(), io.end());
  state.counters["copy_s"] = io.empty() ? 0 : io[io.size() / 2];
}
BENCHMARK(BM_morangearycommand)
    ->ArgNames({"n", "geary"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
