#include "workbench/analysis/datamanagement/vt_reverse.h"

#include <algorithm>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

const char* const reversexdiagonals[2] = {"Ignore diagonals", "Include diagonals"};
const char* const reverseydiagonals[3] = {"Set to zero", "Set to missing", "Apply reversal"};

std::string reverseoutputname(const std::string& input) { return barename(input) + "-Rev"; }

void reversevalues(tmat& x, bool includediagonal, std::int32_t ydiagonals) {
  const bool diagcounts = includediagonal || x.nr != x.nc;
  extended lo = 0, hi = 0;
  bool any = false;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (i == j && !diagcounts) continue;
      const extended v = x.fget(i, j);
      if (!(v < missingthreshold)) continue;
      if (!any || v < lo) lo = v;
      if (!any || v > hi) hi = v;
      any = true;
    }
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const extended v = x.fget(i, j);
      if (i == j) {
        if (ydiagonals == 0) x.fput(i, i, 0);
        else if (ydiagonals == 1) x.fput(i, i, missingvalue);
        else if (any && v < missingthreshold) x.fput(i, i, lo + hi - v);
      } else if (any && v < missingthreshold) {
        x.fput(i, j, lo + hi - v);
      }
    }
}

bool runreverse(const reversesettings& s, bool& headerread) {
  logfile log("Reverse Matrix Values", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Diagonals of input (X) matrix:",
             s.xdiagonals >= 0 && s.xdiagonals < 2 ? reversexdiagonals[s.xdiagonals] : "");
  log.putstr("Diagonals of output (Y) matrix:",
             s.ydiagonals >= 0 && s.ydiagonals < 3 ? reverseydiagonals[s.ydiagonals] : "");
  log.lf(1);
  tsmatds x;
  headerread = x.loadhdr(s.inputfn);
  if (!headerread) return false;
  bool saved = false;
  [&] {
    const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
    const std::string title = x.title;
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!x.loaddat()) return;
      reversevalues(x, s.xdiagonals == 1, s.ydiagonals);
      if (!x.savedat(s.outputfn, 0)) return;
      if (printable(x.nr, x.nc)) {
        x.title = nm > 1 ? x.getmatlabel(k) : barename(s.inputfn);
        logtable(log, x);
        x.title = title;
      }
    }
    saved = x.savehdr(s.outputfn);
  }();
  x.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
