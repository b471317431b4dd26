// The Figurant scaling of a sparse random network of N actors (N = 1,000,
// 2,000 and 4,000, about 4 ties an actor): the distances (a breadth-first
// search from every actor) and the layout's trial steps timed apart, on the
// machine's threads and on one. Counter: trial steps; label: the final stress.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "kernels/scaling/ufigurantlayout.h"
#include "platform/system/parallel.h"

namespace {

void benchfigurantnet(vt::simatrix& m, std::int32_t n) {
  std::uint32_t seed = 4242;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (int k = 0; k < 2; ++k) {
      const auto j = static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(n)) + 1;
      if (j != i) m.iput(i, j, 1);
    }
}

void BM_figurantdistances(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  vt::simatrix m;
  benchfigurantnet(m, n);
  std::vector<float> d;
  for (auto _ : state) {
    vt::figurantdistances(m, d);
    benchmark::DoNotOptimize(d.data());
  }
  vt::sys::setthreadcount(0);
}

void BM_figurantlayout(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::sys::setthreadcount(static_cast<int>(state.range(1)));
  vt::simatrix m;
  benchfigurantnet(m, n);
  std::vector<float> d, c;
  vt::figurantdistances(m, d);
  vt::figurantrun r;
  for (auto _ : state) {
    r = vt::figurantlayout(d, n, c);
    benchmark::DoNotOptimize(c.data());
  }
  state.counters["steps"] = r.steps;
  state.SetLabel("stress " + std::to_string(r.stress));
  vt::sys::setthreadcount(0);
}

}  // namespace

// Second argument: threads (0 the machine's).
BENCHMARK(BM_figurantdistances)->ArgsProduct({{1000, 2000, 4000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_figurantlayout)->ArgsProduct({{1000, 2000, 4000}, {0, 1}})->Unit(benchmark::kMillisecond);
