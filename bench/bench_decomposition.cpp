// The decomposition and metric scaling commands' heavy steps:
// - SVD of a 1,000 x 200 matrix keeping all 200 factors with the
//   reconstruction's fit per rank (running rank sums, O(nr nc k));
// - the nonsymmetric eigen-decomposition (values, right and left vectors)
//   of a random directed network of 300, 500 and 2,000 nodes, beside its
//   peer, LAPACK's dgeev called directly on the same library and thread
//   count (the kernel adds a transposed copy, the cell check and the
//   vectors' row-major copy);
// - metric MDS of N = 250 and 1,000 points of the plane: rescaling, the
//   classical start and the point-by-point iteration.
// Counters: the rank-200 r-squared, convergence, passes and final stress.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/linalg/unonsymeigen.h"
#include "lapackmodule.h"
#include "platform/system/sharedlib.h"
#include "kernels/linalg/usvd.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/linalg/twomodesvd.h"
#include "workbench/analysis/multivariate/decomposition/xsvd.h"
#include "workbench/analysis/multivariate/scaling/xmetricmds.h"

namespace {

// One generator state serves all the benchmarks here and is never reset, so the data a benchmark
// gets depend on how many numbers were drawn before it.
std::uint32_t benchdecompseed = 4242;
double benchdecompnext() {
  benchdecompseed = benchdecompseed * 1103515245u + 12345u;
  return static_cast<double>((benchdecompseed >> 8) % 100000) / 100000.0;
}

void BM_svdreconstruction(benchmark::State& state) {
  const std::int32_t nr = 1000, nc = 200, k = 200;
  vt::smatrix data;
  data.allocsize(nr, nc);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) data.setvalue(i, j, static_cast<float>(benchdecompnext()));
  double rsquare = 0;
  for (auto _ : state) {
    vt::smatrix u, v, recon;
    vt::evector w;
    // The decomposition takes its input in u and works there, so each iteration starts from a new
    // copy of data; that copy is part of the measured time.
    u.copy(data);
    recon.allocsize(nr, nc);
    vt::smallint rank = 0;
    vt::svdecomposesmatrix(u, v, w, nullptr, rank);
    // The fits are running sums over the leading factors, so the factors are put in order before
    // any rank is evaluated.
    vt::svdsort(u, v, w);
    std::vector<vt::rankfit> fits;
    vt::reconstructionfit(data, u, v, w, k, nullptr, nullptr, false, 1, recon, fits);
    // The last entry is the fit at the highest rank. With k equal to nc no factor is left out, so
    // a value near 1 also shows that the decomposition reproduces data.
    rsquare = static_cast<double>(fits.back().rsquare);
  }
  state.counters["r2_at_200"] = rsquare;
}
BENCHMARK(BM_svdreconstruction)->Unit(benchmark::kMillisecond)->Iterations(2);

// About 5 out-ties a node.
std::vector<double> benchdigraph(std::int32_t n) {
  const auto un = static_cast<std::size_t>(n);
  std::vector<double> a(un * un, 0);
  // Each ordered pair off the diagonal gets its own draw, so i to j and j to i are independent.
  // The expected out-degree is 5(n - 1)/n, or 4.98 for n = 300. The diagonal stays 0 and uses no
  // draw, since the test on i and j comes first.
  for (std::size_t i = 0; i < un; ++i)
    for (std::size_t j = 0; j < un; ++j)
      if (i != j && benchdecompnext() < 5.0 / n) a[i * un + j] = 1;
  return a;
}

void BM_nonsymeigen(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::vector<double> a = benchdigraph(n);
  bool converged = false;
  for (auto _ : state) {
    vt::nonsymeigenresult r;
    converged = vt::nonsymmetriceigen(a, n, 3, r);
    benchmark::DoNotOptimize(r.wr.data());
  }
  state.counters["converged"] = converged ? 1 : 0;
}
// With a minimum time the library may call the function again with more iterations, and each call
// draws a new network because the generator runs on.
BENCHMARK(BM_nonsymeigen)->Arg(300)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

using benchdgeevfn = void(const char*, const char*, const int*, double*, const int*, double*, double*, double*,
                          const int*, double*, const int*, double*, const int*, int*, std::size_t, std::size_t);

void BM_dgeevdirect(benchmark::State& state) {
  // Static, so the library is loaded once and stays loaded across all sizes and repeated calls;
  // the function pointers below depend on it.
  static vt::sys::sharedlib lib(VT_LAPACK_LIBRARY);
  // One thread, set before the first dgeev call, so that the figures don't depend on the number of
  // cores.
  lib.function<void(int)>("openblas_set_num_threads")(1);
  auto* dgeev = lib.function<benchdgeevfn>("dgeev_");
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::vector<double> a = benchdigraph(n);
  const auto un = static_cast<std::size_t>(n);
  std::vector<double> wr(un), wi(un), vl(un * un), vr(un * un);
  const char v = 'V';
  int info = 0, lwork = -1;
  double wq = 0;
  // The rows of a are handed over as they are although LAPACK reads columns, so dgeev sees the
  // transpose. That has the same eigenvalues, with the roles of left and right vectors exchanged.
  std::vector<double> m = a;
  // With lwork at -1 dgeev only computes the best workspace size and returns it in wq, without
  // decomposing anything. The two trailing 1s are the hidden Fortran lengths of the two character
  // arguments.
  dgeev(&v, &v, &n, m.data(), &n, wr.data(), wi.data(), vl.data(), &n, vr.data(), &n, &wq, &lwork, &info, 1, 1);
  std::vector<double> work(static_cast<std::size_t>(wq));
  lwork = static_cast<int>(work.size());
  for (auto _ : state) {
    // dgeev overwrites its matrix, so m is refilled before each call. The assignment reuses m's
    // storage but its copying is timed.
    m = a;
    dgeev(&v, &v, &n, m.data(), &n, wr.data(), wi.data(), vl.data(), &n, vr.data(), &n, work.data(), &lwork, &info, 1,
          1);
    benchmark::DoNotOptimize(wr.data());
  }
  // A positive info means that the QR iteration did not find all eigenvalues. The counter reflects
  // the last call only.
  state.counters["converged"] = info == 0 ? 1 : 0;
}
BENCHMARK(BM_dgeevdirect)->Arg(300)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_metricmds(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    x[static_cast<std::size_t>(i)] = benchdecompnext(), y[static_cast<std::size_t>(i)] = benchdecompnext();
  double finalstress = 0, passes = 0;
  for (auto _ : state) {
    vt::smatrix d, b, config;
    d.allocsize(n, n);
    // The noise is drawn separately for (i, j) and (j, i), so the two cells can differ by almost
    // 0.02; the diagonal stays exactly 0. Building this matrix is inside the timed loop.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        d.setvalue(
            i, j,
            static_cast<float>(std::hypot(x[static_cast<std::size_t>(i - 1)] - x[static_cast<std::size_t>(j - 1)],
                                          y[static_cast<std::size_t>(i - 1)] - y[static_cast<std::size_t>(j - 1)]) +
                               (i == j ? 0 : 0.02 * benchdecompnext())));
    vt::scaleproximities(d, n, false, true);
    // classicalmds replaces its matrix with coordinates, while metricmds still needs the rescaled
    // proximities in d, hence the copy.
    b.copy(d);
    vt::evector values;
    std::int32_t p = 0;
    vt::classicalmds(b, values, p);
    // The first two columns of b become the starting configuration. Its width has to agree with
    // dims below.
    config.allocsize(n, 2);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t m = 1; m <= 2; ++m) config.setvalue(i, m, b.getvalue(i, m));
    vt::extended st = 0;
    vt::smallint count = 0, dims = 2;
    vt::metricmds(d, config, st, count, dims);
    finalstress = static_cast<double>(st);
    passes = count;
  }
  state.counters["stress"] = finalstress;
  state.counters["passes"] = passes;
}
BENCHMARK(BM_metricmds)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
