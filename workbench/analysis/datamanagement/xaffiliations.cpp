/*
 * Builds a square matrix of overlaps between the rows, or the columns, of each matrix in a
 * dataset. affiliationspass reads the header, then takes the matrices one by one: it recodes
 * missing cells to zero, calls affiliate, and writes and logs the result. The output header comes
 * last, once the loop has finished. Only a run that gets through all of this returns the output
 * name.
 */
#include "workbench/analysis/datamanagement/xaffiliations.h"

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

// The static object is created on the first call and shared by all later ones, which is how
// answers last from one dialog to the next.
affiliationsettings& affiliationcommandsettings() {
  static affiliationsettings s;
  return s;
}

void affiliate(const tmat& x, tsmat& p, std::int32_t mode, std::int32_t method, std::int32_t norm) {
  const bool rows = mode == 0;
  const std::int32_t n = rows ? x.nr : x.nc, other = rows ? x.nc : x.nr;
  // Swapping the indexes here lets the same loops serve both rows and columns.
  auto cell = [&](std::int32_t a, std::int32_t k) { return rows ? x.fget(a, k) : x.fget(k, a); };
  p.allocsize(n, n);
  p.zerofill(true);
  // The result is symmetric, so only the lower triangle is computed and each value is stored
  // twice.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= i; ++j) {
      extended sum = 0;
      for (std::int32_t k = 1; k <= other; ++k) {
        const extended a = cell(i, k), b = cell(j, k);
        // Rows (1, 0, 2) and (1, 3, 1) give 1 + 0 + 2 = 3 by cross-products and 1 + 0 + 1 = 2 by
        // minimums.
        sum += method == 0 ? a * b : std::min(a, b);
      }
      p.fput(i, j, sum);
      p.fput(j, i, sum);
    }
  if (norm == 1) return;
  // The diagonal has to keep its raw totals until every pair is done, because each pair divides by
  // or subtracts from them.
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const extended a = p.fget(i, j), pii = p.fget(i, i), pjj = p.fget(j, j);
      extended v = a;
      if (norm == 2) {
        // Splits the other dimension into shared by both (a), only i (b), only j (c) and neither
        // (d), which are true counts for 0/1 data. With 8 events, totals of 4 and 4 and 3 shared,
        // b = c = 1 and d = 3, so v = (9 - sqrt(9)) / (9 - 1) = 0.75.
        const extended b = pii - a, c = pjj - a, d = other - a - b - c;
        const extended ad = a * d, bc = b * c;
        // Data other than 0/1 can make these products negative, and the pair is then marked
        // missing. When they are nearly equal the quotient approaches 0 / 0, so its limit of 0.5
        // is used.
        if (ad < 0 || bc < 0) v = missingvalue;
        else if (std::fabs(ad - bc) < 0.0003L) v = 0.5L;
        else v = (ad - std::sqrt(ad * bc)) / (ad - bc);
      } else if (pii > 0 && pjj > 0) {
        // An overlap of 2 between totals of 4 and 5 gives 2 / 4 = 0.5. If either total is not
        // positive, the raw overlap stays.
        v = a / std::min(pii, pjj);
      }
      p.fput(i, j, v);
      p.fput(j, i, v);
    }
  for (std::int32_t i = 1; i <= n; ++i) p.fput(i, i, 1);
}

namespace {

const char* const affiliationmodes[] = {"ROWS", "COLUMNS"};
const char* const affiliationnorms[] = {"None", "Bonacich '72", "Minimum Size"};

bool affiliationspass(const affiliationsettings& s) {
  logfile log("Affiliations", logbanner);
  log.dataset(s.inputfn);
  log.writeline("Dimension: " + std::string(affiliationmodes[s.mode == 1 ? 1 : 0]));
  log.writeline("Method: " + s.methodtext);
  log.writeline("Normalization:" + std::string(affiliationnorms[std::clamp(s.norm, 1, 3) - 1]));
  log.lf(1);
  tsmatds x, y;
  if (!x.loadhdr(s.inputfn)) return false;
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  const bool rows = s.mode != 1;
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= nm; ++k) {
    // Called once per matrix after loadhdr, so x holds one matrix at a time.
    if (!x.loaddat()) return false;
    std::int64_t missing = 0;
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j)
        if (x.fget(i, j) >= 1E37L) {
          x.fput(i, j, 0);
          ++missing;
        }
    // Cancel on the warning ends the command: an all-zero matrix saved in
    // place of the one asked for would pass for a result.
    if (missing > 0 &&
        warnokcancel("File contains " + std::to_string(missing) + " missing values, which have been recoded to zero."))
      return false;
    affiliate(x, y, rows ? 0 : 1, s.method, s.norm);
    n = y.nr;
    copystoredlabels(y.rdvn, rows ? x.rdvn : x.cdvn, n);
    copystoredlabels(y.cdvn, rows ? x.rdvn : x.cdvn, n);
    if (!y.savedat(s.outputfn, 0)) return false;
    if (nm > 1) log.writeline("Matrix: " + x.getmatlabel(k));
    if (n <= displaylimit) {
      y.title = nm > 1 ? x.getmatlabel(k) : x.title;
      logtable(log, y);
    }
  }
  x.ds.closeall();
  // The loop may have put a matrix label in the title for the log, so the dataset's own title is
  // restored before the header is saved.
  y.title = x.title;
  y.nm = nm;
  copystoredlabels(y.mdvn, x.mdvn, nm);
  if (!y.savehdr(s.outputfn)) return false;
  if (n > displaylimit) log.writeline("To view resulting matrix, run DISPLAY on the " + s.outputfn + " dataset.");
  log.lf(1);
  log.writeline("1-mode matrix saved as dataset " + s.outputfn);
  // Set only after data and header are both saved, so a failed run leaves the earlier name in
  // place.
  lastoutput = s.outputfn;
  log.browse();
  return true;
}

}  // namespace

std::string affiliationsdataset(const affiliationsettings& s) {
  return affiliationspass(s) ? s.outputfn : std::string();
}

}  // namespace vt
