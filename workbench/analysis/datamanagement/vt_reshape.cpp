#include "workbench/analysis/datamanagement/vt_reshape.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

reshapesettings& reshapecommandsettings() {
  static reshapesettings s;
  return s;
}

bool reshapedataset(const reshapesettings& s) {
  logfile log("Reshape matrix", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);
  tsmat3ds x;
  if (!x.loadhdr(s.inputfn)) return false;
  const std::int64_t stored = static_cast<std::int64_t>(x.nr) * x.nc * std::max<std::int32_t>(x.nm, 1);
  const std::int64_t wanted = static_cast<std::int64_t>(s.rows) * s.cols * s.mats;
  if (s.rows < 1 || s.cols < 1 || s.mats < 1 || wanted > stored) {
    // A header claiming more cells than the data hold could not be read back.
    showerror("ERROR: " + std::to_string(s.rows) + " x " + std::to_string(s.cols) + " x " + std::to_string(s.mats) +
              " needs " + std::to_string(wanted) + " cells; " + s.inputfn + " holds " + std::to_string(stored) + ".");
    return false;
  }
  const datatype dt = x.ds.infile.dt;
  if (!x.loaddat()) return false;
  x.ds.closeall();
  tsmatds y;
  y.title = x.title;
  if (!y.allocsize(s.rows, s.cols)) return false;
  y.ds.outfile.dt = dt;
  // Cell number t (0-based) of the stored order, in the old shape.
  std::int64_t t = 0;
  const std::int64_t plane = static_cast<std::int64_t>(x.nr) * x.nc;
  for (std::int32_t k = 1; k <= s.mats; ++k) {
    for (std::int32_t i = 1; i <= s.rows; ++i)
      for (std::int32_t j = 1; j <= s.cols; ++j, ++t) {
        const auto m = static_cast<std::int32_t>(t / plane) + 1;
        const auto r = static_cast<std::int32_t>((t % plane) / x.nc) + 1;
        const auto c = static_cast<std::int32_t>(t % x.nc) + 1;
        y.fput(i, j, x.getvalue(m, r, c));
      }
    if (!y.savedat(s.outputfn, 0)) return false;
    logtable(log, y);
    log.lf(1);
  }
  y.nm = s.mats;
  if (!y.savehdr(s.outputfn)) return false;
  log.writeline("Reshaped matrix saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
