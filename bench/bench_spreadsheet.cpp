// The matrix spreadsheet editor on a large single-precision dataset,
// offscreen: open, fill the blanks, save, transpose. The bulk bracket keeps
// repainting and row heights out of the per-cell loops.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/datasets/utsmatds.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "workbench/editors/ssheet.h"

namespace {

std::string benchssfolder() {
  auto d = std::filesystem::temp_directory_path() / ("vt-bench-ss-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

vt::TSpreadsheet& benchssready() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vt::sys::setscriptedmode(true);
  vt::forms::application::ensure();
  return vt::spreadsheet();
}

// n x n with every tenth cell missing, so the fill has work to do.
std::string benchssdataset(int n) {
  std::string name = benchssfolder() + "/big" + std::to_string(n);
  if (std::filesystem::exists(name + ".##h")) return name;
  vt::tsmatds x;
  x.allocsize(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) x.fput(i, j, (i * 31 + j) % 10 == 0 ? 1e38 : (i * j) % 7 * 0.5);
  x.save(name);
  x.ds.closeall();
  return name;
}

void benchssopen(vt::TSpreadsheet& s, const std::string& name) {
  vt::forms::queue(vt::forms::answerfile(name + ".##h"));
  s.Open1Click();
}

void BM_SpreadsheetOpen(benchmark::State& st) {
  vt::TSpreadsheet& s = benchssready();
  std::string name = benchssdataset(static_cast<int>(st.range(0)));
  for (auto _ : st) benchssopen(s, name);
  st.SetItemsProcessed(st.iterations() * st.range(0) * st.range(0));
}
BENCHMARK(BM_SpreadsheetOpen)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetFillBlanks(benchmark::State& st) {
  vt::TSpreadsheet& s = benchssready();
  std::string name = benchssdataset(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    st.PauseTiming();
    benchssopen(s, name);
    st.ResumeTiming();
    s.Blanksw0s1Click();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0) * st.range(0));
}
BENCHMARK(BM_SpreadsheetFillBlanks)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetSave(benchmark::State& st) {
  vt::TSpreadsheet& s = benchssready();
  std::string name = benchssdataset(static_cast<int>(st.range(0)));
  benchssopen(s, name);
  s.setfilename(name + "-saved.##h");
  for (auto _ : st) s.savetovantor(1);
  st.SetItemsProcessed(st.iterations() * st.range(0) * st.range(0));
}
BENCHMARK(BM_SpreadsheetSave)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetTranspose(benchmark::State& st) {
  vt::TSpreadsheet& s = benchssready();
  std::string name = benchssdataset(static_cast<int>(st.range(0)));
  benchssopen(s, name);
  for (auto _ : st) s.Transpose1Click();
  st.SetItemsProcessed(st.iterations() * st.range(0) * st.range(0));
}
BENCHMARK(BM_SpreadsheetTranspose)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
