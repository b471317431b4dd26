/*
 * Widens a dataset by giving each column a second version, either copied or reversed. rundouble
 * writes the choices to the log, loads the input, calls doublecolumns and saves the result.
 * doublecolumns first finds the range over the whole dataset and then fills both halves, because a
 * reversed value depends on that range.
 */
#include "workbench/analysis/datamanagement/vt_doublevalues.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

std::string doubleoutputname(const std::string& input) { return barename(input) + "-dbl"; }

namespace {

bool blanktext(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

}  // namespace

bool doublecolumns(const tsmat3& x, const doublesettings& s, tsmat3& out) {
  const std::int32_t nc = x.nc;
  if (!out.allocsize(x.nr, 2 * nc, x.nm) || !out.alloclabels(1)) return false;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    if (x.rdvn.hasval(i)) out.rdvn.safesetvalue(i, x.rdvn.getvalue(i));
  for (std::int32_t k = 1; k <= x.nm; ++k)
    if (x.mdvn.hasval(k)) out.mdvn.safesetvalue(k, x.mdvn.getvalue(k));
  for (std::int32_t q = 1; q <= nc; ++q) {
    out.cdvn.setvalue(q, x.getcollabel(q));
    out.cdvn.setvalue(nc + q, x.getcollabel(q) + s.suffix);
  }
  // One range serves all matrices and columns, so the twins share a scale. Missing cells are
  // skipped, as their large code would otherwise become the maximum.
  extended lo = 0, hi = 0;
  bool any = false;
  for (std::int32_t k = 1; k <= x.nm; ++k)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        const extended v = x.getvalue(k, i, j);
        if (v >= missingthreshold) continue;
        if (!any || v < lo) lo = v;
        if (!any || v > hi) hi = v;
        any = true;
      }
  // A filled-in limit replaces the one found. With data from 1 to 5, a blank maximum and the
  // default minimum of 0, a 2 is reversed to 5 - 2 + 0 = 3.
  if (!blanktext(s.maxval)) hi = strtoextdef(s.maxval, 0);
  if (!blanktext(s.minval)) lo = strtoextdef(s.minval, 0);
  for (std::int32_t k = 1; k <= x.nm; ++k)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        const float v = x.getvalue(k, i, j);
        out.setvalue(k, i, j, v);
        float twin = v;
        if (s.reverse)
          twin = v >= missingthreshold ? static_cast<float>(missingvalue) : static_cast<float>(hi - v + lo);
        out.setvalue(k, i, nc + j, twin);
      }
  return true;
}

bool rundouble(const doublesettings& s) {
  logfile log("Double Values", logbanner);
  log.putstr("Dimension to double:", "Columns");
  log.putstr("Reverse values on doubling:", yesno(s.reverse));
  log.dataset(s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmat3ds x;
  tsmat3ds out;
  if (!x.load(s.inputfn) || !doublecolumns(x, s, out)) return false;
  out.title = "Doubling of " + s.inputfn;
  if (!out.save(s.outputfn)) return false;
  // Tests the doubled width: 1000 rows by 130 columns become 1000 by 260, whose smaller side
  // exceeds 250, so the matrix is not printed.
  if (std::min(out.nr, out.nc) <= 250) writematrixlevels(log, out, pagesize, columnwidth, decimals, 1, "0");
  log.browse();
  return true;
}

}  // namespace vt
