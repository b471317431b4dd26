#include "workbench/analysis/datamanagement/vt_permute.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/messages.h"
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
  // An order that does not read as positions 1..n is refused in words.
  const auto order = [&](tdsl& list, std::int32_t n, const char* what) {
    std::string reader;  // what the list's reader said, given once in this box
    bool ok = false;
    {
      sys::helderrors held;
      ok = parseselectiondsl(list, s.permfn, n) && list.n > 0;
      if (!held.texts.empty()) reader = " (" + held.texts.front() + ")";
    }
    for (std::int32_t i = 1; ok && i <= list.n; ++i) ok = list.iget(i) >= 1 && list.iget(i) <= n;
    if (ok) return true;
    refused = true;
    const std::string why = "the order \"" + s.permfn + "\" is not a list of " + what + " 1 to " + intstr(n) + " of " +
                            s.inputfn + reader + "; nothing was saved.";
    log.put("ERROR: " + why);
    showerror("ERROR: Permute: " + why);
    return false;
  };
  [&] {
    if (!x.load(s.inputfn)) return;
    switch (s.applyto) {
      case 0:
        if (!order(x.rdsl, x.nr, "rows")) return;
        break;
      case 1:
        if (!order(x.cdsl, x.nc, "columns")) return;
        break;
      case 2:
        if (x.nr != x.nc) {
          refused = true;
          showerror("Matrix not square.");
          return;
        }
        if (!order(x.cdsl, x.nc, "nodes") || !x.rdsl.copy(x.cdsl)) return;
        break;
      case 3:
        if (!order(x.mdsl, x.nm, "levels")) return;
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
