// Dense numerics against ALGLIB in the same run: the symmetric
// eigen-decomposition, the singular value decomposition and the LU inverse
// of n x n matrices, the QR eigenvalues of a nonsymmetric one, and the time
// per pass of iterative metric scaling. Counters: alglib_s, the peer's time
// for the same matrix, and ratio, ours over the peer's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "ap.h"
#include "linalg.h"

#include "core/firstgen/usmatrix.h"
#include "core/vectors/utevec.h"
#include "core/matrices/utsmat.h"
#include "kernels/linalg/ueigenqr.h"
#include "kernels/linalg/ulu.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/linalg/usvd.h"
#include "kernels/linalg/usymeigen.h"

namespace {

using benchclock = std::chrono::steady_clock;

// The caller owns the seed, so equal seeds give equal matrices whatever ran before. The remainder
// runs from 0 to 20000, which maps to -1 through 1 in steps of 0.0001; 15000, for example, becomes
// 0.5.
double benchdensecell(std::uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return static_cast<double>((seed >> 8) % 20001) / 10000.0 - 1.0;
}

// A seeded n x n matrix, symmetric when asked, in both forms.
void benchdensefill(vt::smatrix& m, alglib::real_2d_array& a, int n, bool symmetric, std::uint32_t seed) {
  m.allocsize(n, n);
  a.setlength(n, n);
  // In the symmetric case j starts at the diagonal, so each pair takes one draw: 125,250 draws for
  // n = 500 instead of 250,000.
  for (int i = 1; i <= n; ++i)
    for (int j = symmetric ? i : 1; j <= n; ++j) {
      // The value is rounded to float before either matrix gets it. Storing the unrounded double
      // in a would give the two libraries slightly different problems.
      const float v = static_cast<float>(benchdensecell(seed));
      m.setvalue(i, j, v);
      // The ALGLIB array counts from 0 and smatrix from 1, hence the shift.
      a(i - 1, j - 1) = v;
      if (symmetric) {
        m.setvalue(j, i, v);
        a(j - 1, i - 1) = v;
      }
    }
}

double seconds(benchclock::duration d) { return std::chrono::duration<double>(d).count(); }

// ours runs in the timed loop on a fresh copy; peer once afterwards.
template <class Ours, class Peer>
void benchdenserun(benchmark::State& state, const vt::smatrix& m, Ours ours, Peer peer) {
  // A separate clock is kept because the ratio needs our time as a number inside this function,
  // next to the peer's.
  benchclock::duration spent{};
  for (auto _ : state) {
    // The routines may overwrite their argument, so each iteration gets its own copy, made while
    // the timer is paused. The release of work at the end of the iteration counts in the library's
    // time but not in spent.
    state.PauseTiming();
    vt::smatrix work;
    work.copy(m);
    state.ResumeTiming();
    const auto t0 = benchclock::now();
    ours(work);
    spent += benchclock::now() - t0;
  }
  const auto t0 = benchclock::now();
  peer();
  const double alglib = seconds(benchclock::now() - t0);
  state.counters["alglib_s"] = alglib;
  // The mean time per iteration over the peer's single run: 3 s in 2 iterations against 1 s gives
  // 1.5, so values below 1 mean ours is faster.
  state.counters["ratio"] = seconds(spent) / static_cast<double>(state.iterations()) / alglib;
}

void symmetriceigen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix m;
  alglib::real_2d_array a, z;
  benchdensefill(m, a, n, true, 7);
  alglib::real_1d_array d;
  benchdenserun(
      state, m,
      [&](vt::smatrix& w) {
        // The kernel takes a tsmat, so the cells are converted first. This is inside the timed
        // part, but its n^2 steps weigh little beside the n^3 decomposition.
        vt::tsmat t;
        t.allocsize(n, n);
        for (int i = 1; i <= n; ++i)
          for (int j = 1; j <= n; ++j) t.setvalue(i, j, w.getvalue(i, j));
        vt::tevec e;
        std::int32_t count = 0;
        benchmark::DoNotOptimize(vt::symeigen(t, e, count, true));
      },
      [&] { alglib::smatrixevd(a, n, 1, true, d, z); });
}

void singularvalues(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix m;
  // The array named vt hides the namespace for ordinary lookup only. Before :: the compiler
  // considers just namespaces, types and templates, so vt::smatrix below still resolves.
  alglib::real_2d_array a, u, vt;
  benchdensefill(m, a, n, false, 11);
  alglib::real_1d_array w;
  // Both sides compute vectors as well as values. For a square matrix ALGLIB's reduced and full
  // sets of singular vectors are the same, and the argument 2 lets it use extra memory for speed.
  benchdenserun(
      state, m,
      [&](vt::smatrix& work) {
        vt::smatrix v;
        vt::evector s;
        vt::smallint kept = 0;
        benchmark::DoNotOptimize(vt::svdecomposesmatrix(work, v, s, nullptr, kept));
      },
      [&] { alglib::rmatrixsvd(a, n, n, 1, 1, 2, w, u, vt); });
}

void luinverse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix m;
  alglib::real_2d_array a;
  benchdensefill(m, a, n, false, 13);
  // rmatrixinverse writes the inverse over a, so the peer can use this array for one run only;
  // benchdenserun calls it once, after the loop.
  benchdenserun(
      state, m,
      [&](vt::smatrix& work) {
        vt::smatrix y;
        vt::extended det = 0;
        benchmark::DoNotOptimize(vt::luinverse(work, y, det, nullptr));
      },
      [&] {
        alglib::ae_int_t info;
        alglib::matinvreport rep;
        alglib::rmatrixinverse(a, n, info, rep);
      });
}

void qreigenvalues(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vt::smatrix m;
  alglib::real_2d_array a, vl, vr;
  benchdensefill(m, a, n, false, 17);
  alglib::real_1d_array wr, wi;
  // Eigenvalues only on both sides: the 0 tells ALGLIB to skip the vectors, so vl and vr are there
  // just to complete the call.
  benchdenserun(
      state, m,
      [&](vt::smatrix& work) {
        vt::evector r, i;
        vt::eigenvaluesqr(work, r, i);
      },
      [&] { alglib::rmatrixevd(a, n, 0, wr, wi, vl, vr); });
}

// 300 points in the plane, their distances, a perturbed start.
void metricscaling(benchmark::State& state) {
  const int n = 300;
  std::uint32_t seed = 23;
  // One element more than n, so that the points can be indexed from 1 like the matrices; element 0
  // is unused.
  std::vector<double> px(n + 1), py(n + 1);
  for (int i = 1; i <= n; ++i) {
    px[i] = benchdensecell(seed);
    py[i] = benchdensecell(seed);
  }
  vt::smatrix d;
  d.allocsize(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) d.setvalue(i, j, static_cast<float>(std::hypot(px[i] - px[j], py[i] - py[j])));
  double perpass = 0;
  for (auto _ : state) {
    vt::smatrix x;
    x.allocsize(n, 2);
    // The start is the true position moved by at most 0.1 in each coordinate. The seed runs on, so
    // every iteration would begin from a different start.
    for (int i = 1; i <= n; ++i) {
      x.setvalue(i, 1, static_cast<float>(px[i] + 0.1 * benchdensecell(seed)));
      x.setvalue(i, 2, static_cast<float>(py[i] + 0.1 * benchdensecell(seed)));
    }
    vt::extended s = 0;
    vt::smallint passes = 0, dims = 2;
    const auto t0 = benchclock::now();
    vt::metricmds(d, x, s, passes, dims);
    // Only the metricmds call is measured. Dividing by the passes makes runs of different length
    // comparable: 0.6 s in 30 passes is 0.02 s. The lower bound of 1 avoids a division by zero
    // when no pass is reported.
    perpass = seconds(benchclock::now() - t0) / std::max<int>(passes, 1);
    state.counters["passes"] = passes;
  }
  state.counters["s_per_pass"] = perpass;
}

}  // namespace

// Arg supplies n through range(0). A single iteration keeps the large sizes affordable and sets
// one run of ours against one run of the peer.
BENCHMARK(symmetriceigen)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(singularvalues)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(luinverse)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(qreigenvalues)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(metricscaling)->Iterations(1)->Unit(benchmark::kMillisecond);
