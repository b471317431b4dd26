// Flow betweenness, the dense inverses behind information centrality,
// influence and exact Bonacich power, hubs and authorities, and proximal
// betweenness. Flow betweenness computes n + 1 all-pairs maximum-flow
// matrices on 100 nodes (symmetric by splitting on minimum cuts, directed by
// one flow per ordered pair: n + 1 times n (n - 1) flows); the counter maxflow_share
// is the part of the run the same n + 1 flow matrices take when timed alone. The inverses and the decomposition run on
// 2,000 nodes, hubs beside igraph_hub_and_authority_scores on the same (undirected) graph; proximal betweenness is one
// Brandes pass on a sparse 10,000-node network beside igraph_betweenness.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "bench/vtrunjob.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/flow/umaxflow.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/linalg/ulapack.h"
#include "kernels/linalg/ulu.h"
#include "kernels/linalg/umatroutines.h"
#include "kernels/linalg/usymeigen.h"
#include "workbench/analysis/centrality/xflowbetweenness.h"

namespace {

using vt::bench::edges;

constexpr std::int32_t flown = 100;
constexpr std::int64_t flowm = 400;
constexpr std::int32_t densen = 2000;
constexpr std::int64_t densem = 20000;
constexpr std::int32_t sparsen = 10000;
constexpr std::int64_t sparsem = 30000;

void flowrun(benchmark::State& state, bool symmetric) {
  const edges e = vt::bench::randomedges(flown, flowm, 20261217u);
  vt::simatrix a;
  a.allocsize(flown, flown);
  for (auto [i, j] : e) {
    a.fput(i, j, 1);
    if (symmetric) a.fput(j, i, 1);
  }
  double total = 0, flows = 0;
  for (auto _ : state) {
    vt::smatrix current, older;
    current.allocsize(flown, 2);
    older.allocsize(flown, 2);
    const auto t0 = std::chrono::steady_clock::now();
    vt::flowbetweennessscores(a, symmetric, current, older);
    const auto t1 = std::chrono::steady_clock::now();
    // The same n + 1 flow matrices alone: F, then each node's arcs closed.
    vt::flownetwork net = vt::flownetwork::fromsimatrix(a);
    vt::timat f;
    auto flowmatrix = [&] { return symmetric ? vt::splitflowmatrix(net, f, true) : vt::allpairsmaxflow(net, f); };
    flowmatrix();
    for (std::int32_t i = 1; i <= flown; ++i) {
      std::vector<std::pair<std::int64_t, vt::flowvalue>> closed;
      for (std::int32_t j = 1; j <= flown; ++j)
        for (const std::int64_t arc : {net.findarc(i, j), net.findarc(j, i)})
          if (j != i && arc >= 0 && net.capacity(arc) > 0) {
            closed.emplace_back(arc, net.capacity(arc));
            net.setcapacity(arc, 0);
          }
      flowmatrix();
      for (const auto& [arc, c] : closed) net.setcapacity(arc, c);
    }
    const auto t2 = std::chrono::steady_clock::now();
    total += vt::bench::seconds(t1 - t0);
    flows += vt::bench::seconds(t2 - t1);
    benchmark::DoNotOptimize(current.fget(1, 1));
  }
  state.counters["maxflow_share"] = total > 0 ? flows / total : 0;
}

void BM_flowbetweenness_symmetric(benchmark::State& state) { flowrun(state, true); }
void BM_flowbetweenness_directed(benchmark::State& state) { flowrun(state, false); }

// I - beta A of the dense random graph (information and influence invert
// matrices of this shape and size).
void shifted(vt::smatrix& x, double beta) {
  const edges e = vt::bench::randomedges(densen, densem, 20261217u);
  x.allocsize(densen, densen);
  for (auto [a, b] : e) {
    x.fput(a, b, -beta);
    x.fput(b, a, -beta);
  }
  for (std::int32_t i = 1; i <= densen; ++i) x.fput(i, i, 1);
}

void BM_luinverseext_2000(benchmark::State& state) {
  vt::smatrix x, c;
  shifted(x, 0.05);
  c.allocsize(densen, densen);
  for (auto _ : state) {
    vt::extended det = 0;
    vt::luinverseext(x, c, det, nullptr);
    benchmark::DoNotOptimize(c.fget(1, 1));
  }
}

// The information command's inverse: double cells through LAPACK (this
// matrix is symmetric but indefinite, so the Cholesky attempt fails early
// and LU follows: the slower of the two paths).
void BM_luinversedouble_2000(benchmark::State& state) {
  vt::smatrix x, c;
  shifted(x, 0.05);
  c.allocsize(densen, densen);
  for (auto _ : state) {
    vt::luinversedouble(x, c, nullptr);
    benchmark::DoNotOptimize(c.fget(1, 1));
  }
}

void BM_bonacichinverse_2000(benchmark::State& state) {
  const edges e = vt::bench::randomedges(densen, densem, 20261217u);
  for (auto _ : state) {
    state.PauseTiming();
    vt::tsmat a, out;
    a.allocsize(densen, densen);
    for (auto [i, j] : e) {
      a.fput(i, j, 1);
      a.fput(j, i, 1);
    }
    state.ResumeTiming();
    vt::bonacichinverse(out, a, nullptr, 0.05);
    benchmark::DoNotOptimize(out.fget(1, 1));
  }
}

void BM_hubs_2000(benchmark::State& state) {
  const edges e = vt::bench::randomedges(densen, densem, 20261217u);
  vt::bench::peergraph ig(densen, e);
  vt::bench::timepair(
      state,
      [&] {
        vt::tsmat a, v;
        vt::tdvec w;
        a.allocsize(densen, densen);
        for (auto [i, j] : e) {
          a.fput(i, j, 1);
          a.fput(j, i, 1);
        }
        std::int32_t kept = 0;
        vt::svdecompose(a, v, w, kept);
        vt::svdsortds(a, v, w);
        benchmark::DoNotOptimize(a.fget(1, 1));
      },
      [&] {
        igraph_vector_t hub, auth;
        igraph_vector_init(&hub, 0);
        igraph_vector_init(&auth, 0);
        igraph_real_t value = 0;
        igraph_hub_and_authority_scores(&ig.g, &hub, &auth, &value, true, nullptr, nullptr);
        igraph_vector_destroy(&hub);
        igraph_vector_destroy(&auth);
      });
}

void BM_proximalbetweenness_10000(benchmark::State& state) {
  const edges e = vt::bench::randomedges(sparsen, sparsem, 20261217u);
  vt::tadjlist g;
  g.allocsize(sparsen, sparsen);
  for (auto [a, b] : e) {
    g.addarc(a, b);
    g.addarc(b, a);
  }
  vt::bench::peergraph ig(sparsen, e);
  vt::bench::timepair(
      state,
      [&] {
        vt::tsvec r;
        vt::proximalbetweenness(r, g);
        benchmark::DoNotOptimize(r.getvalue(1));
      },
      [&] {
        igraph_vector_t res;
        igraph_vector_init(&res, 0);
        igraph_betweenness(&ig.g, &res, igraph_vss_all(), false, nullptr);
        igraph_vector_destroy(&res);
      });
}

#ifdef VT_VTRUN
// Exact Bonacich power and hubs and authorities as whole commands through
// vtrun (start, load, compute, save, report) on G(n, 6n) symmetric, each
// beside the LAPACK call that answers the same question alone, timed in the
// same iterations: for Bonacich power (beta 0.05) the solve of
// (I - beta A) c = A 1 by LU (dgesv's work: R's sna bonpow makes this one
// call), for hubs and authorities the full SVD with its vectors (dgesdd).
// Counters: ours_s and lapack_s (medians) and their ratio.
void commandbeside(benchmark::State& state, const std::string& handler, const std::string& answers, bool svd) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const edges e =
      vt::bench::randomedges(n, 6 * static_cast<std::int64_t>(n), 20261224u + static_cast<std::uint64_t>(n));
  vt::bench::vtrunfolder f(handler);
  f.savegraph("g", n, e);
  const auto un = static_cast<std::size_t>(n);
  std::vector<double> a(un * un, 0.0);
  for (auto [i, j] : e) {
    a[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * un] = 1;
    a[static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(i - 1) * un] = 1;
  }
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    ours.push_back(f.run(VT_VTRUN, handler, answers));
    theirs.push_back(vt::bench::timedseconds([&] {
      if (svd) {
        std::vector<double> x = a, u, sv, vt;
        vt::lapack::svd(x, n, n, u, sv, vt);
        benchmark::DoNotOptimize(u.data());
      } else {
        std::vector<double> m(un * un), c(un, 0.0);
        for (std::size_t j = 0; j < un; ++j)
          for (std::size_t i = 0; i < un; ++i) {
            m[i + j * un] = (i == j ? 1 : 0) - 0.05 * a[i + j * un];
            c[i] += a[i + j * un];
          }
        std::vector<int> pivots;
        vt::lapack::lufactor(m, n, pivots);
        vt::lapack::lusolve(m, n, pivots, c, 1);
        benchmark::DoNotOptimize(c.data());
      }
    }));
    state.SetIterationTime(ours.back());
  }
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  const double o = ours[ours.size() / 2], t = theirs[theirs.size() / 2];
  state.counters["ours_s"] = o;
  state.counters["lapack_s"] = t;
  state.counters["ratio"] = t > 0 ? o / t : 0;
}

void BM_bonacichpowercommand(benchmark::State& state) {
  commandbeside(state, "Power1Click",
                "form TBonacichPowerDlg\nset \"Input Network Dataset:\" = g\nset \"Computational Method:\" = \"Exact "
                "(slow for large networks)\"\nset \"Beta coefficient:\" = 0.05\nset \"Output Power Dataset:\" = "
                "g-pow\npress OK\n",
                false);
}
void BM_hubscommand(benchmark::State& state) {
  commandbeside(state, "HubsAuthorities1Click",
                "form THubsAndAuthorities\nset \"Input network:\" = g\nset ofn = g-hubs\npress OK\n", true);
}
BENCHMARK(BM_bonacichpowercommand)->Arg(500)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hubscommand)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_flowbetweenness_symmetric)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_flowbetweenness_directed)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_luinverseext_2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_luinversedouble_2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_bonacichinverse_2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_hubs_2000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_proximalbetweenness_10000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
