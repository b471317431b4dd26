#pragma once
// Our kernel and its peer timed in the same iterations: manual time is
// ours; the counters give both means and their ratio ours / peer.
#include <benchmark/benchmark.h>

#include <chrono>

namespace vt::bench {

inline double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class Ours, class Peer>
void timepair(benchmark::State& state, Ours ours, Peer peer) {
  double a = 0, b = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ours();
    const auto t1 = std::chrono::steady_clock::now();
    peer();
    const auto t2 = std::chrono::steady_clock::now();
    a += seconds(t1 - t0);
    b += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
  }
  const auto it = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1000 * a / it;
  state.counters["igraph_ms"] = 1000 * b / it;
  state.counters["ratio"] = b > 0 ? a / b : 0;
}

}  // namespace vt::bench
