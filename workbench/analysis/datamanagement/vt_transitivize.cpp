#include "workbench/analysis/datamanagement/vt_transitivize.h"

#include <algorithm>

#include "core/datasets/utimatds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/system/progress.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

std::string transitivizeoutputname(const std::string& input) { return barename(input) + "-transit"; }

namespace {

// A missing cell (either kind's code) is no tie.
bool transitivetie(const tmat& x, std::int32_t i, std::int32_t j) { return x.isvalid(i, j) && x.fget(i, j) > 0; }

}  // namespace

bool transitivestep(const tmat& x, tmat& y) {
  if (!y.copy(x)) return false;
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (sys::progress().poll()) return false;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i || !transitivetie(x, i, j)) continue;
      for (std::int32_t k = 1; k <= n; ++k)
        if (k != i && k != j && transitivetie(x, j, k)) y.fput(i, k, 1);
    }
  }
  return true;
}

bool runtransitivize(const transitivizesettings& s) {
  // The cells are read as integers (nearest, halves to even): 1.97 is
  // written as 2 and 0.4 is no tie; a missing cell stays missing.
  timatds x, y;
  bool saved = false;
  [&] {
    if (!x.loadhdr(s.inputfn) || !squareinput(s.inputfn, x.nr, x.nc)) return;
    sys::progressscope busy("Calculating ...", static_cast<std::int64_t>(std::max<std::int32_t>(x.nm, 1)));
    const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!x.loaddat()) return;
      if (!transitivestep(x, y) || busy.monitor().step(k)) return;
      if (!y.savedat(s.outputfn)) return;
    }
    if (!y.copydef(x)) return;
    saved = y.savehdr(s.outputfn);
  }();
  x.ds.closeall();
  return saved;
}

}  // namespace vt
