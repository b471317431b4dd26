// Frequencies and Count combinations of a 1,000 x 1,000 dataset with 10^5
// distinct values, their category lookup through the hashed tfreq; and the
// same lookup against tfreq's linear search on a table small enough for it
// (10^5 cells, 10^4 categories), checked to build the same table first.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/matrices/utimat.h"
#include "kernels/stats/utfreq.h"
#include "workbench/analysis/multivariate/tools/xcountcombinations.h"
#include "workbench/analysis/multivariate/tools/xfrequencies.h"

namespace vt {
namespace {

// Times category counting in tfreq at two levels: through the frequency table and row combinations
// of a large shared dataset, and directly on a list of category strings. The direct pair feeds
// identical cells to the hashed and the linear lookup, so their times can be compared. Fixed seeds
// repeat the same data on every run.
constexpr std::int32_t side = 1000;
constexpr std::int32_t distinct = 100000;

const tsmat3& bigtable() {
  static tsmat3 t;
  // A row count of zero marks the table as unbuilt, so only the first caller pays for the fill.
  // Values stay below 2^24, so the float cast keeps them exact.
  if (t.nr == 0) {
    t.allocate(side, side, 1, true, true);
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> pick(0, distinct - 1);
    for (std::int32_t i = 1; i <= side; ++i)
      for (std::int32_t j = 1; j <= side; ++j) t.setvalue(1, i, j, static_cast<float>(pick(rng)));
  }
  return t;
}

void BM_frequenciesmatrix(benchmark::State& state) {
  const tsmat3& m = bigtable();
  frequencysettings s;
  s.mode = frequencymode::matrices;
  for (auto _ : state) {
    tsmat out;
    benchmark::DoNotOptimize(frequencytable(m, s, out));
  }
}
BENCHMARK(BM_frequenciesmatrix)->Unit(benchmark::kMillisecond);

void BM_countcombinations(benchmark::State& state) {
  const tsmat3& m = bigtable();
  timat rows;
  rows.allocsize(side, side);
  // The conversion to integers stays outside the timed loop; building the keys is inside it.
  for (std::int32_t i = 1; i <= side; ++i)
    for (std::int32_t j = 1; j <= side; ++j) rows.iput(i, j, static_cast<std::int32_t>(m.getvalue(1, i, j)));
  for (auto _ : state) {
    tfreq freq;
    // One case per row means at most 1,000 combinations, so this size is enough.
    freq.alloc(side);
    for (std::int32_t i = 1; i <= side; ++i) freq.addcasehashed(combinationkey(rows, i), false);
    benchmark::DoNotOptimize(freq.readn());
  }
}
BENCHMARK(BM_countcombinations)->Unit(benchmark::kMillisecond);

std::vector<std::string> lookupcells() {
  std::mt19937 rng(11);
  // 100,000 draws from 10,000 values repeat each about ten times, so most lookups find an existing
  // category.
  std::uniform_int_distribution<std::int32_t> pick(0, 9999);
  std::vector<std::string> cells(100000);
  for (std::string& c : cells) c = frequencycategory(static_cast<float>(pick(rng)));
  return cells;
}

void BM_lookuphashed(benchmark::State& state) {
  const std::vector<std::string> cells = lookupcells();
  for (auto _ : state) {
    tfreq freq;
    // Starting at 16 entries, far below the category count, keeps the cost of growing in the
    // timing.
    freq.alloc(16);
    for (const std::string& c : cells) freq.addcasehashed(c, false);
    benchmark::DoNotOptimize(freq.readn());
  }
}
BENCHMARK(BM_lookuphashed)->Unit(benchmark::kMillisecond);

void BM_lookuplinear(benchmark::State& state) {
  const std::vector<std::string> cells = lookupcells();
  {
    tfreq a, b;
    a.alloc(16);
    b.alloc(16);
    for (const std::string& c : cells) {
      a.addcase(c, false);
      b.addcasehashed(c, false);
    }
    // Entries are compared by position, so both lookups must number categories in the same order,
    // not just count them alike.
    for (std::int32_t i = 1; i <= a.readn(); ++i)
      if (a.dvn.getvalue(i) != b.dvn.getvalue(i) || a.f[i] != b.f[i]) {
        std::fprintf(stderr, "the hashed table differs at %d\n", i);
        std::abort();
      }
  }
  for (auto _ : state) {
    tfreq freq;
    freq.alloc(16);
    for (const std::string& c : cells) freq.addcase(c, false);
    benchmark::DoNotOptimize(freq.readn());
  }
}
// One pass is enough: 100,000 cells against up to 10,000 categories can approach 10^9 comparisons.
BENCHMARK(BM_lookuplinear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vt
