// The symmetric eigen-decomposition under eigenvector centrality, factor
// analysis, MDS and the other commands that take every eigenpair: a dense
// random symmetric matrix of n = 500, 1,000 and 2,000, values and vectors,
// on one thread and on all of them (the second argument, 0 for all).
// Peer: ALGLIB's smatrixevd on the same matrix in double precision (values
// and vectors, one thread); compare the times as a ratio.
// Counter: the largest eigenvalue, the same for every thread count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utevec.h"
#include "kernels/linalg/usymeigen.h"
#include "linalg.h"
#include "platform/system/parallel.h"

namespace {

// Cells uniform on [0, 1) from a hash of the pair, made symmetric.
double benchsymeigencell(std::int32_t i, std::int32_t j) {
  if (i < j) std::swap(i, j);
  std::uint64_t x = static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint32_t>(j);
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) / 9007199254740992.0;
}

void BM_symeigen(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  vt::tsmat data;
  data.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) data.setvalue(i, j, static_cast<float>(benchsymeigencell(i, j)));
  double top = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vt::tsmat a;
    a.allocsize(n, n);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) a.setvalue(i, j, data.getvalue(i, j));
    vt::tevec d;
    d.allocsize(n);
    std::int32_t count = 0;
    state.ResumeTiming();
    vt::symeigen(a, d, count, true);
    top = static_cast<double>(d.getvalue(1));
  }
  state.counters["threads"] = vt::sys::threadcount();
  state.counters["top"] = top;
  vt::sys::setthreadcount(0);
}
BENCHMARK(BM_symeigen)
    ->Args({500, 1})
    ->Args({500, 0})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_alglib_smatrixevd(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  alglib::real_2d_array data;
  data.setlength(n, n);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) data[i][j] = benchsymeigencell(i + 1, j + 1);
  double top = 0;
  for (auto _ : state) {
    state.PauseTiming();
    alglib::real_2d_array a = data, z;
    alglib::real_1d_array d;
    state.ResumeTiming();
    alglib::smatrixevd(a, n, 1, false, d, z);
    top = d[n - 1];
  }
  state.counters["top"] = top;
}
BENCHMARK(BM_alglib_smatrixevd)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
