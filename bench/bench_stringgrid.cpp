// The forms layer's string grid with tens of thousands of rows: filling it
// cell by cell, reading it back, and deleting a column under a fixed one.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"

namespace {

// Times three operations on a string grid held by a form: writing cells, reading them back and
// deleting a column. The benchmarks share one filler, which leaves row 0 and column 0 unwritten,
// so a row carries 19 written cells. The application must be ensured before a form is built.
constexpr int stringgridbenchcols = 20;

void fillstringgrid(vt::forms::tstringgrid& g, int rows) {
  g.setcolcount(stringgridbenchcols);
  g.setrowcount(rows + 1);
  // The factor 100 exceeds the highest column, 19, so every cell gets its own text: column 7 of
  // row 3 holds 307.
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c < stringgridbenchcols; ++c) g.setcell(c, r, std::to_string(r * 100 + c));
}

void BM_FillStringGrid(benchmark::State& st) {
  vt::forms::application::ensure();
  vt::forms::tform f{"TGridBench"};
  auto* g = f.add<vt::forms::tstringgrid>("grid");
  for (auto _ : st) {
    // Emptying the rows is timed too; it keeps later iterations from merely overwriting a full
    // grid.
    g->setrowcount(0);
    fillstringgrid(*g, static_cast<int>(st.range(0)));
  }
  st.SetItemsProcessed(st.iterations() * st.range(0) * (stringgridbenchcols - 1));
}
BENCHMARK(BM_FillStringGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadStringGrid(benchmark::State& st) {
  vt::forms::application::ensure();
  vt::forms::tform f{"TGridBench"};
  auto* g = f.add<vt::forms::tstringgrid>("grid");
  int rows = static_cast<int>(st.range(0));
  fillstringgrid(*g, rows);
  for (auto _ : st) {
    // Summing the text lengths gives the reads a result that must be kept.
    size_t n = 0;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c < stringgridbenchcols; ++c) n += g->cell(c, r).size();
    benchmark::DoNotOptimize(n);
  }
  st.SetItemsProcessed(st.iterations() * rows * (stringgridbenchcols - 1));
}
BENCHMARK(BM_ReadStringGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeleteStringGridColumn(benchmark::State& st) {
  vt::forms::application::ensure();
  vt::forms::tform f{"TGridBench"};
  auto* g = f.add<vt::forms::tstringgrid>("grid");
  for (auto _ : st) {
    st.PauseTiming();
    // Each deletion needs a refill, untimed, which also sets the column count back to 20.
    fillstringgrid(*g, static_cast<int>(st.range(0)));
    st.ResumeTiming();
    g->deletecolumn(0);
  }
}
BENCHMARK(BM_DeleteStringGridColumn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
