#include "core/firstgen/ulmatrix.h"

#include <cmath>

#include "core/datasets/ufile.h"
#include "core/firstgen/uematrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"

namespace vt {

smallint loadwholecounts(const std::string& name, lmatrix& x) {
  x.dealloc();
  ematrix e;
  std::int64_t past = 0;
  std::int32_t badi = 0, badj = 0;
  extended badv = 0;
  bool sized = true;
  const smallint r = e.loadrows(name, [&](std::int32_t i, const extended* row) {
    if (i == 1) sized = x.allocsize(e.nr, e.nc) == 0;
    if (!sized) return;
    for (std::int32_t j = 1; j <= e.nc; ++j) {
      const extended v = row[j - 1];
      // Rounded first: 2147483647.4 is a count that fits.
      if (!std::isnan(v) && !ismissing(v) &&
          (std::nearbyint(v) > 2147483647.0L || std::nearbyint(v) < -2147483647.0L)) {
        if (past++ == 0) {
          badi = i;
          badj = j;
          badv = v;
        }
        continue;
      }
      x.setvalue(i, j, static_cast<std::int32_t>(clampreal(v, integerdt, false)));
    }
  });
  if (r != 0) {
    x.dealloc();
    return r;
  }
  if (!sized) {
    x.dealloc();
    return 1;
  }
  if (e.nr <= 0 && x.allocsize(0, e.nc) != 0) return 1;
  if (past > 0) {
    x.dealloc();
    std::string text = "ERROR: " + name + ": cell (" + intstr(badi) + ", " + intstr(badj) + ") holds " +
                       realstr(0, badv == std::nearbyint(badv) ? 0 : 3, badv) +
                       ", past the whole counts from -2147483647 to 2147483647 that can be read";
    if (past > 1) text += " (and " + intstr(past - 1) + " more such " + (past == 2 ? "cell)" : "cells)");
    showerror(text + ".");
    return 1;
  }
  return 0;
}

}  // namespace vt
