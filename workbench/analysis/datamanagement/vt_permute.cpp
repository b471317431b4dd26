#include "workbench/analysis/datamanagement/vt_permute.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "textio/unumlist.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"

namespace vt {

const char* const permuteapplyto[4] = {"Rows", "Columns", "Rows and columns (square matrices only)",
                                       "Levels (relations)"};

std::string permuteoutputname(const std::string& input) { return stripext(input) + "-perm"; }

bool runpermute(const permutesettings& s) {
  tlogfile log = tlogfile::stdcreate("permute matrix");
  tsmat3ds x;
  bool saved = false;
  bool refused = false;
  [&] {
    if (!x.load(s.inputfn)) return;
    switch (s.applyto) {
      case 0:
        if (!parseselectiondsl(x.rdsl, s.permfn, x.nr)) return;
        break;
      case 1:
        if (!parseselectiondsl(x.cdsl, s.permfn, x.nc)) return;
        break;
      case 2:
        if (x.nr != x.nc) {
          refused = true;
          showerror("Matrix not square.");
          return;
        }
        if (!parseselectiondsl(x.cdsl, s.permfn, x.nc) || !x.rdsl.copy(x.cdsl)) return;
        break;
      case 3:
        if (!parseselectiondsl(x.mdsl, s.permfn, x.nm)) return;
        break;
      default:
        refused = true;
        showerror("Select what to apply permutation to");
        return;
    }
    if (!x.savedsl(s.outputfn)) return;
    x.ds.closeall();
    tsmat3ds y;
    if (!y.load(s.outputfn)) return;
    for (std::int32_t k = 1; k <= y.nm; ++k) {
      y.currentmat = k;
      if (y.nm > 1) log.put("Matrix: " + y.getmatlabel(k));
      logtable(log, y);
    }
    saved = true;
  }();
  x.ds.closeall();
  log.browse("vantorlog");
  return saved && !refused;
}

}  // namespace vt
