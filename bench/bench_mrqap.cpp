// The permutation loops of the MRQAP commands on n = 200 with K = 5
// independents: the Y permutation with 2,000 permutations (complete data,
// where only X'y is summed again, and with missing cells, where every
// permuted regression is accumulated whole), and one coefficient of the
// Double Dekker test with 5,000 permutations (a run tests K of them).
//
// bench/mrqap-vs-sna.sh runs the same data through R's sna netlm with
// nullhyp "qapy" and "qapspp", from the files this program writes with
// --write.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/vectors/utivec.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/statistics/regression/umrqapfits.h"

namespace {

const int mrqapbenchn = 200, mrqapbenchk = 5;

// Whole numbers 0..9 off the diagonal, 0 on it, from a generator of the file's own.
std::vector<float> mrqapbenchcells(int n, std::uint32_t seed) {
  std::vector<float> v(static_cast<std::size_t>(n) * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      seed = seed * 1103515245u + 12345u;
      v[static_cast<std::size_t>(i) * n + j] = i == j ? 0.0f : static_cast<float>((seed >> 16) % 10);
    }
  return v;
}

struct mrqapbenchdata {
  std::vector<std::vector<float>> x;
  std::vector<float> y;
  mrqapbenchdata() {
    for (int l = 0; l < mrqapbenchk; ++l) x.push_back(mrqapbenchcells(mrqapbenchn, 11 + l));
    y = mrqapbenchcells(mrqapbenchn, 3);
    // y leans on the first two independents.
    for (std::size_t c = 0; c < y.size(); ++c) y[c] += x[0][c] - 0.5f * x[1][c];
  }
};

void BM_mrqapy(benchmark::State& state) {
  const bool holes = state.range(0) != 0;
  const int n = mrqapbenchn;
  mrqapbenchdata data;
  if (holes) data.y[5] = data.y[777] = 1E38f;
  std::vector<std::uint8_t> valid(data.y.size());
  for (std::size_t c = 0; c < valid.size(); ++c) valid[c] = c % (n + 1) != 0;
  std::vector<const float*> xs;
  for (const auto& x : data.x) xs.push_back(x.data());
  vt::mrqapydesign d;
  d.prepare(n, mrqapbenchk, xs, data.y.data(), valid, false);
  std::vector<std::int32_t> id(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) id[static_cast<std::size_t>(i)] = i;
  vt::olsnormalsums obs;
  d.sums(id.data(), obs);
  vt::evector b;
  b.alloc(mrqapbenchk + 1);
  b.n = mrqapbenchk + 1;
  vt::extended rsq = 0;
  vt::smatrixregressionsums(obs, b, rsq);
  vt::mrqapytally t;
  for (auto _ : state) {
    vt::globalseed = 32767;
    vt::mrqapypermutations(d, 2000, b, rsq, t, nullptr);
  }
  state.counters["p"] = static_cast<double>(t.ge[0] + 1) / static_cast<double>(t.completed + 1);
}

void BM_mrqapdekker(benchmark::State& state) {
  const int n = mrqapbenchn, k1 = mrqapbenchk + 1;
  mrqapbenchdata data;
  std::vector<std::int32_t> cases;
  std::vector<float> rows;
  std::vector<double> y;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const std::size_t c = static_cast<std::size_t>(i) * n + j;
      cases.push_back(static_cast<std::int32_t>(c));
      for (int l = 0; l < mrqapbenchk; ++l) rows.push_back(data.x[static_cast<std::size_t>(l)][c]);
      rows.push_back(1);
      y.push_back(data.y[c]);
    }
  const std::vector<std::uint8_t> flagged(data.y.size(), 0);
  vt::mrqapresidualtest test;
  test.prepare(n, k1, 0, cases, rows, y, data.x[0], flagged);
  vt::tivec p;
  p.allocate(n, false);
  p.n = n;
  for (int i = 1; i <= n; ++i) p[i] = i;
  vt::mrqapresidualtally t;
  for (auto _ : state) {
    vt::globalseed = 32767;
    vt::mrqapresidualpermutations(
        test, 0, true, 0.0, 0.0, p, [](vt::tivec& q) { q.randomlypermute(false); }, 5000, t, nullptr);
  }
  state.counters["p"] = static_cast<double>(t.ge + 1) / 5001.0;
}

}  // namespace

BENCHMARK(BM_mrqapy)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mrqapdekker)->Iterations(1)->Unit(benchmark::kMillisecond);

// --write FOLDER: y.txt and x1.txt .. x5.txt, n x n blocks of text for the peer.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    mrqapbenchdata data;
    const int n = mrqapbenchn;
    for (int l = 0; l <= mrqapbenchk; ++l) {
      const std::string name = std::string(argv[2]) + (l == 0 ? "/y.txt" : "/x" + std::to_string(l) + ".txt");
      const std::vector<float>& m = l == 0 ? data.y : data.x[static_cast<std::size_t>(l - 1)];
      std::FILE* f = std::fopen(name.c_str(), "w");
      if (!f) return 1;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          std::fprintf(f, "%g%c", m[static_cast<std::size_t>(i) * n + j], j + 1 == n ? '\n' : ' ');
      std::fclose(f);
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
