// The dense decompositions the commands run, against LAPACK's own call on
// the same matrix in the same process and, where it has the measure,
// igraph, on G(n, 5n) at 1,000 and 2,000 nodes:
// - symmetric eigen (every value and vector, as eigenvector centrality,
//   MDS and factor analysis take them): symeigensmatrix; dsyevr alone on
//   the double matrix, with its vectors, without, and with the leading one
//   only; the tridiagonalisation and QL routines the commands
//   ran before; igraph_eigenvector_centrality (its leading vector only);
// - SVD of a directed adjacency (hubs and authorities, Bonacich power, the
//   SVD command): svdecomposesmatrix; dgesdd alone; Golub-Reinsch before;
//   igraph_hub_and_authority_scores;
// - the extended-precision inverse of information centrality (luinverseext)
//   on one thread and on all (the second argument, 0 for all), beside
//   dgetrf + dgetrs in double.
// Compare within a size as ratios; ours over LAPACK's is the wrappers'
// copying and the commands' own work. igraph brings the system's BLAS into
// the process, which the serial build's own calls then bind to: run with
// OPENBLAS_NUM_THREADS=1 so that it is single-threaded too.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <vector>

#include "bench/peergraphs.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/linalg/udensecore.h"
#include "kernels/linalg/ulapack.h"
#include "kernels/linalg/ulu.h"
#include "kernels/linalg/usvd.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/parallel.h"

namespace {

using vt::bench::edges;

edges benchgraph(std::int32_t n) { return vt::bench::randomedges(n, 5 * static_cast<std::int64_t>(n), 20261219u); }

// The adjacency as single cells, both ways when symmetric (else i -> j).
void adjacency(vt::smatrix& a, std::int32_t n, const edges& e, bool symmetric) {
  a.allocsize(n, n);
  for (auto [i, j] : e) {
    a.setvalue(i, j, 1);
    if (symmetric) a.setvalue(j, i, 1);
  }
}

void clone(vt::smatrix& a, const vt::smatrix& from, std::int32_t n) {
  a.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) a.setvalue(i, j, from.getvalue(i, j));
}

std::vector<double> columnmajor(const vt::smatrix& a, std::int32_t n) {
  std::vector<double> x(static_cast<std::size_t>(n) * n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) x[static_cast<std::size_t>(j - 1) * n + (i - 1)] = a.getvalue(i, j);
  return x;
}

// run(a, n) on a fresh copy a of the adjacency (single cells) each
// iteration, the copy untimed.
template <class Run>
void eachcopy(benchmark::State& state, bool symmetric, Run run) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::smatrix a0;
  adjacency(a0, n, benchgraph(n), symmetric);
  for (auto _ : state) {
    state.PauseTiming();
    vt::smatrix a;
    clone(a, a0, n);
    state.ResumeTiming();
    run(a, n);
  }
}

// The same on a column-major double copy, as LAPACK takes it.
template <class Run>
void eachdouble(benchmark::State& state, bool symmetric, Run run) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::smatrix a0;
  adjacency(a0, n, benchgraph(n), symmetric);
  const std::vector<double> x0 = columnmajor(a0, n);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<double> x = x0;
    state.ResumeTiming();
    run(x, n);
  }
}

void BM_symeigen_ours(benchmark::State& state) {
  eachcopy(state, true, [](vt::smatrix& a, std::int32_t) {
    vt::evector d;
    vt::smallint count = 0;
    benchmark::DoNotOptimize(vt::symeigensmatrix(a, d, count, true));
  });
}

void BM_symeigen_dsyevr(benchmark::State& state) {
  eachdouble(state, true, [](std::vector<double>& x, std::int32_t n) {
    std::vector<double> w;
    benchmark::DoNotOptimize(vt::lapack::symeigen(x, n, w, true));
  });
}

// The values alone: what the reduction and the tridiagonal values cost
// without the vectors, the floor for a caller that needs few of them.
void BM_symeigen_dsyevrvalues(benchmark::State& state) {
  eachdouble(state, true, [](std::vector<double>& x, std::int32_t n) {
    std::vector<double> w;
    benchmark::DoNotOptimize(vt::lapack::symeigen(x, n, w, false));
  });
}

// The leading value and vector only (RANGE = I), as a caller that uses one
// would ask for it.
void BM_symeigen_dsyevrleading(benchmark::State& state) {
  eachdouble(state, true, [](std::vector<double>& x, std::int32_t n) {
    std::vector<double> w;
    benchmark::DoNotOptimize(vt::lapack::symeigenleading(x, n, 1, w));
  });
}

void BM_symeigen_before(benchmark::State& state) {
  eachcopy(state, true, [](vt::smatrix& a, std::int32_t n) {
    std::vector<vt::extended> d, e;
    const vt::floatcells c{a.cell.data(), static_cast<std::size_t>(a.allocnc)};
    vt::tridiagonalizecells(c, n, d, e, true);
    benchmark::DoNotOptimize(vt::tridiagonalqlcells(c, n, d, e, true));
  });
}

void BM_eigenvector_igraph(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::bench::peergraph g(n, benchgraph(n));
  igraph_vector_t v;
  igraph_vector_init(&v, 0);
  for (auto _ : state) {
    igraph_real_t value = 0;
    igraph_eigenvector_centrality(&g.g, &v, &value, false, true, nullptr, nullptr);
    benchmark::DoNotOptimize(value);
  }
  igraph_vector_destroy(&v);
}

// Directed: each edge one way, so the matrix is not symmetric.
void BM_svd_ours(benchmark::State& state) {
  eachcopy(state, false, [](vt::smatrix& a, std::int32_t) {
    vt::smatrix v;
    vt::evector w;
    vt::smallint kept = 0;
    benchmark::DoNotOptimize(vt::svdecomposesmatrix(a, v, w, nullptr, kept));
  });
}

void BM_svd_dgesdd(benchmark::State& state) {
  eachdouble(state, false, [](std::vector<double>& x, std::int32_t n) {
    std::vector<double> u, s, vt;
    benchmark::DoNotOptimize(vt::lapack::svd(x, n, n, u, s, vt));
  });
}

void BM_svd_before(benchmark::State& state) {
  eachcopy(state, false, [](vt::smatrix& a, std::int32_t n) {
    vt::smatrix v;
    v.allocsize(n, n);
    std::vector<vt::extended> w;
    benchmark::DoNotOptimize(vt::golubreinsch<vt::extended>({a.cell.data(), static_cast<std::size_t>(a.allocnc)}, n, n,
                                                            {v.cell.data(), static_cast<std::size_t>(v.allocnc)}, w,
                                                            nullptr));
  });
}

void BM_hubs_igraph(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::bench::peergraph g(n, benchgraph(n));
  igraph_vector_t h, au;
  igraph_vector_init(&h, 0);
  igraph_vector_init(&au, 0);
  for (auto _ : state) {
    igraph_real_t value = 0;
    igraph_hub_and_authority_scores(&g.g, &h, &au, &value, false, nullptr, nullptr);
    benchmark::DoNotOptimize(value);
  }
  igraph_vector_destroy(&h);
  igraph_vector_destroy(&au);
}

// The information matrix of a connected graph: L + J (Laplacian plus ones).
void informationmatrix(vt::smatrix& a, std::int32_t n) {
  const edges e = benchgraph(n);
  a.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) a.setvalue(i, j, 1);
  for (auto [i, j] : e) {
    a.setvalue(i, j, 0);
    a.setvalue(j, i, 0);
    a.setvalue(i, i, a.getvalue(i, i) + 1);
    a.setvalue(j, j, a.getvalue(j, j) + 1);
  }
}

void BM_luinverseext(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  vt::smatrix a;
  informationmatrix(a, n);
  for (auto _ : state) {
    vt::smatrix y;
    vt::extended det = 0;
    benchmark::DoNotOptimize(vt::luinverseext(a, y, det, nullptr));
  }
  vt::sys::setthreadcount(0);
}

void BM_inverse_dgetrf(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::smatrix a;
  informationmatrix(a, n);
  const std::vector<double> x0 = columnmajor(a, n);
  for (auto _ : state) {
    std::vector<double> x = x0, b(static_cast<std::size_t>(n) * n, 0);
    for (std::int32_t j = 0; j < n; ++j) b[static_cast<std::size_t>(j) * n + j] = 1;
    std::vector<int> ipiv;
    vt::lapack::lufactor(x, n, ipiv);
    vt::lapack::lusolve(x, n, ipiv, b, n);
    benchmark::DoNotOptimize(b.data());
  }
}

}  // namespace

BENCHMARK(BM_symeigen_ours)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_symeigen_dsyevr)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_symeigen_dsyevrvalues)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_symeigen_dsyevrleading)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_symeigen_before)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_eigenvector_igraph)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_svd_ours)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_svd_dgesdd)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_svd_before)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_hubs_igraph)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_luinverseext)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_inverse_dgetrf)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
