#include "workbench/shell/xbinaryvalues.h"

#include <cmath>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usmatrix.h"

namespace vt {

bool checkbinaryvalues(const std::string& name) {
  smatrix m;
  if (m.loadhdr(headerfilename(name)) != 0 || m.allocsize(m.nr, m.nc) != 0 || m.df.nl < 1) return true;
  bool binary = true;
  for (std::int32_t k = 1; k <= m.df.nl; ++k) {
    if (m.loaddata(datafilename(name)) != 0) break;
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j) {
        const extended x = m.fget(i, j);
        if (std::isnan(x) || x < 0 || x > 1) binary = false;
      }
  }
  m.closeinfile();
  return binary;
}

std::string binaryvalueswarning(const std::string& name) {
  return "WARNING: File " + name + " should only contain binary values.";
}

}  // namespace vt
