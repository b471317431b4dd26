// The DL editor's Save of a long edge list typed into its grid: the grid's
// texts read, the labels collected through the hash index beside the
// ordered labels, the matrix built and saved. Linear in the rows: 1,000
// distinct nodes whatever the number of rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "workbench/editors/vt_importexcel.h"

namespace {

vt::TImportExcel& benchdlready(int rows) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vt::sys::setscriptedmode(true);
  vt::forms::application::ensure();
  vt::TImportExcel& e = vt::importexcel();
  e.TypeOfData->setitemindex(vt::dlg_edgelist1);
  e.TypeOfDataChange();
  vt::grid::tgrid& g = *e.Grid;
  g.disablecontrols();
  g.setrowcount(0);
  g.setcolcount(3);
  g.setrowcount(rows);
  for (int r = 0; r < rows; ++r) {
    g.setcell(0, r, "n" + std::to_string(r % 1000));
    g.setcell(1, r, "n" + std::to_string((r * 7 + 3) % 1000));
    g.setnumber(2, r, r % 5 + 1);
  }
  g.enablecontrols();
  return e;
}

void BM_DlEditorSaveEdgelist(benchmark::State& st) {
  const int rows = static_cast<int>(st.range(0));
  vt::TImportExcel& e = benchdlready(rows);
  auto dir = std::filesystem::temp_directory_path() / ("vt-bench-dl-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "edges.##h").string();
  for (auto _ : st) {
    st.PauseTiming();
    e.Grid->setcolcount(3);  // the save raised it back to 30
    e.Grid->setrowcount(rows);
    vt::forms::queue(vt::forms::answerfile(out));
    st.ResumeTiming();
    e.SaveButtonClick();
  }
  st.SetComplexityN(rows);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DlEditorSaveEdgelist)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
