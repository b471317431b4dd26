#include "workbench/analysis/centrality/vt_hubsauthorities.h"

#include <algorithm>
#include <string>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utdvec.h"
#include "kernels/linalg/usymeigen.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

bool runhubsauthorities(const hubsauthoritiessettings& s) {
  logfile log("Hubs and Authorities", logbanner);
  log.putfn("Input network:", s.inputfn);
  log.putfn("Output scores:", s.outputfn);
  log.putstr("No. of dimensions:", std::to_string(intsetting(s.dimensions, 1)));
  log.lf(1);
  bool saved = false;
  [&] {
    std::int32_t d = intsetting(s.dimensions, 1);
    tsmatds a;
    if (!a.load(s.inputfn)) return;
    if (a.nr != a.nc) {
      log.writeline("Matrix not square. Run tools|2-mode scaling|svd instead.");
      return;
    }
    // A missing cell is no tie strength.
    if (recodemissingcells(a) > 0) writemissingrecoded(log, "hubs and authorities");
    const std::int32_t n = a.nr;
    d = std::min(d, n);
    if (d <= 0) d = 1;
    // Only the d dimensions printed: the largest d singular values, in
    // decreasing order, with their vectors.
    tsmat v;
    tdvec w;
    std::int32_t kept = 0;
    if (svdleading(a, v, w, d, kept) != 0) return;
    d = std::min(d, kept);
    tsmat3ds out;
    if (!out.allocsize(n, 2, std::max(d, 1))) return;
    out.alloclabels(0);
    out.rdvn.copy(a.rdvn);
    out.cdvn.setvalue(1, "Hub");
    out.cdvn.setvalue(2, "Authority");
    // The decomposition may return either sign: each dimension's hubs and
    // authorities turn together (A v = w u holds), to mostly positive.
    for (std::int32_t k = 1; k <= d; ++k) {
      out.currentmat = k;
      const extended sign = pairmajoritynegative(a, v, k) ? -1 : 1;
      for (std::int32_t j = 1; j <= n; ++j) {
        out.fput(j, 1, sign * a.fget(j, k));
        out.fput(j, 2, sign * v.fget(j, k));
      }
    }
    saved = out.save(s.outputfn);
    if (!saved) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    writematrixlevels(log, out, pagesize, columnwidth, 3, 1, "0");
  }();
  log.browse();
  return saved;
}

}  // namespace vt
