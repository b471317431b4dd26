// Matrix algebra lines through the evaluator, datasets in a scratch folder:
// PWR of a 500 x 500 matrix to exponent 100 (the repeated product), INV and
// GINV of 1,000 x 1,000, GEO on a sparse network of 5,000 nodes, and
// PRCGEO on 300 nodes (its log holds 302 printed 300 x 300 matrices);
// the window's density2 on a 500-node pair with 5,000 paired resamples
// (1.25e9 cell copies) and dist1 on 300 nodes against 1,000 random graphs
// (an eigen-decomposition and breadth-first distances each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/system/files.h"
#include "workbench/analysis/statistics/algebra/algebra.h"

namespace {

namespace fs = std::filesystem;

struct algebrabenchfolder {
  fs::path dir;
  std::string oldcwd;
  algebrabenchfolder() {
    dir = fs::temp_directory_path() / ("vt_bench_algebra_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scratch");
    oldcwd = vt::sys::currentfolder();
    vt::sys::setcurrentfolder(dir.string());
    vt::scratchfolder = (dir / "scratch").string();
  }
  ~algebrabenchfolder() {
    vt::sys::setcurrentfolder(oldcwd);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// n x n cells from a generator of the file's own: with `density` in 0..1000
// the share (per mille) of cells that hold a value in 0..scale, else 0.
void algebrabenchsave(const std::string& name, std::int32_t n, std::uint32_t density, float scale, std::uint32_t seed) {
  vt::tsmatds m;
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      const std::uint32_t r = (seed >> 8) % 1000u;
      if (i != j && r < density) m.setvalue(i, j, scale * static_cast<float>(r + 1) / static_cast<float>(density));
    }
  m.save(name);
}

// A symmetric 0/1 network with about `perthousand` per mille of its pairs tied.
void algebrabenchgraph(const std::string& name, std::int32_t n, std::uint32_t perthousand, std::uint32_t seed) {
  vt::tsmatds m;
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 8) % 1000u < perthousand) {
        m.setvalue(i, j, 1);
        m.setvalue(j, i, 1);
      }
    }
  m.save(name);
}

void algebrabenchline(benchmark::State& state, const std::string& setupname, std::int32_t n, std::uint32_t density,
                      float scale, const std::string& line) {
  algebrabenchfolder f;
  algebrabenchsave(setupname, n, density, scale, 7);
  vt::algebrasession s;
  for (auto _ : state) {
    s.runbox(line);
    if (s.status != 0) state.SkipWithError(("status " + std::to_string(s.status)).c_str());
  }
}

// Row sums near 1, so the hundredth power stays in range.
void BM_algebrapower(benchmark::State& state) { algebrabenchline(state, "X", 500, 1000, 0.004f, "Y = PWR(X 100)"); }
void BM_algebrainverse(benchmark::State& state) { algebrabenchline(state, "X", 1000, 1000, 1, "Y = INV(X)"); }
void BM_algebraginverse(benchmark::State& state) { algebrabenchline(state, "X", 1000, 1000, 1, "Y = GINV(X)"); }
// About 5 ties a node.
void BM_algebrageo(benchmark::State& state) { algebrabenchline(state, "X", 5000, 1, 1, "Y = GEO(X)"); }
void BM_algebraprcgeo(benchmark::State& state) { algebrabenchline(state, "X", 300, 20, 1, "Y = PRCGEO(X)"); }

void BM_algebradensity2(benchmark::State& state) {
  algebrabenchfolder f;
  algebrabenchgraph("A", 500, 100, 7);
  algebrabenchgraph("B", 500, 120, 11);
  vt::algebrasession s;
  for (auto _ : state) {
    s.runbox("DENSITY2 A B 5000");
    if (s.status != 0) state.SkipWithError(("status " + std::to_string(s.status)).c_str());
  }
}

// About 9 ties a node: connected almost always.
void BM_algebradist1(benchmark::State& state) {
  algebrabenchfolder f;
  algebrabenchgraph("G", 300, 30, 5);
  vt::algebrasession s;
  for (auto _ : state) {
    s.runbox("DIST1 G 1000");
    if (s.status != 0) state.SkipWithError(("status " + std::to_string(s.status)).c_str());
  }
}

}  // namespace

BENCHMARK(BM_algebradensity2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_algebradist1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_algebrapower)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_algebrainverse)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_algebraginverse)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_algebrageo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_algebraprcgeo)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
