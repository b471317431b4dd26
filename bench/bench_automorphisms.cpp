// All Permutations on 10 nodes (3,628,800 permutations, each an early-exit
// test) against igraph's automorphism count (bliss) on the same graph in
// the same run, as a time reference; MaxSim's pair sums on 300 nodes, one
// relation (the command runs it once per relation). Before timing, the
// automorphism counts are checked to agree.
#include <benchmark/benchmark.h>
#include <igraph.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/peergraphs.h"
#include "bench/peertiming.h"
#include "kernels/groups/uautomorphisms.h"

namespace {

using vt::bench::edges;

// A 10-cycle with one chord: 4 automorphisms, so almost every test fails early.
edges chordedring(std::int32_t n) {
  edges e;
  for (std::int32_t i = 1; i <= n; ++i) e.push_back({i, i % n + 1});
  e.push_back({1, n / 2 + 1});
  return e;
}

std::int64_t exhaustive(const std::vector<std::int16_t>& x, std::int32_t n) {
  vt::plainchanges g(n);
  std::int64_t found = 0;
  for (bool done = false; !done;) {
    done = g.next();
    if (vt::isautomorphism(x, n, g.perm())) ++found;
  }
  return found;
}

double blisscount(const vt::bench::peergraph& p) {
  igraph_bliss_info_t info;
  igraph_automorphisms(&p.g, nullptr, IGRAPH_BLISS_FL, &info);
  const double c = std::strtod(info.group_size, nullptr);
  igraph_free(info.group_size);
  return c;
}

void BM_AllPermutations10(benchmark::State& state) {
  const std::int32_t n = 10;
  const edges e = chordedring(n);
  std::vector<std::int16_t> x(static_cast<std::size_t>(n * n), 0);
  for (auto [a, b] : e) {
    x[static_cast<std::size_t>((a - 1) * n + (b - 1))] = 1;
    x[static_cast<std::size_t>((b - 1) * n + (a - 1))] = 1;
  }
  vt::bench::peergraph peer(n, e);
  const std::int64_t ours = exhaustive(x, n);
  if (static_cast<double>(ours) != blisscount(peer)) {
    state.SkipWithError("automorphism counts differ from igraph's");
    return;
  }
  state.counters["automorphisms"] = static_cast<double>(ours);
  vt::bench::timepair(
      state, [&] { benchmark::DoNotOptimize(exhaustive(x, n)); }, [&] { benchmark::DoNotOptimize(blisscount(peer)); });
}
BENCHMARK(BM_AllPermutations10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MaxSimPairs300(benchmark::State& state) {
  const std::int32_t n = 300;
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<float> m(static_cast<std::size_t>(n * n));
  for (float& v : m) v = u(gen);
  for (auto _ : state) {
    std::vector<float> sum;
    vt::maxsimaddpairs(m, n, false, sum);
    benchmark::DoNotOptimize(sum.data());
  }
}
BENCHMARK(BM_MaxSimPairs300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
