#include "workbench/analysis/datamanagement/xattribute.h"

#include <algorithm>
#include <cmath>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

const char* const attributemethodnames[9] = {
    "Exact Matches", "Difference", "Absolute Difference", "Squared Difference", "Product", "Sum", "Status1",
    "Status2",       "Status3"};

attributesettings& attributecommandsettings() {
  static attributesettings s;
  return s;
}

void attributematrix(const std::vector<double>& v, std::int32_t method, tsmat& out) {
  const auto n = static_cast<std::int32_t>(v.size());
  out.allocsize(n, n);
  auto val = [&v](std::int32_t i) { return v[static_cast<std::size_t>(i - 1)]; };
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double a = val(i), b = val(j);
      const bool missing = a >= 1E37 || b >= 1E37;
      if (method == 7 || method == 9) {
        // A value from the pair written into both cells: the later pair wins,
        // so the result follows the node order.
        if (j > i) continue;
        const double x = missing ? 1E38 : method == 7 ? (b > 0 ? 1 : 0) : (a <= b ? 1 : 0);
        out.fput(i, j, x);
        out.fput(j, i, x);
        continue;
      }
      double x = 1E38;
      if (!missing) switch (method) {
          case 1:
            x = std::fabs(a - b) <= 1e-7 * std::max(std::fabs(a), std::fabs(b)) ? 1 : 0;
            break;
          case 2:
            x = a - b;
            break;
          case 3:
            x = std::fabs(a - b);
            break;
          case 4:
            x = (a - b) * (a - b);
            break;
          case 5:
            x = a * b;
            break;
          case 6:
            x = a + b;
            break;
          case 8:
            x = a == b ? a * b : 1E38;
            break;
          default:
            break;
        }
      out.fput(i, j, x);
    }
}

bool attributedataset(const attributesettings& s) {
  logfile log("ATTRIBUTE to Network/Matrix", logbanner);
  const bool row = s.dim == 1;
  const std::int32_t method = std::clamp(s.method, 1, 9);
  log.dataset(s.inputfn);
  log.writeline("Dimension: " + std::string(row ? "Row" : "Column") + " " + std::to_string(s.which) + " (\"" +
                s.whichlabel + "\")");
  log.writeline("Method: " + std::string(attributemethodnames[method - 1]));
  if (method == 7 || method == 9)
    log.writeline("Note: each pair takes one value for both of its cells, so the result depends on the node order.");
  log.lf(1);
  tsmatds x, y;
  if (!x.load(s.inputfn)) return false;
  const std::int32_t n = row ? x.nc : x.nr;
  if (s.which < 1 || s.which > (row ? x.nr : x.nc)) {
    showerror("ERROR: " + std::string(row ? "Row " : "Column ") + std::to_string(s.which) + " is not in " + s.inputfn +
              ".");
    return false;
  }
  std::vector<double> v(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i)
    v[static_cast<std::size_t>(i - 1)] = static_cast<double>(row ? x.fget(s.which, i) : x.fget(i, s.which));
  attributematrix(v, method, y);
  y.title = "Proximity/Network matrix generated from " + s.inputfn + " " + (row ? "Row" : "Column") + " " +
            std::to_string(s.which);
  copystoredlabels(y.rdvn, row ? x.cdvn : x.rdvn, n);
  copystoredlabels(y.cdvn, row ? x.cdvn : x.rdvn, n);
  if (!y.save(s.outputfn)) return false;
  logtable(log, y);
  log.writeline("Similarity/dissimilarity matrix saved as dataset " + s.outputfn);
  lastoutput = s.outputfn;
  log.browse();
  return true;
}

}  // namespace vt
