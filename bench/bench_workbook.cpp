// Workbooks of a few thousand cases: writing and reading ".xlsx", and a
// sheet read into the case table's string grid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "coreforms/utstringgriddb.h"
#include "platform/excel/workbook.h"
#include "platform/forms/application.h"

namespace {

// The process id keeps two runs at the same time from writing over each other's file. The
// benchmarks of one run share this path, so each removes the file when done.
std::string benchbookpath() {
  return (std::filesystem::temp_directory_path() / ("vt-bench-" + std::to_string(::getpid()) + ".xlsx")).string();
}

// Even columns hold text that repeats every 97 rows, odd columns a different number in each cell,
// passed through cellfromtext. With 10 columns, row 98 starts with "n1" and then 981.
std::vector<vt::excel::twritesheet> benchsheet(int rows, int cols) {
  vt::excel::twritesheet s;
  s.name = "Cases";
  for (int r = 0; r < rows; ++r) {
    s.rows.emplace_back();
    for (int c = 0; c < cols; ++c)
      s.rows.back().push_back(c % 2 ? vt::excel::cellfromtext(std::to_string(r * cols + c))
                                    : vt::excel::tcell{vt::excel::cellkind::text, 0, "n" + std::to_string(r % 97)});
  }
  return {s};
}

void BM_WriteXlsx(benchmark::State& st) {
  // Built before the loop, so only the writing is timed.
  auto sheets = benchsheet(static_cast<int>(st.range(0)), 10);
  std::string fn = benchbookpath();
  for (auto _ : st) vt::excel::writexlsx(fn, sheets);
  std::remove(fn.c_str());
  // Items are cells: 1000 rows of 10 columns count as 10000 per iteration.
  st.SetItemsProcessed(st.iterations() * st.range(0) * 10);
}
BENCHMARK(BM_WriteXlsx)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadXlsx(benchmark::State& st) {
  std::string fn = benchbookpath();
  // Written once, outside the timed loop, which then reads the same file again and again.
  vt::excel::writexlsx(fn, benchsheet(static_cast<int>(st.range(0)), 10));
  for (auto _ : st) benchmark::DoNotOptimize(vt::excel::readworkbook(fn));
  std::remove(fn.c_str());
  st.SetItemsProcessed(st.iterations() * st.range(0) * 10);
}
BENCHMARK(BM_ReadXlsx)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SheetIntoGrid(benchmark::State& st) {
  vt::forms::application::ensure();
  std::string fn = benchbookpath();
  vt::excel::writexlsx(fn, benchsheet(static_cast<int>(st.range(0)), 10));
  // One grid serves all iterations, so passes after the first load into a grid already used.
  vt::tstringgriddb t;
  for (auto _ : st) vt::loadgridfromexcel(*t.grid, fn, 1, 0, 0, nullptr);
  std::remove(fn.c_str());
  st.SetItemsProcessed(st.iterations() * st.range(0) * 10);
}
BENCHMARK(BM_SheetIntoGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
