#include "workbench/analysis/datamanagement/xtranspose.h"

#include <algorithm>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

transposesettings& transposecommandsettings() {
  static transposesettings s;
  return s;
}

bool transposedataset(const transposesettings& s) {
  logfile log("Transpose", logbanner);
  log.dataset(s.inputfn);
  log.writeline("Output dataset: " + s.outputfn);
  log.lf(1);
  tsmatds x, y;
  if (!x.loadhdr(s.inputfn)) return false;
  if (!y.copydeftransposed(x)) return false;
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (!x.loaddat() || !y.copyvaltransposed(x)) return false;
    if (!y.savedat(s.outputfn, 0)) return false;
    if (printable(y.nr, y.nc, true)) {
      y.title = nm > 1 ? x.getmatlabel(k) : x.title;
      logtable(log, y);
    }
  }
  y.title = x.title;
  x.ds.closeall();
  if (!y.savehdr(s.outputfn)) return false;
  log.writeline("Transposed matrix saved as dataset " + s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

}  // namespace vt
