// Printing a labelled n x n single-precision matrix into a log's text file
// and into the UTF-16 stream writer, on a page that wraps it into blocks.
// The time per cell should stay flat as n grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/matrices/utsmat.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "textio/utlogfile.h"

namespace fs = std::filesystem;

namespace {

// Cells are 1-based. A cell gets 1E38f where i * 31 + j * 17 is a multiple of 1000, for example
// row 1, column 57 (31 + 969 = 1000). As 17 and 1000 share no factor, that is one cell in any 1000
// consecutive columns of a row. The others hold sevenths, such as 2 / 7 at (1, 1).
void fill(vt::tsmat& m, int n) {
  m.allocsize(n, n);
  m.rdvn.allocsize(n);
  m.cdvn.allocsize(n);
  for (int i = 1; i <= n; ++i) {
    m.rdvn.setvalue(i, "actor" + std::to_string(i));
    m.cdvn.setvalue(i, "actor" + std::to_string(i));
    for (int j = 1; j <= n; ++j)
      m.setvalue(i, j, (i * 31 + j * 17) % 1000 == 0 ? 1E38f : static_cast<float>(i + j) / 7);
  }
  m.title = "Bench";
}

// The process id keeps two runs at the same time from writing to one file.
std::string scratchname(const char* what) {
  return (fs::temp_directory_path() / ("vt_bench_logmatrix_" + std::to_string(::getpid()) + what)).string();
}

void BM_writematrix(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  vt::tsmat m;
  fill(m, n);
  std::string path = scratchname(".txt");
  for (auto _ : state) {
    // Opening and closing are timed along with the printing. Each pass reuses the path, so one
    // remove after the loop is enough.
    vt::textfile f;
    f.encoding = vt::textencoding::utf8;
    f.assign(path);
    f.rewrite();
    vt::writematrix(f, m, 1024, -1, 3, 1, "0", ".");
    f.close();
  }
  fs::remove(path);
  // The complexity variable is the cell count, not n, so a linear fit means a flat time per cell:
  // 250 gives 62,500 and 1000 gives 1,000,000. The cast makes the product 64-bit.
  state.SetComplexityN(static_cast<std::int64_t>(n) * n);
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_writematrix)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_writematrixstream(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  vt::tsmat m;
  fill(m, n);
  std::string path = scratchname(".u16");
  for (auto _ : state) {
    vt::tstreamwriter s;
    s.create(path);
    // The arguments match those of BM_writematrix, which keeps the two timings comparable.
    vt::writematrixstream(s, m, 1024, -1, 3, 1, "0", ".");
    s.close();
  }
  fs::remove(path);
  state.SetComplexityN(static_cast<std::int64_t>(n) * n);
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_writematrixstream)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
