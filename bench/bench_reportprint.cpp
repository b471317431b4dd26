// The long reports: the walks command through vtrun, which prints one n x n
// table per length, against the floor its files set (the input and output
// datasets and the printed log copied at cp speed); and the table printer
// and the number formatter under it, in process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/general/ugeneral.h"
#include "bench/peergraphs.h"
#include "bench/vtrunjob.h"

namespace {

using vt::bench::randomedges;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_WalksCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto length = static_cast<std::int32_t>(state.range(1));
  vt::bench::vtrunfolder w("walks");
  w.savegraph("g", n, randomedges(n, 5 * static_cast<std::int64_t>(n), 20261218u));
  const std::string answers =
      "form TWalksDlg\nset \"Input dataset:\" = g\nset \"Max length of walks:\" = " + std::to_string(length) +
      "\nset \"Output Filename:\" = g-walks\npress OK\n";
  std::vector<double> ours, floor;
  for (auto _ : state) {
    ours.push_back(w.run(VT_VTRUN, "Walks1Click", answers));
    floor.push_back(w.copytime(true));
    state.SetIterationTime(ours.back());
  }
  state.counters["ours_s"] = median(ours);
  state.counters["floor_s"] = median(floor);
  state.counters["vs_floor"] = median(floor) > 0 ? median(ours) / median(floor) : 0;
  state.counters["log_MB"] = static_cast<double>(std::filesystem::file_size(w.path("out.txt"))) / 1E6;
}
BENCHMARK(BM_WalksCommand)->Args({1000, 10})->Args({500, 10})->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// One n x n table of walk-like counts and fractions, into a discarding sink.
void BM_MatrixDisplay(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const bool fractions = state.range(1) != 0;
  vt::ematrix m;
  m.allocsize(n, n);
  std::uint64_t r = 88172645463325252ULL;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      r ^= r << 13;
      r ^= r >> 7;
      r ^= r << 17;
      const auto v = static_cast<vt::extended>(r % 100000000);
      m.fput(i, j, fractions ? v / 1024 : v);
    }
  std::size_t bytes = 0;
  for (auto _ : state)
    m.displayto([&bytes](std::string_view s) { bytes += s.size() + 2; }, 32000, 0, fractions ? 3 : -1);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MatrixDisplay)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

void BM_RealStr(benchmark::State& state) {
  const auto d = static_cast<std::int32_t>(state.range(0));
  std::string line;
  vt::extended x = 0.37L;
  for (auto _ : state) {
    line.clear();
    for (int k = 0; k < 1000; ++k) vt::appendreal(line, 12, d, x + k);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(1000 * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RealStr)->Arg(0)->Arg(3)->Arg(19)->Arg(25);

}  // namespace
